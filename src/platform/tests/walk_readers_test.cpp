// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The walk gives the same listing, byte for byte and in the same order, and
// the same report, however many readers work ahead of the writer, and whether
// its folders come from memory or from the disk.
#include "walk_trees.h"

#include "case_name.h"
#include "failing_fs.h"
#include "file_faults.h"
#include "print_text.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <algorithm>
#include <functional>
#include <ostream>
#include <string>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <linux/magic.h>
#include <sys/mount.h>
#include <sys/vfs.h>
#include <unistd.h>

namespace melorack::test {
namespace {

// A tree to walk, made below `top`, and what its walk is to give.
struct Tree {
    QByteArray listing;  // one path a line
    qint64 unreadFolders = 0;
    QByteArray firstUnread;  // empty when none
    QString firstReason;
    qint64 unlistedLinks = 0;
    QByteArray firstUnlistedLink;  // empty when none
};

struct ReadersCase : NamedCase {
    std::function<Tree(const QString& top, const QString& elsewhere)> make;
};

QByteArray lines(const QString& top, const QStringList& relativePaths) {
    QByteArray listing;
    for (const QString& path : relativePaths) {
        listing += QFile::encodeName(top + '/' + path) + '\n';
    }
    return listing;
}

Tree plainTree(const QString& top, const QString&) {
    for (const char* file : {"b.mp3", "A.MP3", "notes.txt", "sub/z.mp3", "sub/deeper/x.mp3",
                             "sub/a.mp3", "Sub2/y.mp3", ".hidden/h.mp3", "album.mp3/in.mp3"}) {
        writeFile(top + '/' + file);
    }
    QStringList expected{"A.MP3",     "b.mp3",     ".hidden/h.mp3",    "album.mp3/in.mp3",
                         "sub/a.mp3", "sub/z.mp3", "sub/deeper/x.mp3", "Sub2/y.mp3"};
    return {lines(top, expected), 0, {}, {}, 0, {}};
}

// Many folders, so that several readers get some of them each.
Tree wideTree(const QString& top, const QString&) {
    makeSongTree(top, 300, 12);
    QStringList expected;
    for (int artist = 0; artist < 300; ++artist) {
        // "Song 10" and "Song 11" sort before "Song 2".
        for (const int song : {0, 1, 10, 11, 2, 3, 4, 5, 6, 7, 8, 9}) {
            expected.append(
                QString("Artist %1/Song %2.mp3").arg(artist, 5, 10, QChar('0')).arg(song));
        }
    }
    return {lines(top, expected), 0, {}, {}, 0, {}};
}

Tree deepTree(const QString& top, const QString&) {
    QStringList expected;
    QString relative;
    for (int level = 0; level < 300; ++level) {
        relative += QString("level %1/").arg(level);
        writeFile(top + '/' + relative + "song.mp3");
        expected.append(relative + "song.mp3");
    }
    return {lines(top, expected), 0, {}, {}, 0, {}};
}

// Links to folders are followed; a folder reached by several paths is listed
// once, at the first of them. A link that leads nowhere is named only when it
// bears a song's name.
Tree linkedTree(const QString& top, const QString& elsewhere) {
    writeFile(top + "/f.mp3");
    writeFile(top + "/A/a.mp3");
    writeFile(elsewhere + "/e.mp3");
    writeFile(elsewhere + "/inner/i.mp3");
    makeLink(top + "/A/a.mp3", top + "/file link.mp3");
    makeLink(elsewhere, top + "/B link");
    makeLink(elsewhere, top + "/C link");  // a second link to the same folder
    makeLink("L2", top + "/L1");           // a ladder of links to A
    makeLink("A", top + "/L2");
    makeLink(".", top + "/Loop");                  // the folder itself
    makeLink(top, top + "/A/Up");                  // back to the top
    makeLink("../B link", top + "/A/Across");      // a link to a link to elsewhere
    makeLink(top + "/nowhere/NAS", top + "/NAS");  // leads nowhere: no folder
    makeLink(top + "/nowhere/cover.jpg", top + "/cover.jpg");
    makeLink("Self", top + "/Self");                         // round to itself
    makeLink(top + "/nowhere/gone.mp3", top + "/gone.mp3");  // a song that cannot be listed
    makeLink(top + "/A/a.mp3/x", top + "/through a file.mp3");
    makeFifo(top + "/pipe");
    makeLink(top + "/pipe", top + "/pipe link");  // neither file nor folder: skipped
    // A's own link to elsewhere comes before "B link" in the listing.
    return {
        lines(top, {"f.mp3", "file link.mp3", "A/a.mp3", "A/Across/e.mp3", "A/Across/inner/i.mp3"}),
        0,
        {},
        {},
        2,
        QFile::encodeName(top + "/gone.mp3")};
}

// The first link in the listing gets the folder, even where a worker happens
// to enter the folder by a later path first.
Tree manyLinksToOneFolder(const QString& top, const QString& elsewhere) {
    makeSongTree(elsewhere, 20, 5);
    for (int link = 0; link < 40; ++link) {
        makeLink(elsewhere, top + QString("/link %1").arg(link, 2, 10, QChar('0')));
    }
    QStringList expected;
    for (int artist = 0; artist < 20; ++artist) {
        for (int song = 0; song < 5; ++song) {
            expected.append(
                QString("link 00/Artist %1/Song %2.mp3").arg(artist, 5, 10, QChar('0')).arg(song));
        }
    }
    return {lines(top, expected), 0, {}, {}, 0, {}};
}

void expectWalked(const Walked& walked, const Tree& expected) {
    EXPECT_EQ(walked.listing.toStdString(), expected.listing.toStdString());
    EXPECT_EQ(walked.found, expected.listing.count('\n'));
    EXPECT_TRUE(walked.report.listedWhole());
    EXPECT_EQ(walked.report.unreadFolders, expected.unreadFolders);
    if (expected.unreadFolders > 0) {
        ASSERT_TRUE(walked.report.firstUnread);
        EXPECT_EQ(walked.report.firstUnread->path, expected.firstUnread);
        EXPECT_EQ(walked.report.firstUnread->reason, expected.firstReason);
    } else {
        EXPECT_FALSE(walked.report.firstUnread);
    }
    EXPECT_EQ(walked.report.unlistedLinks, expected.unlistedLinks);
    if (expected.unlistedLinks > 0) {
        ASSERT_TRUE(walked.report.firstUnlistedLink);
        EXPECT_EQ(walked.report.firstUnlistedLink->path, expected.firstUnlistedLink);
        EXPECT_EQ(walked.report.firstUnlistedLink->reason, "No such file or directory");
    } else {
        EXPECT_FALSE(walked.report.firstUnlistedLink);
    }
    EXPECT_EQ(walked.report.sameFolders, 0);
}

class WalkWithReaders : public testing::TestWithParam<std::tuple<ReadersCase, unsigned>> {};

TEST_P(WalkWithReaders, GivesTheSameListingAndReport) {
    const auto& [tree, readers] = GetParam();
    TestFolders folders;
    const QString top = folders.path("music");
    QDir().mkpath(top);
    const Tree expected = tree.make(top, folders.path("elsewhere"));

    {
        SCOPED_TRACE("path by path");
        expectWalked(walkFolder(top, readers), expected);
    }
    {
        SCOPED_TRACE("in pieces made by the readers");
        const Walked walked = walkFolderInPieces(top, readers);
        expectWalked(walked, expected);
        EXPECT_EQ(walked.hookedListing.toStdString(), expected.listing.toStdString());
    }
}

std::string readersCaseName(const testing::TestParamInfo<std::tuple<ReadersCase, unsigned>>& c) {
    return std::string(std::get<0>(c.param).name) + "_" + std::to_string(std::get<1>(c.param)) +
           "Readers";
}

INSTANTIATE_TEST_SUITE_P(
    Trees, WalkWithReaders,
    testing::Combine(testing::Values(ReadersCase{"Plain", plainTree}, ReadersCase{"Wide", wideTree},
                                     ReadersCase{"Deep", deepTree},
                                     ReadersCase{"Linked", linkedTree},
                                     ReadersCase{"ManyLinksToOneFolder", manyLinksToOneFolder}),
                     testing::Values(0u, 1u, 3u, 7u)),
    readersCaseName);

// The threads of this process now.
qsizetype threadCount() {
    return QDir("/proc/self/task").entryList(QDir::Dirs | QDir::NoDotAndDotDot).size();
}

// Writes back and drops the system's page cache, dentries and inodes, so that
// the next walk reads its folders from the disk; false when that cannot be
// done here (no root) or would not do it (the folder lives in memory).
bool dropCacheOf(const QString& folder) {
    struct statfs where {};
    if (statfs(QFile::encodeName(folder).constData(), &where) != 0 || where.f_type == TMPFS_MAGIC ||
        where.f_type == RAMFS_MAGIC) {
        return false;
    }
    sync();
    const int control = open("/proc/sys/vm/drop_caches", O_WRONLY | O_CLOEXEC);
    const bool dropped = control >= 0 && write(control, "3", 1) == 1;
    if (control >= 0) {
        close(control);
    }
    return dropped;
}

// A walk of `folder`, its listing gathered one path a line, that notes the
// most threads the process had while it listed.
Walked walkCounting(const QString& folder, ReaderCount readers, qsizetype& mostThreads) {
    Walked walked;
    std::atomic<qint64> found{0};
    walked.report = walkMp3Tree(
        QFile::encodeName(folder),
        [&](const QByteArray& path) {
            walked.listing += path + '\n';
            mostThreads = std::max(mostThreads, threadCount());
        },
        found, std::stop_token(), readers);
    walked.found = found.load();
    return walked;
}

// Folders that come from the disk are read by more readers, that join once
// half the reads of a thread's run of reads have waited for the disk; folders
// in memory by those of the start alone. A tree of a few folders may end
// before a run of reads tells, and is read by those of the start or by more.
// Either way the listing and the report are the same. One test for every tree
// and count, so that the cache is dropped once and by no other test at the
// same time.
TEST(WalkFromTheDisk, AddsReadersAndGivesTheSameListingAndReport) {
    constexpr unsigned fromDisk = 6;
    struct Walk {
        const char* tree;
        unsigned atStart;
        QString top;
        Tree expected;
        bool manyFolders;  // enough for every thread's run of reads
    };
    TestFolders folders;
    std::vector<Walk> walks;
    for (const ReadersCase& tree :
         {ReadersCase{"Wide", wideTree}, ReadersCase{"Linked", linkedTree},
          ReadersCase{"ManyLinksToOneFolder", manyLinksToOneFolder}}) {
        for (const unsigned atStart : {0u, 3u}) {
            const QString below = folders.path(QString("walk %1/").arg(walks.size()));
            QDir().mkpath(below + "music");
            walks.push_back({tree.name, atStart, below + "music",
                             tree.make(below + "music", below + "elsewhere"),
                             std::string_view(tree.name) == "Wide"});
        }
    }
    // The thread sanitizer starts a thread of its own with the first thread.
    std::thread([] {}).join();
    const qsizetype before = threadCount();
    for (const Walk& walk : walks) {
        SCOPED_TRACE(std::string(walk.tree) + ", " + std::to_string(walk.atStart) +
                     " readers at the start, from memory");
        qsizetype mostThreads = 0;
        expectWalked(walkCounting(walk.top, {walk.atStart, fromDisk}, mostThreads), walk.expected);
        EXPECT_EQ(mostThreads, before + walk.atStart) << "readers joined a walk from memory";
    }

    if (!dropCacheOf(folders.root())) {
        GTEST_SKIP() << "the page cache cannot be dropped here (root and a disk are needed): the "
                        "walk from the disk is not checked";
    }
    for (const Walk& walk : walks) {
        SCOPED_TRACE(std::string(walk.tree) + ", " + std::to_string(walk.atStart) +
                     " readers at the start, from the disk");
        qsizetype mostThreads = 0;
        expectWalked(walkCounting(walk.top, {walk.atStart, fromDisk}, mostThreads), walk.expected);
        if (walk.manyFolders) {
            EXPECT_EQ(mostThreads, before + walk.atStart + fromDisk);
        } else {
            // A small tree may tell that it comes from the disk only near its
            // end, and then be over while the added readers are starting:
            // some of them may have come and gone before the last one starts.
            EXPECT_GE(mostThreads, before + walk.atStart);
            EXPECT_LE(mostThreads, before + walk.atStart + fromDisk);
        }
    }
}

// A folder mounted again below itself (a bind mount) is not entered again,
// and the mount point is named with the folder it is the same as.
TEST(Walk, BindMountBackToAnAncestorIsListedOnce) {
    TestFolders folders;
    const QString top = folders.path("music");
    writeFile(top + "/a.mp3");
    writeFile(top + "/sub/b.mp3");
    QDir().mkpath(top + "/sub/again");
    const QByteArray again = QFile::encodeName(top + "/sub/again");
    if (mount(QFile::encodeName(top).constData(), again.constData(), nullptr, MS_BIND, nullptr) !=
        0) {
        GTEST_SKIP() << "a bind mount needs root (CAP_SYS_ADMIN): the check is skipped";
    }
    const Walked walked = walkFolder(top, 3);
    umount2(again.constData(), MNT_DETACH);
    EXPECT_EQ(walked.listing, lines(top, {"a.mp3", "sub/b.mp3"}));
    EXPECT_EQ(walked.report.unreadFolders, 0);
    EXPECT_EQ(walked.report.sameFolders, 1);
    ASSERT_TRUE(walked.report.firstSameFolder);
    EXPECT_EQ(walked.report.firstSameFolder->path, again);
    EXPECT_EQ(walked.report.firstSameFolder->earlier, QFile::encodeName(top));
}

// A file system whose folders all report one inode number: each folder reached
// by its name is a folder of its own and is listed, however many readers.
class OneInodeForAllFolders : public testing::TestWithParam<unsigned> {};

TEST_P(OneInodeForAllFolders, AreAllListed) {
    TestFolders folders;
    const QString source = folders.path("library");
    for (const char* file : {"x.mp3", "A/y.mp3", "A/B/z.mp3", "C/w.mp3", "C/D/E/v.mp3"}) {
        writeFile(source + '/' + file);
    }
    makeLink("A", source + "/Link to A");  // a link to a folder listed before
    const QString top = folders.path("music");
    const FailingFileSystem share(source, top, FailingFileSystem::FolderInodes::OneForAll);
    if (!share.isMounted()) {
        GTEST_SKIP() << fuseSkipMessage;
    }
    const Walked walked = walkFolder(top, GetParam());
    EXPECT_EQ(
        walked.listing.toStdString(),
        lines(top, {"x.mp3", "A/y.mp3", "A/B/z.mp3", "C/w.mp3", "C/D/E/v.mp3"}).toStdString());
    EXPECT_TRUE(walked.report.listedWhole());
    EXPECT_EQ(walked.report.unreadFolders, 0);
    EXPECT_EQ(walked.report.sameFolders, 0);
}

INSTANTIATE_TEST_SUITE_P(Readers, OneInodeForAllFolders, testing::Values(0u, 3u, 7u));

// A folder of the tree mounted again elsewhere in it is listed at the first of
// its paths; the later mount point is named.
TEST(Walk, BindMountOfAnotherFolderOfTheTreeIsListedOnce) {
    TestFolders folders;
    const QString top = folders.path("music");
    writeFile(top + "/album/a.mp3");
    writeFile(top + "/album/disc/b.mp3");
    QDir().mkpath(top + "/copy");
    const QByteArray copy = QFile::encodeName(top + "/copy");
    if (mount(QFile::encodeName(top + "/album").constData(), copy.constData(), nullptr, MS_BIND,
              nullptr) != 0) {
        GTEST_SKIP() << "a bind mount needs root (CAP_SYS_ADMIN): the check is skipped";
    }
    const Walked walked = walkFolder(top, 3);
    umount2(copy.constData(), MNT_DETACH);
    EXPECT_EQ(walked.listing, lines(top, {"album/a.mp3", "album/disc/b.mp3"}));
    EXPECT_EQ(walked.report.sameFolders, 1);
    ASSERT_TRUE(walked.report.firstSameFolder);
    EXPECT_EQ(walked.report.firstSameFolder->path, copy);
    EXPECT_EQ(walked.report.firstSameFolder->earlier, QFile::encodeName(top + "/album"));
}

}  // namespace
}  // namespace melorack::test
