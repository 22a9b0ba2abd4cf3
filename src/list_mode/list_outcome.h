// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "list_run.h"

#include <QString>

namespace melorack {

// How a list run ends for the script that started it: its exit status and
// what it prints, each text ending in a line break.
struct ListOutcome {
    int exitStatus = 0;
    QString standardOutput;
    QString standardError;

    bool operator==(const ListOutcome&) const = default;
};

// The exit statuses besides 0 (every folder listed) and 128 + N (stopped by
// signal N); 2, a usage error, is the command line's.
inline constexpr int listFailedStatus = 1;
inline constexpr int someFoldersUnreadStatus = 3;

// A run that ended, in `seconds` from the moment it held its lock: the
// window's closing message on standard output, its second paragraph (the
// folders that could not be read, the first one's name on the note's line,
// its line feeds escaped) on standard error with status 3, or the
// window's warning on standard error.
ListOutcome songListOutcome(const SongListResult& result, double seconds);

// Whether the run left a new song list page, which the artist page is to
// follow.
bool songPageIsNew(const SongListResult& result);

// The same run once the artist page was written after it, which took
// `seconds` to tally: the artist window's closing message added, or, when
// `artistError` tells that the page could not be written, a failure that
// says the song list page `listFile` is new and the artist page the old one.
ListOutcome withArtistPage(ListOutcome outcome, const QString& listFile, const QString& artistError,
                           double seconds);

// A needed settings file that could not be read: nothing was run.
ListOutcome settingsFailure(const QString& error);

// A run refused before it started, for `error`: nothing was written.
ListOutcome refusedRun(const QString& error);

// The run was stopped by signal `signalNumber` and left every file as it was.
ListOutcome stoppedBySignal(int signalNumber);

}  // namespace melorack
