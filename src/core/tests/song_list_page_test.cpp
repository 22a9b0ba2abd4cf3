// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "list_run.h"

#include "test_folders.h"

#include <QFile>

#include <gtest/gtest.h>

namespace melorack {
namespace {

using test::readFile;
using test::TestFolders;
using test::writeFile;

// Runs writeSongList() on small listings and checks the page's bytes together with the songs or
// the error it returns. The fixture keeps the listing and the page in temporary folders, and
// write() prepares both for a run that should succeed. The failure tests set up their files
// themselves, so that one path can point into a folder that does not exist.
class SongListPage : public testing::Test {
protected:
    // Built anew on each call, so a test can change a path in its own copy. The body file's name
    // is relative and so lies in the process's current folder, where the tests look for leftovers.
    SongListFiles files() const {
        return {folders.path("mp3s.txt"), folders.path("out/mp3s.html"), "mp3s_tmp.html"};
    }
    SongListResult write(const QByteArray& listing, const QString& owner = "Ann") {
        writeFile(files().listingPath, listing);
        // writeSongList() fails when the page's folder is missing, so the folder must be there
        // before the call.
        writeFile(files().listFile + ".keep");  // makes the folder
        return writeSongList(files(), "/music", owner);
    }

    TestFolders folders;
};

TEST_F(SongListPage, HasTheExactLayout) {
    // The lines mix "\r\n" and "\n" endings and both cases of the extension. The .txt line is no
    // song, so three lines give a count of 2.
    const SongListResult result =
        write("/music/A - x.mp3\r\n/music/notes.txt\r\n/music/sub/B - y.MP3\n");
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.songs.toStringList(), QStringList({"A - x", "B - y"}));
    EXPECT_EQ(readFile(files().listFile),
              "<html>\r\n"
              "\r\n"
              "<head>\r\n"
              "  <title>\r\n"
              "    Ann's MP3 List\r\n"
              "  </title>\r\n"
              "</head>\r\n"
              "\r\n"
              "<body>\r\n"
              "\r\n"
              "Ann's MP3 List<br>\r\n"
              " 2  total songs<br>\r\n"
              "<br>\r\n"
              "A - x<br>\r\n"
              "B - y<br>\r\n"
              "</body></html>\r\n");
    EXPECT_FALSE(QFile::exists("mp3s_tmp.html"));
}

TEST_F(SongListPage, WithNoSongsSaysSo) {
    ASSERT_EQ(write("").error, "");
    EXPECT_TRUE(
        readFile(files().listFile).endsWith(" 0  total songs<br>\r\n<br>\r\n</body></html>\r\n"));
}

TEST_F(SongListPage, EscapesNamesSoThePageShowsThemAsTheyAre) {
    ASSERT_EQ(write("/music/Tom & Jerry - <Hi>.mp3\r\n", "<Ann & Bob>").error, "");
    const QByteArray page = readFile(files().listFile);
    // The owner appears twice, in the indented title and at the start of the body, and must be
    // escaped in both places.
    EXPECT_TRUE(page.contains("    &lt;Ann &amp; Bob&gt;'s MP3 List\r\n"));
    EXPECT_TRUE(page.contains("\r\n&lt;Ann &amp; Bob&gt;'s MP3 List<br>\r\n"));
    EXPECT_TRUE(page.contains("\r\nTom &amp; Jerry - &lt;Hi&gt;<br>\r\n"));
}

// A listing line in double quotes stands for a path with a line break: its
// song is the one the run that wrote the listing made of the path.
TEST_F(SongListPage, TakesAQuotedLineAsThePathWithItsLineBreaks) {
    // The listing itself holds a backslash and a letter, not a real break. Once undone, "\n"
    // splits the name as a broken line does and gives "Line, Break", while "\r" stays inside the
    // name. The last line has quotes too but does not begin with one, so it is taken as it stands.
    const SongListResult result = write(
        "\"/music/Ann - Line\\nBreak.mp3\"\r\n"
        "\"/music/Bob - Carriage\\rReturn.mp3\"\r\n"
        "\"/music/\\\"Cy\\\" \\\\ - Quoted.mp3\"\r\n"
        "/music/\"Dee\" - Plain.mp3\r\n");
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.songs.toStringList(),
              QStringList({"Ann - Line, Break", "Bob - Carriage\rReturn", "\"Cy\" \\ - Quoted",
                           "\"Dee\" - Plain"}));
}

TEST_F(SongListPage, CountsBeyondSixteenBits) {
    QByteArray listing;
    // 40000 is above 32767, so a count kept in a signed 16-bit number would come out as -25536.
    for (int i = 0; i < 40000; ++i) {
        listing += "/music/A - " + QByteArray::number(i) + ".mp3\r\n";
    }
    const SongListResult result = write(listing);
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.songs.size(), 40000);
    EXPECT_TRUE(readFile(files().listFile).contains("\r\n 40000  total songs<br>\r\n"));
}

TEST_F(SongListPage, FailureNamesTheFileAndKeepsThePreviousPage) {
    // An earlier page is put in place so the test can show that a run failing at the body file
    // does not replace it.
    writeFile(files().listFile, "previous");
    writeFile(files().listingPath, "/music/A - x.mp3\r\n");
    SongListFiles unwritable = files();
    unwritable.bodyPath = folders.path("missing/mp3s_tmp.html");
    const SongListResult result = writeSongList(unwritable, "/music", "Ann");
    EXPECT_TRUE(result.error.contains(unwritable.bodyPath)) << result.error.toStdString();
    // The system's own reason must come through as well as the path; nothing here creates the
    // folder "missing".
    EXPECT_TRUE(result.error.contains("No such file or directory")) << result.error.toStdString();
    EXPECT_EQ(readFile(files().listFile), "previous");
}

TEST_F(SongListPage, ReportInMissingFolderFails) {
    writeFile(files().listingPath, "/music/A - x.mp3\r\n");
    SongListFiles unwritable = files();
    unwritable.listFile = folders.path("missing/mp3s.html");
    const SongListResult result = writeSongList(unwritable, "/music", "Ann");
    EXPECT_TRUE(result.error.contains(unwritable.listFile)) << result.error.toStdString();
    EXPECT_FALSE(QFile::exists(unwritable.listFile));
    // The body file's path is usable in this test and only the page's is not, so no body file may
    // be left behind after the failure.
    EXPECT_FALSE(QFile::exists("mp3s_tmp.html"));
}

TEST(WorkingFolder, DropsOneTrailingSeparator) {
    // Just one separator goes: the root becomes an empty string, and "//" still keeps one slash.
    EXPECT_EQ(workingFolder("/"), "");
    EXPECT_EQ(workingFolder("/music/"), "/music");
    EXPECT_EQ(workingFolder("//"), "/");
    EXPECT_EQ(workingFolder("music"), "music");
}

}  // namespace
}  // namespace melorack
