// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A folder that cannot be listed fails the run before any file is touched:
// its page of no songs would take the place of the user's page.
#include "list_run.h"

#include "case_name.h"
#include "file_faults.h"
#include "print_text.h"
#include "run_listing.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace melorack {
namespace {

using test::readFile;
using test::TestFolders;
using test::writeFile;

// A run over `folder` in `folders`, with the file system table `fstab`.
struct FolderRun {
    // Puts a listing and a page of known text in place first, so that a run that replaces or
    // removes either one shows. The TestFolders object is kept by reference and must outlive this
    // one.
    FolderRun(const TestFolders& testFolders, const QString& fstab)
        : folders(testFolders),
          files{folders.path("mp3s.txt"), folders.path("mp3s.html"), folders.path("mp3s_tmp.html"),
                fstab} {
        writeFile(files.listingPath, "the previous listing\r\n");
        writeFile(files.listFile, "the previous page\r\n");
        before = test::entriesOf(folders.root());
    }

    // A default stop token has no source behind it, so a stop can never be asked of this run; when
    // it ends early, that is by its own error.
    SongListResult over(const QString& folder) {
        RunProgress progress;
        return runSongList(files, folder, "Ann", progress, std::stop_token());
    }

    // The run touched no file: the listing and the page as they were, no body
    // file, nothing new.
    void expectUntouched() const {
        EXPECT_EQ(readFile(files.listingPath), "the previous listing\r\n");
        EXPECT_EQ(readFile(files.listFile), "the previous page\r\n");
        EXPECT_FALSE(QFile::exists(files.bodyPath));
        EXPECT_EQ(test::entriesOf(folders.root()), before);
    }

