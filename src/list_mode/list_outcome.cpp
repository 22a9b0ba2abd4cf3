// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "list_outcome.h"

#include "clock.h"
#include "printed_text.h"
#include "termination_signals.h"
#include "unread_note.h"

namespace melorack {

namespace {
// Turns what a list run left behind into an exit status and the texts for the two output streams,
// printing nothing and keeping no state. A finished run starts in songListOutcome(), and one that
// never ran or was stopped in one of the short makers at the end. withArtistPage() then adds to an
// outcome already made, so it comes second, after songPageIsNew() has told that there is a page to
// follow.
QString line(const QString& text) {
    return text + QLatin1Char('\n');
}
}  // namespace

ListOutcome songListOutcome(const SongListResult& result, double seconds) {
    if (!result.error.isEmpty()) {
        return {listFailedStatus, {}, line(result.error)};
    }
    const QString closing = line(QStringLiteral("MP3 list completed in ") + secondsText(seconds) +
                                 QStringLiteral(" seconds."));
    // The names come from the disk, and stay on the note's lines.
    UnreadFolders folders = result.unread;
    // The copy is changed through pointers, as `result` is const. A folder named "a", line feed,
    // "b" would otherwise break the note in two.
    for (QString* path : {&folders.firstPath, &folders.firstLinkPath, &folders.firstSameFolderPath,
                          &folders.firstSameFolderEarlier}) {
        *path = printedText(*path, LineFeeds::Escape);
    }
    UnreadTags tags = result.unreadTags;
    tags.firstPath = printedText(tags.firstPath, LineFeeds::Escape);
    if (const QString note = unreadNotes(folders, tags); !note.isEmpty()) {
        return {someFoldersUnreadStatus, closing, line(note)};
    }
    return {0, closing, {}};
}

bool songPageIsNew(const SongListResult& result) {
    // An error alone does not rule out a new page: a run can fail after the page took its place,
    // and `pageIsNew` tells so. A stopped run never counts.
    return !result.stopped && (result.error.isEmpty() || result.pageIsNew);
}

ListOutcome withArtistPage(ListOutcome outcome, const QString& listFile, const QString& artistError,
                           double seconds) {
    if (artistError.isEmpty()) {
        outcome.standardOutput += line(QStringLiteral("Artist list completed in ") +
                                       secondsText(seconds) + QStringLiteral(" seconds."));
        return outcome;
    }
    // Replaces 0 or 3 alike: a run with unread folders ends with 1 here, its note kept. That note
    // already ends in a line break, so one more leaves a blank line before this message.
    outcome.exitStatus = listFailedStatus;
    if (!outcome.standardError.isEmpty()) {
        outcome.standardError += QLatin1Char('\n');
    }
    outcome.standardError +=
        line(QStringLiteral("The song list %1 is new, but the artist list beside it could not "
                            "be written: the old one stays as it was.\n\n%2")
                 .arg(listFile, artistError));
    return outcome;
}

ListOutcome settingsFailure(const QString& error) {
    return {listFailedStatus, {}, line(error)};
}

ListOutcome refusedRun(const QString& error) {
    return {listFailedStatus, {}, line(error)};
}

ListOutcome stoppedBySignal(int signalNumber) {
    return {TerminationSignals::exitStatusFor(signalNumber), {}, {}};
}

}  // namespace melorack
