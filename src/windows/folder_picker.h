// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "picker_window.h"

class QLabel;

namespace melorack {

// The source folder picker: browses drives and folders from a start folder
// and, on OK, tells which folder was chosen.
class FolderPicker final : public PickerWindow {
    Q_OBJECT

public:
    FolderPicker(QWidget& owner, PlatformServices& platform, QString startFolder);

signals:
    // OK was clicked with `folder` current; the picker closes next.
    void folderChosen(const QString& folder);

private:
    void createControls();
    void setTabOrder();
    void load() override;
    void confirm() override;

    QLabel* folderLabel_ = nullptr;
};

}  // namespace melorack
