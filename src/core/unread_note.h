#pragma once

#include "list_run.h"

#include <QString>

namespace melorack {

// The closing message's note on what a run could not list, a line each: the
// folders it could not read ("1 folder could not be read: PATH (REASON)" or
// "N folders could not be read; the first: PATH (REASON)"), the links by a
// song's name that lead nowhere ("1 link could not be listed: PATH (REASON)",
// "N links ..."), and the folders it skipped as the same folder as one listed
// before ("1 folder was not listed again: PATH is the same folder as
// EARLIER"); empty when it listed them all.
QString unreadFoldersNote(const UnreadFolders& unread);

}  // namespace melorack
