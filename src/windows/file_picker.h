// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "picker_window.h"

#include <optional>

class QLabel;
class QLineEdit;

namespace melorack {

class FileList;

// The destination file picker: browses drives and folders from a start file,
// lists the HTML files of the folder and takes a typed or clicked name; on
// OK tells which file was chosen.
class FilePicker final : public PickerWindow {
    Q_OBJECT

public:
    FilePicker(QWidget& owner, PlatformServices& platform, QString startFile);

signals:
    // OK was clicked: `file` is the folder and the name, with the extension
    // added when the name lacked it. The picker closes next.
    void fileChosen(const QString& file);

private:
    void createControls();
    void setTabOrder();
    void load() override;
    void showStartFolder();
    void connectOwnHandlers() override;
    void confirm() override;
    void selectFile(const QString& name);
    void selectStartFile();

    void listFilesOf(const QString& folder);
    void takeSelectedName();
    void enableOkForName(const QString& name);

    QLabel* locationLabel_ = nullptr;
    FileList* fileList_ = nullptr;
    QLabel* fileNameLabel_ = nullptr;
    QLineEdit* txtFileName_ = nullptr;
    std::optional<QString> startName_;  // to select once the start folder's files are listed
};

}  // namespace melorack
