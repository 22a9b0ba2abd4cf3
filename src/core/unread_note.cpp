#include "unread_note.h"

namespace melorack {

QString unreadFoldersNote(const UnreadFolders& unread) {
    if (unread.count == 0) {
        return {};
    }
    const QString first = QStringLiteral("%1 (%2)").arg(unread.firstPath, unread.firstReason);
    if (unread.count == 1) {
        return QStringLiteral("1 folder could not be read: ") + first;
    }
    return QStringLiteral("%1 folders could not be read; the first: ").arg(unread.count) + first;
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
