// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Folders that fail to be read, as on a broken disk or a server: each is
// skipped and counted, the first named; an error after which the walk cannot
// go on ends it.
#include "walk_trees.h"

#include "failing_fs.h"
#include "print_text.h"
#include "test_folders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <new>

namespace melorack::test {
namespace {

class FailingFolders : public testing::TestWithParam<unsigned> {};

TEST_P(FailingFolders, AreSkippedCountedAndTheFirstNamed) {
    TestFolders folders;
    for (const char* file :
         {"a.mp3", "EIO/b.mp3", "EIO when read/c.mp3", "ok/d.mp3", "ok/ESTALE/e.mp3", "z/f.mp3"}) {
        writeFile(folders.path("library/") + file);
    }
    const FailingFileSystem share(folders.path("library"), folders.path("share"));
    if (!share.isMounted()) {
        GTEST_SKIP() << fuseSkipMessage;
    }
    const QString top = folders.path("share");

    const Walked walked = walkFolder(top, GetParam());

    EXPECT_EQ(walked.listing,
              QFile::encodeName(top + "/a.mp3\n" + top + "/ok/d.mp3\n" + top + "/z/f.mp3\n"));
    EXPECT_TRUE(walked.report.listedWhole());
    EXPECT_EQ(walked.report.unreadFolders, 3);
    ASSERT_TRUE(walked.report.firstUnread);
    EXPECT_EQ(walked.report.firstUnread->path, QFile::encodeName(top + "/EIO"));
    EXPECT_EQ(walked.report.firstUnread->reason, "Input/output error");
}

TEST_P(FailingFolders, OutOfMemoryStopsTheWalk) {
    TestFolders folders;
    for (const char* file : {"a.mp3", "b/ENOMEM when read/c.mp3", "z/d.mp3"}) {
        writeFile(folders.path("library/") + file);
    }
    const FailingFileSystem share(folders.path("library"), folders.path("share"));
    if (!share.isMounted()) {
        GTEST_SKIP() << fuseSkipMessage;
    }
    const QString top = folders.path("share");

    const Walked walked = walkFolder(top, GetParam());

    EXPECT_FALSE(walked.report.listedWhole());
    ASSERT_TRUE(walked.report.fatal);
    EXPECT_EQ(walked.report.fatal->path, QFile::encodeName(top + "/b/ENOMEM when read"));
    EXPECT_EQ(walked.report.fatal->reason, "Cannot allocate memory");
    EXPECT_FALSE(walked.listing.contains("z/d.mp3")) << "the walk went on";
}

INSTANTIATE_TEST_SUITE_P(Readers, FailingFolders, testing::Values(0u, 3u, 7u));

// A listing that cannot take a path (its memory gone, say) ends the walk with
// the error: the readers are told of the end and joined, none is left waiting.
TEST(WalkErrors, FailingListingEndsTheWalkWithItsReaders) {
    TestFolders folders;
    makeSongTree(folders.path("music"), 50, 3);
    std::atomic<qint64> found{0};
    qint64 listed = 0;
    const auto failingListing = [&listed](const QByteArray&) {
        if (++listed == 10) {
            throw std::bad_alloc();
        }
    };

    EXPECT_THROW(walkMp3Tree(QFile::encodeName(folders.path("music")), failingListing, found,
                             std::stop_token(), 7),
                 std::bad_alloc);
    EXPECT_EQ(listed, 10);
}

}  // namespace
}  // namespace melorack::test
