#pragma once

#include "list_run.h"

#include <QString>

namespace melorack {

// The closing message's note on the folders a run could not read: "1 folder
// could not be read: PATH (REASON)" or "N folders could not be read; the
// first: PATH (REASON)"; empty when it read them all.
QString unreadFoldersNote(const UnreadFolders& unread);

// The note on the songs whose tags a run with tags could not read: "1 song's
// tags could not be read: PATH (REASON)" or "N songs' tags could not be
// read; the first: PATH (REASON)"; empty when there are none.
QString unreadTagsNote(const UnreadTags& unread);

// The closing message's second paragraph: the folders' note and the tags'
// note, one a line; empty when both are.
QString unreadNotes(const UnreadFolders& folders, const UnreadTags& tags);
QString unreadNotes(const SongListResult& result);

}  // namespace melorack
