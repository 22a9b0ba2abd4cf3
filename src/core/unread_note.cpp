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

QString unreadNotes(const SongListResult& result) {
    QStringList notes;
    for (const QString& note :
         {unreadFoldersNote(result.unread), unreadTagsNote(result.unreadTags)}) {
        if (!note.isEmpty()) {
            notes.append(note);
        }
    }
    return notes.join(QLatin1Char('\n'));
}

}  // namespace melorack
