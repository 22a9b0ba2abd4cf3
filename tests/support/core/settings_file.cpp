// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings_file.h"

namespace melorack::test {

// Settings are three lines, each ended by CR LF, in UTF-8: "a", "b" and "Ann" give 11 bytes, which
// writeSettings puts at the settings path.
QByteArray settingsBytes(const QString& from, const QString& to, const QString& name) {
    return (from + "\r\n" + to + "\r\n" + name + "\r\n").toUtf8();
}

void writeSettings(const TestFolders& folders, const QString& from, const QString& to,
                   const QString& name) {
    writeFile(folders.settingsFile(), settingsBytes(from, to, name));
}

}  // namespace melorack::test
