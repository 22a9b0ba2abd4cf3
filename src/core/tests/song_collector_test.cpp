// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_collector.h"

#include "case_name.h"
#include "path_bytes.h"
#include "song_entry.h"
#include "test_folders.h"
#include "text_file.h"

#include <gtest/gtest.h>

namespace melorack {
namespace {

// Feeds raw path bytes to a SongCollector and compares its songs and its body file with a
// reference made from the same paths, joined into a listing and run line by line through
// songFromLine(). Each case runs twice, once keeping the songs and once only counting them, and
// both runs must write the same body. The case supplies the folder and one path; the test puts a
// fixed path that is no song ahead of it.
struct CollectorCase : test::NamedCase {
    QString folder;
    // Bytes and not text, because some cases are not valid UTF-8 and must reach the collector
    // unchanged.
    QByteArray path;
};

class SongCollectorPaths : public testing::TestWithParam<CollectorCase> {};

// Every path gives the songs and the body lines that the listing, read back
// line by line through the song rule, gives.
TEST_P(SongCollectorPaths, AgreeWithTheListingReadBack) {
    const CollectorCase& c = GetParam();
    test::TestFolders folders;
    const QString bodyPath = folders.path("body.html");
    // Has no .mp3 ending, so it gives no song and is already held when the tested path arrives. A
    // join that should not happen would then show up in the song's name.
    const QByteArray held = c.folder.toUtf8() + "/held piece";
    {
        LineWriter body(bodyPath, LineWriter::Mode::CreateNew);
        ASSERT_TRUE(body.open());
        SongCollector collector(ListedFolder(c.folder), body);
        collector.addPath(held);
        collector.addPath(c.path);
        ASSERT_TRUE(body.commit());

        // Shared by all lines of the loop, since songFromLine() adds to it the lines that are no
        // songs and later lines may be joined to them.
        HeldLines heldLines;
        QStringList expected;
        QList<QByteArray> expectedBytes;
        // Splitting at "\n" alone turns a path with a line break into two lines.
        // "/music/Smith\nJohn - Hit.mp3" gives "/music/Smith", which is held, and "John -
        // Hit.mp3", which is joined to it as "Smith, John - Hit".
        for (const QByteArray& line : (held + "\r\n" + c.path + "\r\n").split('\n')) {
            // Only one "\r" belongs to the line end, so a path that itself ends in "\r" keeps its
            // own.
            const QByteArray text = line.endsWith('\r') ? line.chopped(1) : line;
            // The piece after the last "\n" is empty and is not a line of the listing.
            if (!line.isEmpty()) {
                if (auto song = songFromLine(decodePathBytes(text), heldLines, c.folder)) {
                    // Both forms are collected because the shown text of a name that is not UTF-8
                    // need not turn back into the bytes of that name.
                    expected.append(shownText(*song));
                    expectedBytes.append(encodePathBytes(*song));
                }
            }
        }
        const SongList songs = collector.takeSongs();
        EXPECT_EQ(songs.toStringList(), expected);
        // Each song keeps the bytes of its name, for the artist tally.
        QList<QByteArray> bytes;
        for (qsizetype i = 0; i < songs.size(); ++i) {
            bytes.append(songs.utf8At(i).toByteArray());
        }
        EXPECT_EQ(bytes, expectedBytes);
        QByteArray expectedBody;
        for (const QString& song : expected) {
            // toHtmlEscaped() also escapes double quotes, which the body keeps plain, so they are
            // turned back. A name containing the literal text "&quot;" is not hit, as its "&" has
            // already become "&amp;".
            expectedBody += song.toHtmlEscaped().replace("&quot;", "\"").toUtf8() + "<br>\r\n";
        }
        EXPECT_EQ(test::readFile(bodyPath), expectedBody);

        // Counted only, the songs write the same body.
        const QString countedPath = folders.path("counted.html");
        LineWriter counted(countedPath, LineWriter::Mode::CreateNew);
        ASSERT_TRUE(counted.open());
        SongCollector counter(ListedFolder(c.folder), counted);
        // Called before the first path, so the mode holds for the whole run.
        counter.countSongsOnly();
        counter.addPath(held);
        counter.addPath(c.path);
        ASSERT_TRUE(counted.commit());
        EXPECT_EQ(counter.songCount(), expected.size());
        EXPECT_EQ(test::readFile(countedPath), expectedBody);
    }
}

const QString music = QStringLiteral("/music");

// The last extension is written as two literals because a hex escape takes in every hex digit
// after it, so a "3" right behind "\xa3" would become part of the escape. The path "/music/.mp3"
// gives a song with an empty name, which still gets its "<br>" line.
INSTANTIATE_TEST_SUITE_P(
    Cases, SongCollectorPaths,
    testing::Values(CollectorCase{"plain", music, "/music/a/Artist - Title.mp3"},
                    CollectorCase{"upper_case_extension", music, "/music/Song.MP3"},
                    CollectorCase{"mixed_case_extension_throughout", music, "/music/Old.Mp3 x.Mp3"},
                    CollectorCase{"every_mp3_removed", music, "/music/Best.mp3.Mix.mp3"},
                    CollectorCase{"other_case_kept_inside", music, "/music/a.MP3 b.mp3"},
                    CollectorCase{"only_extension", music, "/music/.mp3"},
                    CollectorCase{"not_a_song", music, "/music/notes.mp3x"},
                    CollectorCase{"non_ascii_name", music, "/music/Björk – Jóga.mp3"},
                    CollectorCase{"invalid_utf8_name", music, "/music/caf\xe9 - x.mp3"},
                    CollectorCase{"invalid_utf8_folder", music, "/music/\xff\xfe/y.mp3"},
                    CollectorCase{"needs_escaping", music, "/music/Tom & Jerry - <Hi>.mp3"},
                    CollectorCase{"line_break_in_name", music, "/music/Smith\nJohn - Hit.mp3"},
                    CollectorCase{"carriage_return_and_break", music, "/music/A\r\nB.mp3"},
                    CollectorCase{"trailing_carriage_return", music, "/music/C.mp3\r"},
                    CollectorCase{"non_ascii_folder_prefix", "ÄÖ", "ÄÖ/x - y.mp3"},
                    CollectorCase{"short_folder_text", "/", "/music/z.mp3"},
                    CollectorCase{"relative_folder", "here", "here/x.mp3"},
                    CollectorCase{"non_ascii_extension", music,
                                  "/music/x.MP\xc3\xa3"
                                  "3"}),
    test::caseName<CollectorCase>);

}  // namespace
}  // namespace melorack