    // Must stay declared before files: members are set up in the order of declaration, and files
    // gets its paths through this reference.
    const TestFolders& folders;
    SongListFiles files;
    // The entries of the root before the run. A test that makes more files after the constructor
    // has to take this again, or its own files count as the run's.
    QStringList before;
};

// Both members are functions because the paths are known only once the test has its temporary
// root. folder runs before the list run and may make files; message runs after it, with the same
// text typed.
struct UnlistableCase : test::NamedCase {
    // Makes what the box names; gives the text typed.
    std::function<QString(const TestFolders&)> folder;
    // The message, from the folder typed.
    std::function<QString(const TestFolders&, const QString& typed)> message;
};

// The reason stands apart from the folder by an empty line: "Could not list the folder", the path,
// nothing, then for example "Permission denied".
QString couldNotList(const QString& folder, const QString& reason) {
    return "Could not list the folder\n" + folder + "\n\n" + reason;
}

// The lambda keeps only the pointer, so reason must outlive the case, as a string literal does.
// The folder passes through workingFolder, because the message names the folder in that form and
// not always as typed.
auto because(const char* reason) {
    return [reason](const TestFolders&, const QString& typed) {
        return couldNotList(workingFolder(typed), reason);
    };
}

// A mount point of the test's file system table, named with a space as the
// table writes it.
QString mountPoint(const TestFolders& folders) {
    return folders.path("my nas");
}

QString fstabOf(const TestFolders& folders) {
    const QString fstab = folders.path("fstab");
    // Fields of the table are split at blanks, so the space in "my nas" is written as \040, its
    // octal code; the doubled backslash is only C++ spelling. The comment, the root and the swap
    // row stand around it as rows that must not be taken for the unmounted one.
    writeFile(fstab,
              "# the test's own table\n"
              "UUID=1234 / ext4 defaults 0 1\n"
              "none none swap sw 0 0\n"
              "tmpfs " +
                  QFile::encodeName(folders.root()) + "/my\\040nas tmpfs noauto 0 0\n");
    return fstab;
}

// Names the mount point itself, whatever was typed, so a folder below it and a link to it get the
// same reason.
QString notMountedReason(const TestFolders& folders) {
    return "Not mounted: " + mountPoint(folders) +
           " is a mount point of the file system table, with nothing mounted on it";
}

class UnlistableFolder : public testing::TestWithParam<UnlistableCase> {};

TEST_P(UnlistableFolder, FailsTheRunAndTouchesNoFile) {
    TestFolders folders;
    // The mount point is there as an empty folder that can be listed without any error; only the
    // file system table tells that something should be mounted on it.
    QDir().mkpath(mountPoint(folders));
    FolderRun run(folders, fstabOf(folders));
    const QString typed = GetParam().folder(folders);
    // Taken again after the case's own function, which may just have made song.mp3 or "nas link";
    // the constructor's snapshot lacks them.
    run.before = test::entriesOf(folders.root());

    const SongListResult result = run.over(typed);

    EXPECT_EQ(result.error, GetParam().message(folders, typed));
    EXPECT_FALSE(result.stopped);
    EXPECT_EQ(result.songs.size(), 0);
    run.expectUntouched();
}

// The first cases fail with the system's own reasons, the last three by the file system table. A
// name of 300 characters is over the 255 bytes Linux file systems commonly allow. "ab/" repeated
// 1500 times makes 4500 characters, over the 4096 of a path, though each name in it is short.
INSTANTIATE_TEST_SUITE_P(
    Folders, UnlistableFolder,
    testing::Values(
        UnlistableCase{"Missing", [](const TestFolders& f) { return f.path("gone"); },
                       because("No such file or directory")},
        UnlistableCase{"MissingWithSeparator", [](const TestFolders& f) { return f.path("gone/"); },
                       because("No such file or directory")},
        UnlistableCase{"AFile",
                       [](const TestFolders& f) {
                           writeFile(f.path("song.mp3"));
                           return f.path("song.mp3");
                       },
                       because("Not a directory")},
        UnlistableCase{"NameTooLong",
                       [](const TestFolders& f) { return f.path(QString(300, 'x')); },
                       because("File name too long")},
        UnlistableCase{"PathTooLong",
                       [](const TestFolders& f) { return f.path(QString("ab/").repeated(1500)); },
                       because("File name too long")},
        UnlistableCase{"EmptyBox", [](const TestFolders&) { return QString(); },
                       [](const TestFolders&, const QString&) {
                           // With nothing typed there is no folder to name, so the message names
                           // the box instead and does not come from couldNotList.
                           return QString(
                               "Could not list the folder in Create List From\n\nThe "
                               "box is empty.");
                       }},
        UnlistableCase{"UnmountedMountPoint", mountPoint,
                       [](const TestFolders& f, const QString&) {
                           return couldNotList(mountPoint(f), notMountedReason(f));
                       }},
        UnlistableCase{"BelowAnUnmountedMountPoint",
                       [](const TestFolders& f) { return mountPoint(f) + "/Music"; },
                       [](const TestFolders& f, const QString&) {
                           // Music is never made, yet the reason is not "No such file or
                           // directory": the unmounted folder above it explains more and comes
                           // first.
                           return couldNotList(mountPoint(f) + "/Music", notMountedReason(f));
                       }},
        UnlistableCase{"LinkToAnUnmountedMountPoint",
                       [](const TestFolders& f) {
                           test::makeLink(mountPoint(f), f.path("nas link"));
                           return f.path("nas link");
                       },
                       [](const TestFolders& f, const QString&) {
                           // The folder is named by the link as typed, the reason by the mount
                           // point it leads to, so the link has to be followed before the table is
                           // searched.
                           return couldNotList(f.path("nas link"), notMountedReason(f));
                       }}),
    test::caseName<UnlistableCase>);

// The top folder that its user may not read, made by that user: root may read
// every folder.
TEST(UnlistableFolder, UnreadableTopFolderFailsTheRun) {
    // The checks inside come back as one string, since a failed expectation in another process
    // would not count in this one.
    const std::optional<QString> outcome = test::runAsOtherUser([] {
        TestFolders folders;
        FolderRun run(folders, fstabOf(folders));
        const QString locked = folders.path("locked");
        writeFile(locked + "/a.mp3");
        // Only after a.mp3 is written: with mode 0 its owner can no longer make or list anything
        // in the folder.
        chmod(QFile::encodeName(locked).constData(), 0);
        run.before = test::entriesOf(folders.root());
        QString error = run.over(locked).error;
        const bool untouched = readFile(run.files.listingPath) == "the previous listing\r\n" &&
                               readFile(run.files.listFile) == "the previous page\r\n" &&
                               test::entriesOf(folders.root()) == run.before;
        // Gives the access back before the folders go out of scope, as a user other than root
        // cannot empty a folder of mode 0.
        chmod(QFile::encodeName(locked).constData(), 0755);
        // The temporary root is known only in there, so it is replaced by ROOT for the comparison
        // outside. A touched file adds a line, which makes that comparison fail.
        return error.replace(folders.root(), "ROOT") + (untouched ? "" : "\nfiles were touched");
    });
    if (!outcome) {
        GTEST_SKIP() << "cannot run a process as a user other than root here: the unreadable "
                        "folder check is skipped";
    }
    EXPECT_EQ(*outcome, couldNotList("ROOT/locked", "Permission denied"));
}

// Once something is mounted on the mount point, it is listed like any folder;
// a mount point with nothing on it below the listed folder is named.
TEST(UnlistableFolder, MountPointListsWhatIsMountedOnIt) {
    TestFolders folders;
    FolderRun run(folders, fstabOf(folders));
    writeFile(folders.path("library/a.mp3"));
    QDir().mkpath(folders.path("library/nas"));
    const QString fstab = folders.path("library.fstab");
    // The row says nfs, but the tmpfs mounted there later satisfies it: what counts is that
    // something is mounted on the folder, not its type.
    writeFile(fstab, "server:/music " + QFile::encodeName(folders.path("library/nas")) +
                         " nfs defaults 0 0\n");
    run.files.fstabPath = fstab;

    // Unlike an unmounted top folder, one below the listed folder does not fail the run; it is
    // counted as unread, with its path and reason.
    SongListResult result = run.over(folders.path("library"));
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.unread.count, 1);
    EXPECT_EQ(result.unread.firstPath, folders.path("library/nas"));
    EXPECT_EQ(result.unread.firstReason, "Not mounted");

    const test::SmallTmpfs mounted(folders.path("library/nas"));
    if (!mounted.isMounted()) {
        GTEST_SKIP() << test::tmpfsSkipMessage;
    }
    // Written after the mount, so that the song lies on the mounted file system. Written before,
    // it would be hidden beneath it.
    writeFile(folders.path("library/nas/b.mp3"));
    result = run.over(folders.path("library"));
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.unread.count, 0);
    EXPECT_EQ(readFile(run.files.listingPath),
              QFile::encodeName(folders.path("library/a.mp3") + "\r\n" +
                                folders.path("library/nas/b.mp3") + "\r\n"));

    // Back to the first table, where the listed folder itself is the mount point. A mount has
    // already worked in this test, so a failure here is an error and no reason to skip.
    run.files.fstabPath = fstabOf(folders);
    const test::SmallTmpfs nas(mountPoint(folders));
    ASSERT_TRUE(nas.isMounted());
    writeFile(mountPoint(folders) + "/c.mp3");
    result = run.over(mountPoint(folders));
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(readFile(run.files.listingPath),
              QFile::encodeName(mountPoint(folders) + "/c.mp3\r\n"));
}

}  // namespace
}  // namespace melorack
