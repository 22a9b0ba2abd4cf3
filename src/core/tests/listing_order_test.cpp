// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "list_run.h"

#include "run_listing.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace melorack {
namespace {

using test::readFile;
using test::TestFolders;
using test::writeFile;

// Runs a list creation over `folder` with its files in `folders`: the run's
// error, empty when it succeeded.
QString runOver(const TestFolders& folders, const QString& folder, const QString& listingPath) {
    // The braces fill the listing, page and body paths in that order. Only the listing path
    // varies, so a test can make that one file unwritable and leave the others usable.
    return test::runListing({listingPath, folders.path("mp3s.html"), folders.path("mp3s_tmp.html")},
                            folder)
        .error;
}

// The listing file a run over `folder` writes.
QByteArray listFolder(const TestFolders& folders, const QString& folder) {
    // An error is reported without ending the helper, so the file is read even after a failed run
    // and the caller still compares its bytes.
    const QString listingPath = folders.path("mp3s.txt");
    EXPECT_EQ(runOver(folders, folder, listingPath), "");
    return readFile(listingPath);
}

// A folder's own songs come before its subfolders, and sub/deeper is finished before Sub2 begins.
// "_x" comes last because '_' (0x5F) sorts after 'S' (0x53) but before 's' (0x73), so names must
// compare as if in upper case.
TEST(Listing, OwnFilesFirstThenSubfoldersDepthFirstInCaseInsensitiveOrder) {
    TestFolders folders;
    const QString music = folders.path("music");
    // The names are given out of order. "album.mp3" is a folder, so it must be entered and not
    // listed as a song, while notes.txt and cover.jpg must not appear.
    for (const char* file :
         {"b.mp3", "A.MP3", "c.Mp3", "notes.txt", "cover.jpg", "sub/z.mp3", "Sub2/y.mp3",
          "sub/deeper/x.mp3", "sub/a.mp3", ".hidden/h.mp3", "album.mp3/inside.mp3", "_x/u.mp3"}) {
        writeFile(music + '/' + file);
    }
    EXPECT_EQ(listFolder(folders, music),
              (music + "/A.MP3\r\n" + music + "/b.mp3\r\n" + music + "/c.Mp3\r\n" +  //
               music + "/.hidden/h.mp3\r\n" +                                        //
               music + "/album.mp3/inside.mp3\r\n" +                                 //
               music + "/sub/a.mp3\r\n" + music + "/sub/z.mp3\r\n" +                 //
               music + "/sub/deeper/x.mp3\r\n" +                                     //
               music + "/Sub2/y.mp3\r\n" +                                           //
               music + "/_x/u.mp3\r\n")
                  .toUtf8());
}

// A relative folder stays relative in the listing: the line is "music/a.mp3", with no absolute
// path put before it.
TEST(Listing, LinesBeginWithTheFolderAsGiven) {
    TestFolders folders;
    writeFile(folders.work() + "/music/a.mp3");
    EXPECT_EQ(listFolder(folders, "music"), "music/a.mp3\r\n");
}

TEST(Listing, MissingFolderIsAnErrorThatKeepsTheListing) {
    TestFolders folders;
    writeFile(folders.path("mp3s.txt"), "old\r\n");
    // The message is a headline with the folder below it, then a blank line and the system's
    // reason.
    EXPECT_EQ(runOver(folders, folders.path("nothing here"), folders.path("mp3s.txt")),
              "Could not list the folder\n" + folders.path("nothing here") +
                  "\n\nNo such file or directory");
    EXPECT_EQ(readFile(folders.path("mp3s.txt")), "old\r\n");
}

// Finding no songs counts as success, so the old listing gives way to an empty one, unlike after a
// missing folder.
TEST(Listing, FolderWithoutSongsListsNothing) {
    TestFolders folders;
    writeFile(folders.path("empty/notes.txt"));
    writeFile(folders.path("mp3s.txt"), "old\r\n");
    EXPECT_EQ(listFolder(folders, folders.path("empty")), "");
}

// The folder to list exists, so the error has to come from the listing path, whose parent folder
// was not made.
TEST(Listing, UnwritableListingFileIsAnError) {
    TestFolders folders;
    EXPECT_NE(runOver(folders, folders.root(), folders.path("missing/mp3s.txt")), "");
}

}  // namespace
}  // namespace melorack
