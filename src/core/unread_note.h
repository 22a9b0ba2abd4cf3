// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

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

// The note on the songs whose tags a run with tags could not read: "1 song's
// tags could not be read: PATH (REASON)" or "N songs' tags could not be
// read; the first: PATH (REASON)"; empty when there are none.
QString unreadTagsNote(const UnreadTags& unread);

// The closing message's second paragraph: the folders' note and the tags'
// note, one a line; empty when both are.
QString unreadNotes(const UnreadFolders& folders, const UnreadTags& tags);
QString unreadNotes(const SongListResult& result);

}  // namespace melorack
