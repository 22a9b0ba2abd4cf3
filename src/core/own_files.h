// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace melorack {

// The program's own files in the profile folder, named in this one place.
struct OwnFiles {
    QString settings;  // the three remembered values, "mp3dir.dat"
    QString listing;   // the listing of the last run, "mp3s.txt"
    QString lock;      // held by a run, "mp3s.txt.lock"
    QString body;      // a run's song lines until their count is known, "mp3s_tmp.html"
};

// Those files in the profile folder as it is now.
OwnFiles ownFiles();

// A message for the user that names the profile folder and why it could not
// be made, when it is not there; empty when it is.
QString profileFolderFailure();

// Why the song list page may not be written at `listFile`: it is one of
// `own`, by its path or as the same file under another name (a link, a hard
// link, a path through ".."). Empty when it is none of them.
QString ownFileClash(const QString& listFile, const OwnFiles& own);

// Why the artist page may not be written at `artistPage`, beside the song
// list page `listFile`: it is one of `own` or the song list page itself, by
// its path or as the same file under another name. Empty when it is none of
// them.
QString artistPageClash(const QString& artistPage, const QString& listFile, const OwnFiles& own);

// Why a file a run writes beside the page, `path` (the `what`: "playlist",
// "table", "song list"), may not be written: it names a node that is not a
// regular file, one of `own` as ownFileClash() tells, or the same file as one
// of `runFiles`, the run's other files. Empty when it is none of them.
QString runFileClash(const QString& path, const QString& what, const OwnFiles& own,
                     const QStringList& runFiles);

}  // namespace melorack
