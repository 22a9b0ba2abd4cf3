// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "save_file_dialog.h"

namespace melorack {

// Qt's own save dialog (QFileDialog), modal over the window; it asks before
// it lets an existing file be written over.
class DesktopSaveFileDialog final : public SaveFileDialog {
public:
    QString askForFile(QWidget& window, const QString& caption, const QString& suggested,
                       const QString& filter) override;
};

}  // namespace melorack
