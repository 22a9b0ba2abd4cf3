#pragma once

#include "list_outcome.h"
#include "list_values.h"
#include "own_files.h"
#include "song_list.h"

#include <QString>

namespace melorack {

// The playlist and the table that `melorack --list` writes beside the page.

// Whether the run is to keep the paths of its songs, which the two files need.
bool wantsExports(const ListValues& values);

// Why the run may not start, before it touches anything: a playlist or a
// table that names a node that is not a regular file, one of the program's
// own files, or another file of the same run. Empty when both may be
// written; otherwise a message as a failed run's.
QString exportRefusal(const ListValues& values, const OwnFiles& own);

// The run whose page is new, once the playlist and the table are written
// after it (on two threads at once where the threads can be had), each whole
// before it takes the old one's place, or to standard output for "-". A file
// that could not be written fails the run with a message that says the page
// is new and the file the old one.
ListOutcome withExports(ListOutcome outcome, const ListValues& values, const SongList& songs);

}  // namespace melorack
