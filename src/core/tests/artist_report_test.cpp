// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artist_report.h"

#include "test_folders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace melorack {
namespace {

using test::readFile;
using test::TestFolders;
using test::writeFile;

// One list page path and the artist page path expected for it.
struct PathCase {
    QString listFile;
    QString artistPage;
};

// GoogleTest finds this by argument-dependent lookup and uses it to show the parameter, which it
// would otherwise print as raw bytes.
void PrintTo(const PathCase& pathCase, std::ostream* out) {
    *out << '"' << pathCase.listFile.toStdString() << '"';
}

class ArtistReportPath : public testing::TestWithParam<PathCase> {};

// The artist page always lies beside the song list page: a page ending in
// ".html" in any case loses it, any other page's name keeps all it has.
TEST_P(ArtistReportPath, LiesBesideTheSongListPage) {
    EXPECT_EQ(artistReportPath(GetParam().listFile), GetParam().artistPage);
}

// Covers both kinds of slash, a name that is nothing but the ending, and near misses such as
// ".htm" and ".html.bak". "../ab" and the empty path are shorter than the five characters of
// ".html", and "abcde" is exactly as long without being it.
INSTANTIATE_TEST_SUITE_P(
    Cases, ArtistReportPath,
    testing::Values(PathCase{"c:\\mp3s.html", "c:\\mp3s_artists.html"},
                    PathCase{"/home/ann/mp3s.html", "/home/ann/mp3s_artists.html"},
                    PathCase{"/home/ann/Songs.HTML", "/home/ann/Songs_artists.html"},
                    PathCase{"/home/ann/songs.Html", "/home/ann/songs_artists.html"},
                    PathCase{"/home/ann/.html", "/home/ann/_artists.html"},
                    PathCase{"c:\\list.htm", "c:\\list.htm_artists.html"},
                    PathCase{"/home/ann/lists/list", "/home/ann/lists/list_artists.html"},
                    PathCase{"../ab", "../ab_artists.html"},
                    PathCase{"/home/ann/songs.html.bak", "/home/ann/songs.html.bak_artists.html"},
                    PathCase{"abcde", "abcde_artists.html"}, PathCase{"", "_artists.html"}));

class ArtistReport : public testing::Test {
protected:
    // The two paths must stay a pair under the naming rule tested above, since the tests pass in
    // the first and read the second.
    QString listFile() const { return folders.path("mp3s.html"); }
    QString page() const { return folders.path("mp3s_artists.html"); }

    TestFolders folders;
};

TEST_F(ArtistReport, HasTheExactLayoutAndReplacesAnOldPage) {
    // The old page is far longer than the new one, so any tail left by writing over it in place
    // would fail the comparison below.
    writeFile(page(), QByteArray(10000, 'x'));
    // Only the last parentheses hold the count: "Prince (Live) (2)" must give the name "Prince
    // (Live)" and the number 2. The last entry has an empty name.
    const QStringList artists{"Beatles (12)", "Prince (Live) (2)", "Tom & Jerry <Live> (40000)",
                              " (3)"};
    // An empty result means success; without it there is no page worth comparing, hence the
    // assertion that ends the test.
    ASSERT_EQ(writeArtistReport(artists, listFile(), "Ann & <Bo>", ownFiles()), "");
    // The 4 in the heading is the number of entries, not the sum of their songs. Names and the
    // user's name are escaped, and every line ends in CR LF.
    EXPECT_EQ(readFile(page()),
              "<html><head><title>\r\n"
              "Ann &amp; &lt;Bo&gt;'s MP3 Artist List\r\n"
              "</title></head><body>\r\n"
              "<table><tr><td>\r\n"
              " 4  Artists\r\n"
              "</td><td align=right>\r\n"
              "# of Songs\r\n"
              "</td></tr><tr><td colspan=2><hr></td></tr>\r\n"
              "<tr><td>Beatles</td><td align=right>12</td></tr>\r\n"
              "<tr><td>Prince (Live)</td><td align=right>2</td></tr>\r\n"
              "<tr><td>Tom &amp; Jerry &lt;Live&gt;</td><td align=right>40000</td></tr>\r\n"
              "<tr><td></td><td align=right>3</td></tr>\r\n"
              "</table></body></html>\r\n");
}

TEST_F(ArtistReport, WithNoArtistsHasNoRows) {
    // An empty list is no error: the page is still written, with its heading, a count of 0 and the
    // closing tags.
    ASSERT_EQ(writeArtistReport({}, listFile(), "Ann", ownFiles()), "");
    EXPECT_EQ(readFile(page()),
              "<html><head><title>\r\n"
              "Ann's MP3 Artist List\r\n"
              "</title></head><body>\r\n"
              "<table><tr><td>\r\n"
              " 0  Artists\r\n"
              "</td><td align=right>\r\n"
              "# of Songs\r\n"
              "</td></tr><tr><td colspan=2><hr></td></tr>\r\n"
              "</table></body></html>\r\n");
}

TEST_F(ArtistReport, ThatCannotBeWrittenNamesTheFileAndTheReason) {
    const QString missingFolderList = folders.path("missing/mp3s.html");
    const QString error = writeArtistReport({"A (1)"}, missingFolderList, "Ann", ownFiles());
    // The message must name the artist page, which could not be written, and not the list page
    // whose path was passed in.
    EXPECT_TRUE(error.contains(folders.path("missing/mp3s_artists.html"))) << error.toStdString();
    EXPECT_TRUE(error.contains("No such file or directory")) << error.toStdString();
    // A failed report must not create the folder it missed.
    EXPECT_FALSE(QFile::exists(folders.path("missing")));
}

}  // namespace
}  // namespace melorack
