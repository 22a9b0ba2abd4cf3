// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

// The captions the main window's buttons change to while a job runs, and
// back. The artist list button shows the artist window's title.
namespace melorack::captions {

inline const QString pleaseWait = QStringLiteral("Please wait..");
// What the list button reads once a run has ended; at the start it reads
// "Create Mp3 List".
inline const QString createMp3List = QStringLiteral("Create MP3 List");

}  // namespace melorack::captions
