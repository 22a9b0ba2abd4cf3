// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "list_run.h"
#include "own_files.h"

#include <QString>

#include <functional>
#include <stop_token>

namespace melorack {

// What a list creation run is asked to do.
struct RunRequest {
    OwnFiles own;        // the program's files in the profile folder
    QString listFile;    // the song list page
    QString folderText;  // the folder as typed
    QString ownerName;
    // Empty: the songs are named by their file names. Otherwise they are
    // named by their tags, kept in this cache file.
    QString tagCache = QString();
    SongsWanted songsWanted = SongsWanted();  // the songs' files, and who hears of the songs
};

// A whole run as the window starts it: refuses a song list page that is one
// of the program's own files, waits for the run lock (a profile folder where
// no lock can be made, whose files are written in place, is listed without
// one), removes the new versions of the listing that killed runs left,
// places the body file and runs the list. `onLocked` hears when the run
// holds its lock and the listing begins.
SongListResult runLockedSongList(const RunRequest& request, RunProgress& progress,
                                 const std::stop_token& stop,
                                 const std::function<void()>& onLocked = {},
                                 const StepObserver& onStep = {});

}  // namespace melorack
