// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_entry.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace melorack {
namespace {

// Checks how one listing line becomes a song name: the folders and the .mp3 go, and a line that
// does not begin with the listed folder counts as the tail of a broken name, so earlier lines are
// put in front of it. HeldLines is the state that lasts between calls: songFromLine() adds the
// lines that are no songs and reads them when it joins. The table cases fill it by hand, while the
// last two tests make several calls on one object.
struct SongCase : test::NamedCase {
    std::vector<QString> heldBefore;  // oldest first, as the listing gave them
    QString line;
    QString folder;
    // No value means that the line is no song. An empty string is a song, from a file named only
    // ".mp3".
    std::optional<QString> song;
};

// GoogleTest finds this function by the argument's type and uses it to show the parameter in its
// messages.
void PrintTo(const SongCase& c, std::ostream* out) {
    *out << c.line.toStdString();
}

class SongFromLine : public testing::TestWithParam<SongCase> {};

TEST_P(SongFromLine, TurnsListingLineIntoEntry) {
    const SongCase& c = GetParam();
    HeldLines held;
    // The line held last is joined first. With "/music/The" and "Beatles" held, "Help.mp3" gets
    // "Beatles" in front, still does not begin with "/music", and then gets "/music/The", which
    // ends the joining.
    for (const QString& line : c.heldBefore) {
        held.hold(line);
    }
    EXPECT_EQ(songFromLine(c.line, held, c.folder), c.song);
}

const QString music = QStringLiteral("/music");

// With an empty folder the held "x" goes in front of "/music/a.mp3", but everything up to the last
// slash is cut afterwards, so only "a" is left.
INSTANTIATE_TEST_SUITE_P(
    Cases, SongFromLine,
    testing::Values(
        SongCase{"plain", {}, "/music/Artist - Title.mp3", music, QString("Artist - Title")},
        SongCase{"upper_case_extension", {}, "/music/Song.MP3", music, QString("Song")},
        SongCase{"every_mp3_removed", {}, "/music/Best.mp3.Mix.mp3", music, QString("Best.Mix")},
        SongCase{"extension_rewritten_throughout",
                 {},
                 "/music/Old.MP3 - New.MP3",
                 music,
                 QString("Old - New")},
        SongCase{"not_a_song", {}, "/music/notes.mp3x", music, std::nullopt},
        SongCase{"subfolders_dropped", {}, "/music/a/b/c - d.mp3", music, QString("c - d")},
        SongCase{"file_named_only_extension", {}, "/music/.mp3", music, QString("")},
        SongCase{"rejoined_once",
                 {"/music/Smith"},
                 "John - Hit.mp3",
                 music,
                 QString("Smith, John - Hit")},
        SongCase{"rejoined_twice",
                 {"/music/The", "Beatles"},
                 "Help.mp3",
                 music,
                 QString("The, Beatles, Help")},
        // The extension is rewritten in the song line alone, before the held
        // lines go in front: ".MP3" in a held line is text, kept as it is.
        SongCase{"extension_rewritten_before_rejoin",
                 {"/music/A.MP3 B"},
                 "C.MP3",
                 music,
                 QString("A.MP3 B, C")},
        SongCase{"starts_like_folder_never_rejoined",
                 {"/music/Smith"},
                 "/music/Hit.mp3",
                 music,
                 QString("Hit")},
        SongCase{"non_ascii_kept",
                 {},
                 "/music/Édith Piaf - Non, je ne regrette rien.mp3",
                 music,
                 QString("Édith Piaf - Non, je ne regrette rien")},
        // A line that never comes to start like the folder stops when the held
        // lines run out and is taken as it stands.
        SongCase{"empty_folder_uses_up_held_lines", {"x"}, "/music/a.mp3", QString(), QString("a")},
        SongCase{"relative_folder_against_absolute_line",
                 {},
                 "/music/a - b.mp3",
                 "music",
                 QString("a - b")}),
    test::caseName<SongCase>);

TEST(HeldLines, KeepsTheFiveMostRecentNonSongLines) {
    HeldLines held;
    for (const char* line : {"1", "2", "3", "4", "5", "6"}) {
        EXPECT_EQ(songFromLine(QString::fromLatin1(line), held, music), std::nullopt);
    }
    // Slot 0 is the newest line. After six lines, slots 0 to 4 hold "6" down to "2" and "1" has
    // dropped out; a slot beyond those gives an empty string.
    EXPECT_EQ(held.slot(0), "6");
    EXPECT_EQ(held.slot(4), "2");
    EXPECT_EQ(held.slot(5), "");
}

TEST(HeldLines, SongLineLeavesThemUnchanged) {
    HeldLines held;
    held.hold("/music/Smith");
    ASSERT_EQ(songFromLine("John - Hit.mp3", held, music), QString("Smith, John - Hit"));
    // The second song gets the same "Smith" in front, so joining does not use up a held line.
    // "John - Hit.mp3" was a song and is not held, or it would appear in this name too.
    EXPECT_EQ(songFromLine("Jane - Hit.mp3", held, music), QString("Smith, Jane - Hit"));
}

}  // namespace
}  // namespace melorack
