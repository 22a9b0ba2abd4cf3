// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tagged_song.h"

#include "case_name.h"

#include <gtest/gtest.h>

namespace melorack {
namespace {

// Checks how nameSong makes a song's list entry and its artist out of the tags, the file name and
// the folders above the file. A table of rows feeds one parameterised test: each row gives the
// three inputs, fileEntry, path and tags, and then the two texts expected back. Rows are filled by
// position, with the NamedCase base first in its own braces, so a change in the order of the
// fields must be made in each row too. The row's name also goes through caseName to name the test.
struct NamingCase : test::NamedCase {
    // The file's name without folder and extension, as in "01 - x" for 01 - x.mp3; path must name
    // the same file, for the folders are taken from it.
    QString fileEntry;
    QByteArray path;
    SongTags tags;
    QString entry;
    QString artist;
};

class SongNaming : public testing::TestWithParam<NamingCase> {};

// Each row is named with /music as the listed folder, so the paths in the table lie below it. That
// folder can itself become the artist: /music/04 - Song.mp3 gives "music - Song".
TEST_P(SongNaming, TakesTheTagsAndTheFileNameForWhatTheyLack) {
    const NamingCase& c = GetParam();
    const NamedSong named = nameSong(c.fileEntry, c.path, "/music", c.tags);
    EXPECT_EQ(named.entry, c.entry);
    EXPECT_EQ(named.artist, c.artist);
}

// An empty artist or title means that the tag is lacking: with "" and "New", the file "Bo - old"
// becomes "Bo - New". The fields after the title stay empty or zero, as no row here depends on
// them.
SongTags artistAndTitle(const QString& artist, const QString& title) {
    return {artist, title, QString(), 0, 0};
}

// An artist tag is taken whole, commas and dashes included, while an artist read from the file
// name ends at the comma: "Smith, John - Hit" gives Smith. Digits alone before the dash are a
// track number, so the artist comes from the folders: Faith No More/Angel Dust/01 - Epic takes the
// album's parent, and Bo/03 - Song takes its one folder. "1a" is not all digits and stays the
// artist.
INSTANTIATE_TEST_SUITE_P(
    Cases, SongNaming,
    testing::Values(NamingCase{{"BothTags"},
                               "01 - x",
                               "/music/A/B/01 - x.mp3",
                               artistAndTitle("Ann", "Hello"),
                               "Ann - Hello",
                               "Ann"},
                    NamingCase{{"ArtistWithCommaAndDash"},
                               "x",
                               "/music/x.mp3",
                               artistAndTitle("Crosby, Stills - Nash", "Wooden"),
                               "Crosby, Stills - Nash - Wooden",
                               "Crosby, Stills - Nash"},
                    NamingCase{{"NoTagsKeepsTheFileName"},
                               "Smith, John - Hit",
                               "/music/Smith, John - Hit.mp3",
                               {},
                               "Smith, John - Hit",
                               "Smith"},
                    NamingCase{{"NoTagsNoDash"}, "Song", "/music/Song.mp3", {}, "Song", "Song"},
                    NamingCase{{"TitleOnly"},
                               "Bo - old",
                               "/music/Bo - old.mp3",
                               artistAndTitle("", "New"),
                               "Bo - New",
                               "Bo"},
                    NamingCase{{"ArtistOnly"},
                               "Bo - old",
                               "/music/Bo - old.mp3",
                               artistAndTitle("Cy", ""),
                               "Cy - old",
                               "Cy"},
                    NamingCase{{"ArtistOnlyNoDash"},
                               "Plain",
                               "/music/Plain.mp3",
                               artistAndTitle("Cy", ""),
                               "Cy - Plain",
                               "Cy"},
                    NamingCase{{"TrackNumberTakesTheAlbumsParent"},
                               "01 - Epic",
                               "/music/Faith No More/Angel Dust/01 - Epic.mp3",
                               {},
                               "Faith No More - Epic",
                               "Faith No More"},
                    NamingCase{{"TrackNumberDeeper"},
                               "2 - Epic",
                               "/music/Rock/Ann/Live/2 - Epic.mp3",
                               {},
                               "Ann - Epic",
                               "Ann"},
                    NamingCase{{"TrackNumberWithTitleTag"},
                               "10 - x",
                               "/music/Ann/Live/10 - x.mp3",
                               artistAndTitle("", "Real"),
                               "Ann - Real",
                               "Ann"},
                    NamingCase{{"TrackNumberInOneFolderTakesIt"},
                               "03 - Song",
                               "/music/Bo/03 - Song.mp3",
                               {},
                               "Bo - Song",
                               "Bo"},
                    NamingCase{{"TrackNumberInTheListedFolder"},
                               "04 - Song",
                               "/music/04 - Song.mp3",
                               {},
                               "music - Song",
                               "music"},
                    NamingCase{{"NotOnlyDigitsIsNoTrackNumber"},
                               "1a - Song",
                               "/music/A/B/1a - Song.mp3",
                               {},
                               "1a - Song",
                               "1a"},
                    NamingCase{{"TrackNumberWithArtistTag"},
                               "01 - x",
                               "/music/A/B/01 - x.mp3",
                               artistAndTitle("Tagged", ""),
                               "Tagged - x",
                               "Tagged"}),
    test::caseName<NamingCase>);

}  // namespace
}  // namespace melorack
