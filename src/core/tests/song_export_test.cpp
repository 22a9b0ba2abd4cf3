// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The playlist's and the table's lines, the songs' files kept by a list, and
// the job that writes either file.
#include "song_export.h"
#include "case_name.h"
#include "file_faults.h"
#include "playlist_text.h"
#include "song_export_job.h"
#include "table_text.h"
#include "test_folders.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <ostream>

namespace melorack::test {
namespace {

// Compares exact bytes at three levels: the functions that append one playlist song or table row
// to a buffer, the SongList that keeps a path beside each entry, and the SongExportJob that turns
// such a list into a file. Entries and paths are bytes, so a name that is not UTF-8 can be told
// from its replaced form. The job reports through its finished signal after start() has returned,
// so those tests run the event loop through a QSignalSpy before they look at the file.
struct PlaylistCase : NamedCase {
    QByteArray entry;
    QByteArray path;
    // A path below this folder is written relative to it, any other path in full.
    QByteArray folder;
    QByteArray lines;  // empty: the song is left out
};

void PrintTo(const PlaylistCase& tested, std::ostream* out) {
    *out << tested.name;
}

class PlaylistSong : public testing::TestWithParam<PlaylistCase> {};

TEST_P(PlaylistSong, IsItsEntryAndItsPath) {
    QByteArray text;
    // The result and the buffer must agree: a song that cannot be written gives false and adds
    // nothing, so no "#EXTINF" line is left without its path.
    const bool added =
        appendPlaylistSong(text, GetParam().entry, GetParam().path, GetParam().folder);
    EXPECT_EQ(added, !GetParam().lines.isEmpty());
    EXPECT_EQ(text, GetParam().lines);
}

// A playlist line ends at a line break, so a song with "\r" or "\n" in its entry or path is left
// out. A line starting with "#" is not read as a path, hence "./#1.mp3", while "x/#1.mp3" needs no
// help. The folder must match up to a slash, so "/music2/A.mp3" is not below "/music". A byte that
// is not UTF-8 is replaced in the entry but kept in the path, which must still name the file.
INSTANTIATE_TEST_SUITE_P(
    Songs, PlaylistSong,
    testing::Values(
        PlaylistCase{"BelowTheFolder", "A - B", "/m/x/A - B.mp3", "/m",
                     "#EXTINF:-1,A - B\nx/A - B.mp3\n"},
        PlaylistCase{"InTheFolder", "A", "/m/A.mp3", "/m", "#EXTINF:-1,A\nA.mp3\n"},
        PlaylistCase{"LeadingHash", "#1", "/m/#1.mp3", "/m", "#EXTINF:-1,#1\n./#1.mp3\n"},
        PlaylistCase{"HashFurtherIn", "#1", "/m/x/#1.mp3", "/m", "#EXTINF:-1,#1\nx/#1.mp3\n"},
        PlaylistCase{"OutsideTheFolder", "A", "/n/A.mp3", "/m", "#EXTINF:-1,A\n/n/A.mp3\n"},
        PlaylistCase{"AFolderThatOnlyBeginsLikeIt", "A", "/music2/A.mp3", "/music",
                     "#EXTINF:-1,A\n/music2/A.mp3\n"},
        PlaylistCase{"FolderIsTheRoot", "A", "/m/A.mp3", "/", "#EXTINF:-1,A\nm/A.mp3\n"},
        PlaylistCase{"Latin1KeepsItsBytes", "Bj\xf6rk", "/m/Bj\xf6rk.mp3", "/m",
                     "#EXTINF:-1,Bj\xef\xbf\xbdrk\nBj\xf6rk.mp3\n"},
        PlaylistCase{"CarriageReturnInTheEntry", "A\rB", "/m/A\rB.mp3", "/m", ""},
        PlaylistCase{"LineBreakInThePath", "B", "/m/A\nB.mp3", "/m", ""}),
    test::caseName<PlaylistCase>);

TEST(PlaylistText, BeginsWithTheExtendedHeader) {
    QByteArray text;
    appendPlaylistHead(text);
    EXPECT_EQ(text, QByteArray("#EXTM3U\n"));
}

struct CleanCase : NamedCase {
    QByteArray path;
    // The folder that a relative path is resolved against; an absolute path ignores it.
    QByteArray current;
    QByteArray clean;
};

void PrintTo(const CleanCase& tested, std::ostream* out) {
    *out << tested.name;
}

class CleanPath : public testing::TestWithParam<CleanCase> {};

TEST_P(CleanPath, IsAbsoluteWithoutDotsOrDoubleSlashes) {
    EXPECT_EQ(cleanAbsolutePath(GetParam().path, GetParam().current), GetParam().clean);
}

// "./m/../n//b.mp3" in "/w" loses the ".", the pair "m/.." and the doubled slash, which leaves
// "/w/n/b.mp3". A ".." at the root has nothing to remove and is dropped. An empty path gives the
// current folder without its closing slash; the root alone keeps its slash.
INSTANTIATE_TEST_SUITE_P(Paths, CleanPath,
                         testing::Values(CleanCase{"Absolute", "/a/b.mp3", "/w", "/a/b.mp3"},
                                         CleanCase{"Relative", "m/b.mp3", "/w/x", "/w/x/m/b.mp3"},
                                         CleanCase{"Dots", "./m/../n//b.mp3", "/w", "/w/n/b.mp3"},
                                         CleanCase{"AboveTheRoot", "/../a", "/w", "/a"},
                                         CleanCase{"Empty", "", "/w/", "/w"},
                                         CleanCase{"Root", "/", "/w", "/"}),
                         test::caseName<CleanCase>);

struct RowCase : NamedCase {
    QByteArray entry;
    QByteArray path;
    QByteArray row;
};

void PrintTo(const RowCase& tested, std::ostream* out) {
    *out << tested.name;
}

class TableRow : public testing::TestWithParam<RowCase> {};

// The entry is split first, then guarded, then quoted. "-a,b - c" splits into "-a,b" and "c"; the
// leading "-" gets an apostrophe, and the comma then puts quotes around the whole field,
// apostrophe included.
TEST_P(TableRow, SplitsQuotesAndGuards) {
    QByteArray text;
    appendTableRow(text, GetParam().entry, GetParam().path, nullptr);
    EXPECT_EQ(text, GetParam().row);
}

// An entry without " - " has no artist and is all title, even with a comma in it. Otherwise the
// artist ends at the first ", " or " - ", so "Smith, John - Hit" gives "Smith" and "John - Hit",
// while a comma without a space does not split. A field starting with "=", "+", "-" or "@" gets an
// apostrophe so that a spreadsheet takes it as text and not as a formula. Unlike in the playlist,
// bytes that are not UTF-8 are replaced in the path too.
INSTANTIATE_TEST_SUITE_P(
    Rows, TableRow,
    testing::Values(
        RowCase{"ArtistAndTitle", "Ann - One", "/m/Ann - One.mp3", "Ann,One,/m/Ann - One.mp3\r\n"},
        RowCase{"NoDashNoArtist", "Intro", "/m/Intro.mp3", ",Intro,/m/Intro.mp3\r\n"},
        RowCase{"CommaFirstAsTheTally", "Smith, John - Hit", "/m/s.mp3",
                "Smith,John - Hit,/m/s.mp3\r\n"},
        RowCase{"CommaWithoutDash", "Smith, John", "/m/s.mp3", ",\"Smith, John\",/m/s.mp3\r\n"},
        RowCase{"SecondDashStaysInTheTitle", "A - B - C", "/m/a.mp3", "A,B - C,/m/a.mp3\r\n"},
        RowCase{"Quotes", "Say \"hi\" - x", "/m/q\".mp3",
                "\"Say \"\"hi\"\"\",x,\"/m/q\"\".mp3\"\r\n"},
        RowCase{"FormulaFirst", "=1+2 - @SUM(A1)", "/m/f.mp3", "'=1+2,'@SUM(A1),/m/f.mp3\r\n"},
        RowCase{"PlusAndMinus", "+1 - -2", "/m/p.mp3", "'+1,'-2,/m/p.mp3\r\n"},
        RowCase{"GuardedAndQuoted", "-a,b - c", "/m/p.mp3", "\"'-a,b\",c,/m/p.mp3\r\n"},
        RowCase{"NotUtf8", "Bj\xf6rk - Two", "/m/Bj\xf6rk - Two.mp3",
                "Bj\xef\xbf\xbdrk,Two,/m/Bj\xef\xbf\xbdrk - Two.mp3\r\n"},
        RowCase{"LineBreakQuoted", "A - B\rC", "/m/x.mp3", "A,\"B\rC\",/m/x.mp3\r\n"}),
    test::caseName<RowCase>);

TEST(TableText, HasTheTagColumnsOnlyWithTags) {
    QByteArray plain;
    appendTableHeader(plain, false);
    EXPECT_EQ(plain, QByteArray("Artist,Title,File\r\n"));
    QByteArray tagged;
    // The header's flag and the tags given to each row must go together, or the rows would not
    // have as many fields as the header.
    appendTableHeader(tagged, true);
    const ExportedTags tags{QStringLiteral("Help, again"), 3, 1965};
    appendTableRow(tagged, "A - B", "/m/a.mp3", &tags);
    // Numbers the tags do not have are empty fields.
    const ExportedTags albumOnly{QStringLiteral("=Live"), 0, 0};
    // The album passes through the same guard as the artist and the title, so "=Live" gets an
    // apostrophe. A track or year of 0 counts as not set.
    appendTableRow(tagged, "C - D", "/m/c.mp3", &albumOnly);
    EXPECT_EQ(tagged, QByteArray("Artist,Title,File,Album,Track,Year\r\n"
                                 "A,B,/m/a.mp3,\"Help, again\",3,1965\r\n"
                                 "C,D,/m/c.mp3,'=Live,,\r\n"));
}

// The list keeps each song's file, a folder shared by the songs in it.
TEST(SongListPaths, GiveEachSongItsFile) {
    SongList songs;
    // "/m/a" returns after "/m/b", and "top.mp3" has no folder, so going back to an earlier folder
    // and having none must both give the full path.
    const QList<QByteArray> paths{"/m/a/1.mp3", "/m/a/2.mp3", "/m/b/1.mp3", "/m/a/3.mp3",
                                  "top.mp3"};
    for (const QByteArray& path : paths) {
        songs.appendUtf8("x");
        // Applies to the entry appended last, so it must follow its own appendUtf8() before the
        // next one.
        songs.setLastPath(path);
    }
    ASSERT_TRUE(songs.hasPaths());
    for (qsizetype i = 0; i < paths.size(); ++i) {
        EXPECT_EQ(songs.pathAt(i), paths[i]);
    }
    SongList without(QStringList{QStringLiteral("x")});
    EXPECT_FALSE(without.hasPaths());
}

SongList songsWithPaths(const QList<QPair<QByteArray, QByteArray>>& songs) {
    SongList list;
    for (const auto& [entry, path] : songs) {
        list.appendUtf8(entry);
        list.setLastPath(path);
    }
    return list;
}

// The whole file, written through the job, and what a refused or stopped
// job leaves.
TEST(SongExportJob, WritesTheWholeFileAndFinishesOnce) {
    TestFolders folders;
    const QString path = folders.path(QStringLiteral("p.m3u8"));
    // The last argument is the reason for refusing the file; empty, it lets the job write. The
    // std::nullopt stands for songs without tags.
    SongExportJob job(
        ExportKind::Playlist,
        {songsWithPaths({{"A - B", "/m/A - B.mp3"}, {"#C", "/x/#C.mp3"}}), std::nullopt}, path,
        QString());
    // Made before start(), because a spy records only what is emitted after it is connected.
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    EXPECT_EQ(finished.count(), 0);  // start() returns before the outcome comes
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.takeFirst().at(0).value<Job::Outcome>(), Job::Outcome::Completed);
    EXPECT_EQ(readFile(path), QByteArray("#EXTM3U\n#EXTINF:-1,A - B\n/m/A - B.mp3\n"
                                         "#EXTINF:-1,#C\n/x/#C.mp3\n"));
    // takeFirst() emptied the spy, so running the event loop a little longer would let a second
    // finished signal show up in the count.
    QTest::qWait(50);
    EXPECT_EQ(finished.count(), 0);
}

TEST(SongExportJob, ARefusedFileIsNotTouched) {
    TestFolders folders;
    const QString path = folders.path(QStringLiteral("t.csv"));
    writeFile(path, "old");
    SongExportJob job(ExportKind::Table, {songsWithPaths({{"A", "/m/A.mp3"}}), std::nullopt}, path,
                      QStringLiteral("Not yours"));
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    ASSERT_TRUE(finished.wait(10000));
    EXPECT_EQ(finished.takeFirst().at(0).value<Job::Outcome>(), Job::Outcome::Failed);
    // The message names the failed task and the file, then gives the refusal reason unchanged
    // after a blank line.
    EXPECT_EQ(job.error(), QStringLiteral("Could not write the table\n") + path +
                               QStringLiteral("\n\nNot yours"));
    EXPECT_EQ(readFile(path), QByteArray("old"));
}

// Stopped at once, a long table leaves the old file as it was.
TEST(SongExportJob, StoppedKeepsTheOldFile) {
    TestFolders folders;
    const QString path = folders.path(QStringLiteral("t.csv"));
    writeFile(path, "old");
    SongList many;
    // A table this long makes it likely that the stop arrives while the job is still writing. It
    // cannot be certain, so a completed job skips the test further down instead of failing it.
    for (int i = 0; i < 200000; ++i) {
        many.appendUtf8("Some Artist - Some rather long title of a song");
        many.setLastPath("/music/Some Artist/Some Album/Some Artist - Some rather long title.mp3");
    }
    SongExportJob job(ExportKind::Table, {many, std::nullopt}, path, QString());
    QSignalSpy finished(&job, &Job::finished);
    job.start();
    job.stop();
    ASSERT_TRUE(finished.wait(10000));
    const auto outcome = finished.takeFirst().at(0).value<Job::Outcome>();
    if (outcome == Job::Outcome::Completed) {
        GTEST_SKIP() << "the table was written before the stop came";
    }
    EXPECT_EQ(outcome, Job::Outcome::Stopped);
    EXPECT_EQ(readFile(path), QByteArray("old"));
    // Besides the table only the two test folders may be there, so a partly written file left
    // beside it would fail the test.
    EXPECT_EQ(entriesOf(folders.root()), QStringList({"profile", "t.csv", "work"}));
}

}  // namespace
}  // namespace melorack::test
