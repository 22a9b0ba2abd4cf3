// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "test_folders.h"

#include <QByteArray>
#include <QString>

namespace melorack::test {

// The settings file that holds these three values, as the program writes it.
QByteArray settingsBytes(const QString& from, const QString& to, const QString& name);

// Writes that file into the profile folder of `folders`.
void writeSettings(const TestFolders& folders, const QString& from, const QString& to,
                   const QString& name);

}  // namespace melorack::test
