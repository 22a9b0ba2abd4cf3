// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "unread_note.h"

#include <QStringList>

namespace melorack {

namespace {

// Turns the counts and first examples kept by a run into the lines of its closing message. Each
// helper writes the first example once and puts the singular or plural wording before it; the
// helpers expect a count of at least 1, which unreadFoldersNote checks before it calls them.
// unreadNotes then sets the folders' lines above the tags' line.
QString foldersNote(const UnreadFolders& unread) {
    // One arg call fills both places and does not search the text it has put in, so a folder named
    // "50%2" keeps its name. For the same reason the result is joined on with + below and not
    // passed through arg again.
    const QString first = QStringLiteral("%1 (%2)").arg(unread.firstPath, unread.firstReason);
    if (unread.count == 1) {
        return QStringLiteral("1 folder could not be read: ") + first;
    }
    return QStringLiteral("%1 folders could not be read; the first: ").arg(unread.count) + first;
}

QString linksNote(const UnreadFolders& unread) {
    const QString first =
        QStringLiteral("%1 (%2)").arg(unread.firstLinkPath, unread.firstLinkReason);
    if (unread.linkCount == 1) {
        return QStringLiteral("1 link could not be listed: ") + first;
    }
    return QStringLiteral("%1 links could not be listed; the first: ").arg(unread.linkCount) +
           first;
}

// The earlier folder's path may be empty; the note then says "one listed before" in its place, so
// the sentence never ends in a blank.
QString sameFolderNote(const UnreadFolders& unread) {
    const QString first = unread.firstSameFolderEarlier.isEmpty()
                              ? QStringLiteral("%1 is the same folder as one listed before")
                                    .arg(unread.firstSameFolderPath)
                              : QStringLiteral("%1 is the same folder as %2")
                                    .arg(unread.firstSameFolderPath, unread.firstSameFolderEarlier);
    if (unread.sameFolderCount == 1) {
        return QStringLiteral("1 folder was not listed again: ") + first;
    }
    return QStringLiteral("%1 folders were not listed again; the first: ")
               .arg(unread.sameFolderCount) +
           first;
}

}  // namespace

QString unreadFoldersNote(const UnreadFolders& unread) {
    QStringList notes;
    if (unread.count > 0) {
        notes.append(foldersNote(unread));
    }
    if (unread.linkCount > 0) {
        notes.append(linksNote(unread));
    }
    if (unread.sameFolderCount > 0) {
        notes.append(sameFolderNote(unread));
    }
    return notes.join(QLatin1Char('\n'));
}

QString unreadTagsNote(const UnreadTags& unread) {
    if (unread.count == 0) {
        return {};
    }
    const QString first = QStringLiteral("%1 (%2)").arg(unread.firstPath, unread.firstReason);
    if (unread.count == 1) {
        return QStringLiteral("1 song's tags could not be read: ") + first;
    }
    return QStringLiteral("%1 songs' tags could not be read; the first: ").arg(unread.count) +
           first;
}

QString unreadNotes(const UnreadFolders& folders, const UnreadTags& tags) {
    QStringList notes;
    // The folders' note can itself be three lines. Empty notes are left out, or join would leave a
    // blank line.
    for (const QString& note : {unreadFoldersNote(folders), unreadTagsNote(tags)}) {
        if (!note.isEmpty()) {
            notes.append(note);
        }
    }
    return notes.join(QLatin1Char('\n'));
}

QString unreadNotes(const SongListResult& result) {
    return unreadNotes(result.unread, result.unreadTags);
}

}  // namespace melorack
