// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QtGlobal>

class QWidget;

namespace melorack {

// Asks the user for a file to save to and returns when it is answered. The
// windows ask only through this interface, so tests can answer it.
class SaveFileDialog {
public:
    SaveFileDialog() = default;
    Q_DISABLE_COPY_MOVE(SaveFileDialog)
    virtual ~SaveFileDialog() = default;
    // The file chosen over `window`, starting from `suggested`; empty when
    // the user cancelled. `filter` names the kinds of file, as Qt's file
    // dialogs take it ("Playlists (*.m3u8 *.m3u)").
    virtual QString askForFile(QWidget& window, const QString& caption, const QString& suggested,
                               const QString& filter) = 0;
};

}  // namespace melorack
