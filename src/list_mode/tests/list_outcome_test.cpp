// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// What a list run's outcome gives a script: the exit status and the texts on
// standard output and error.
#include "list_outcome.h"

#include "case_name.h"
#include "print_text.h"

#include <gtest/gtest.h>

#include <ostream>

#include <signal.h>

namespace melorack {

// Checks how a run's SongListResult becomes a ListOutcome: an exit status with the texts for
// standard output and standard error. Small builders make the results, songListOutcome turns them
// into outcomes, and some tests pass such an outcome on to withArtistPage, where an empty error
// text means that the artist page was written. The expected statuses are 0 for a complete list, 3
// for one with parts left out, 1 for a failure and 128 plus the signal's number for a stop.
// PrintTo stands outside the unnamed namespace, beside ListOutcome, where GoogleTest finds it to
// print a mismatch.
void PrintTo(const ListOutcome& outcome, std::ostream* out) {
    *out << "status " << outcome.exitStatus << ", out \"" << outcome.standardOutput.toStdString()
         << "\", error \"" << outcome.standardError.toStdString() << '"';
}

namespace {

// Has songs and no error, and leaves the unread counts at their defaults, so that someUnread and
// sameFolderSkipped can add their own to it.
SongListResult completed() {
    SongListResult result;
    result.songs = SongList(QStringList{QStringLiteral("Ann - One")});
    return result;
}

// Sets the error alone: pageIsNew keeps its default, which the SongPage case "Failed" expects to
// mean that the page was not replaced.
SongListResult failed(const char* error) {
    SongListResult result;
    result.error = QString::fromUtf8(error);
    return result;
}

// A failure that came after the page was replaced, so an error by itself does not prove that the
// page is old.
SongListResult pageNewListingOld() {
    SongListResult result = failed("The song list /p.html is new, but the listing file could not");
    result.songs = SongList(QStringList{QStringLiteral("Ann - One")});
    result.pageIsNew = true;
    return result;
}

// Holds neither songs nor an error: a missing error alone does not make a run a completed one.
SongListResult stopped() {
    SongListResult result;
    result.stopped = true;
    return result;
}

// The path and reason belong to one folder whatever the count, as the note names just the first.
SongListResult someUnread(qint64 count) {
    SongListResult result = completed();
    result.unread.count = count;
    result.unread.firstPath = QStringLiteral("/m/Locked");
    result.unread.firstReason = QStringLiteral("Permission denied");
    return result;
}

// A run that skipped a folder mounted below itself, and one that also met a
// song's link that leads nowhere.
SongListResult sameFolderSkipped(bool withLink) {
    SongListResult result = completed();
    result.unread.sameFolderCount = 1;
    result.unread.firstSameFolderPath = QStringLiteral("/m/sub/again");
    result.unread.firstSameFolderEarlier = QStringLiteral("/m");
    if (withLink) {
        // Two links with one path between them, so that the note takes its plural form.
        result.unread.linkCount = 2;
        result.unread.firstLinkPath = QStringLiteral("/m/gone.mp3");
        result.unread.firstLinkReason = QStringLiteral("No such file or directory");
    }
    return result;
}

TEST(ListOutcome, OfACompletedRunIsTheClosingMessageOnStandardOutput) {
    EXPECT_EQ(songListOutcome(completed(), 2.5),
              (ListOutcome{0, QStringLiteral("MP3 list completed in 2.5 seconds.\n"), {}}));
    // A run far shorter than a second keeps its digits: 0.0117 is not rounded down to 0.01 or 0.
    EXPECT_EQ(songListOutcome(completed(), 0.0117),
              (ListOutcome{0, QStringLiteral("MP3 list completed in 0.0117 seconds.\n"), {}}));
}

TEST(ListOutcome, OfAFailedRunIsTheWindowsWarningOnStandardErrorWithStatusOne) {
    const char* error = "Could not write the song list\n/x/mp3s.html\n\nNo such file or directory";
    // The error's own line breaks stay as they are; one more ends the last line, and standard
    // output stays empty.
    EXPECT_EQ(songListOutcome(failed(error), 1.0),
              (ListOutcome{1, {}, QString::fromUtf8(error) + QLatin1Char('\n')}));
    // Having replaced the page does not soften the failure: the status is still 1.
    EXPECT_EQ(songListOutcome(pageNewListingOld(), 1.0).exitStatus, 1);
}

// The pages were written, but not every folder was read: the closing message
// on standard output, its second paragraph on standard error, status 3.
TEST(ListOutcome, OfARunThatCouldNotReadSomeFoldersIsStatusThree) {
    EXPECT_EQ(songListOutcome(someUnread(1), 2.5),
              (ListOutcome{3, QStringLiteral("MP3 list completed in 2.5 seconds.\n"),
                           QStringLiteral("1 folder could not be read: /m/Locked (Permission "
                                          "denied)\n")}));
    EXPECT_EQ(songListOutcome(someUnread(12), 2.5),
              (ListOutcome{3, QStringLiteral("MP3 list completed in 2.5 seconds.\n"),
                           QStringLiteral("12 folders could not be read; the first: /m/Locked "
                                          "(Permission denied)\n")}));
    // Status 3 still counts as a new page, so the artist page may follow such a run.
    EXPECT_TRUE(songPageIsNew(someUnread(1)));
}

// The folder's name stays on the note's one line: its line breaks and other
// control characters are escaped.
TEST(ListOutcome, NamesTheUnreadFolderOnOneLine) {
    SongListResult result = completed();
    result.unread.count = 1;
    // Left as it is, the line break would start a second line that reads like a message of the
    // program's own, and ESC [2J would clear the terminal. The note shows them as a backslash with
    // n and as \033.
    result.unread.firstPath = QStringLiteral("/m/a\nmelorack: forged\x1b[2J");
    result.unread.firstReason = QStringLiteral("Permission denied");
    EXPECT_EQ(songListOutcome(result, 2.5).standardError,
              QStringLiteral("1 folder could not be read: /m/a\\nmelorack: forged\\033[2J "
                             "(Permission denied)\n"));
}

TEST(ListOutcome, OfARunThatSkippedAFolderReachedByItsOwnNameIsStatusThree) {
    EXPECT_EQ(songListOutcome(sameFolderSkipped(false), 2.5),
              (ListOutcome{3, QStringLiteral("MP3 list completed in 2.5 seconds.\n"),
                           QStringLiteral("1 folder was not listed again: /m/sub/again is the "
                                          "same folder as /m\n")}));
    // Both notes appear, the links' before the folder's and each on its own line, under the one
    // status 3.
    EXPECT_EQ(songListOutcome(sameFolderSkipped(true), 2.5),
              (ListOutcome{3, QStringLiteral("MP3 list completed in 2.5 seconds.\n"),
                           QStringLiteral("2 links could not be listed; the first: /m/gone.mp3 "
                                          "(No such file or directory)\n1 folder was not listed "
                                          "again: /m/sub/again is the same folder as /m\n")}));
}

// Stays an aggregate so that the brace lists below work: the first value goes to the NamedCase
// base, the others to the two fields.
struct PageCase : test::NamedCase {
    SongListResult result;
    bool pageIsNew;
};

class SongPage : public testing::TestWithParam<PageCase> {};

// The artist page follows a song list page that is new, and only such a one.
TEST_P(SongPage, IsNewAfterARunThatReplacedIt) {
    EXPECT_EQ(songPageIsNew(GetParam().result), GetParam().pageIsNew);
}

// "Failed" and "PageNewListingOld" both carry an error but expect opposite answers. GoogleTest
// needs the case names to be unique, without spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(Runs, SongPage,
                         testing::Values(PageCase{"Completed", completed(), true},
                                         PageCase{"Failed", failed("Could not"), false},
                                         PageCase{"PageNewListingOld", pageNewListingOld(), true},
                                         PageCase{"Stopped", stopped(), false}),
                         test::caseName<PageCase>);

TEST(ListOutcome, WithTheArtistPageAddsTheArtistWindowsMessage) {
    // The artist page's line goes below the song list's and gives its own time, 0.25 seconds, not
    // the sum of both.
    EXPECT_EQ(
        withArtistPage(songListOutcome(completed(), 2.5), QStringLiteral("/p.html"), {}, 0.25),
        (ListOutcome{0,
                     QStringLiteral("MP3 list completed in 2.5 seconds.\n"
                                    "Artist list completed in 0.25 seconds.\n"),
                     {}}));
}

TEST(ListOutcome, WithoutTheArtistPageFailsSayingTheSongPageIsNew) {
    const QString artistError =
        QStringLiteral("Could not write the artist list\n/p_artists.html\n\nPermission denied");
    // The status goes from 0 to 1, yet the song list's closing message stays on standard output,
    // since that page was written.
    EXPECT_EQ(withArtistPage(songListOutcome(completed(), 2.5), QStringLiteral("/p.html"),
                             artistError, 0.25),
              (ListOutcome{1, QStringLiteral("MP3 list completed in 2.5 seconds.\n"),
                           QStringLiteral("The song list /p.html is new, but the artist list "
                                          "beside it could not be written: the old one stays as "
                                          "it was.\n\n") +
                               artistError + QLatin1Char('\n')}));
    // After a run that failed with a new page, both failures are told.
    const ListOutcome both = withArtistPage(songListOutcome(pageNewListingOld(), 1.0),
                                            QStringLiteral("/p.html"), artistError, 0.25);
    EXPECT_EQ(both.exitStatus, 1);
    // The first error ends in one line break and a second one follows it, which leaves a blank
    // line between the two failures.
    EXPECT_TRUE(both.standardError.startsWith(pageNewListingOld().error + QStringLiteral("\n\n")));
    EXPECT_TRUE(both.standardError.endsWith(artistError + QLatin1Char('\n')));
}

TEST(ListOutcome, WithTheArtistPageKeepsStatusThreeOrFailsWithBothTold) {
    const ListOutcome written =
        withArtistPage(songListOutcome(someUnread(1), 2.5), QStringLiteral("/p.html"), {}, 0.25);
    // A written artist page does not lift the status back to 0, since folders are still missing
    // from the list.
    EXPECT_EQ(written.exitStatus, 3);
    EXPECT_TRUE(written.standardOutput.endsWith(
        QStringLiteral("\nArtist list completed in 0.25 seconds.\n")));
    EXPECT_EQ(written.standardError,
              QStringLiteral("1 folder could not be read: /m/Locked (Permission denied)\n"));
    const ListOutcome failedToo = withArtistPage(
        songListOutcome(someUnread(1), 2.5), QStringLiteral("/p.html"),
        QStringLiteral("Could not write the artist list\n/p_artists.html\n\nNo space"), 0.25);
    // Failure outranks an incomplete list, so 3 becomes 1; the folder's note is kept and comes
    // first.
    EXPECT_EQ(failedToo.exitStatus, 1);
    EXPECT_TRUE(failedToo.standardError.startsWith(
        QStringLiteral("1 folder could not be read: /m/Locked (Permission denied)\n\nThe song "
                       "list /p.html is new")))
        << failedToo.standardError.toStdString();
}

TEST(ListOutcome, OfASettingsFileThatCannotBeReadIsStatusOne) {
    // Shares status 1 with a failed run, and likewise gets a closing line break.
    EXPECT_EQ(settingsFailure(QStringLiteral("Could not read the settings")),
              (ListOutcome{1, {}, QStringLiteral("Could not read the settings\n")}));
}

TEST(ListOutcome, OfAStopBySignalIs128AndItsNumberInSilence) {
    // Follows the shells' convention for a process ended by a signal: SIGINT is 2, so 128 + 2 =
    // 130; SIGTERM is 15 and gives 143; SIGHUP is 1 and gives 129.
    EXPECT_EQ(stoppedBySignal(SIGINT), (ListOutcome{130, {}, {}}));
    EXPECT_EQ(stoppedBySignal(SIGTERM), (ListOutcome{143, {}, {}}));
    EXPECT_EQ(stoppedBySignal(SIGHUP), (ListOutcome{129, {}, {}}));
}

}  // namespace
}  // namespace melorack
