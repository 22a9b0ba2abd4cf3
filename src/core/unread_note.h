#pragma once

#include "list_run.h"

#include <QString>

namespace melorack {

// The closing message's note on the folders a run could not read: "1 folder
// could not be read: PATH (REASON)" or "N folders could not be read; the
// first: PATH (REASON)"; empty when it read them all.
QString unreadFoldersNote(const UnreadFolders& unread);

}  // namespace melorack
