// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The walk under the limits of the system: deep trees, few descriptors, no
// threads, and a stop in a big folder.
#include "walk_trees.h"

#include "file_faults.h"
#include "print_text.h"
#include "run_listing.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/resource.h>
#include <sys/stat.h>
#include <unistd.h>

#include <thread>
#include <vector>

namespace melorack::test {
namespace {

SongListFiles filesIn(const TestFolders& folders, const QString& name) {
    return {folders.path(name + ".txt"), folders.path(name + ".html"),
            folders.path(name + "_body.html")};
}

// Depth costs the walk memory, not stack: a chain of folders far deeper than
// any path may be long still lists its song, and leaves nothing behind.
TEST(WalkLimits, HundredThousandNestedFoldersListTheirSong) {
    TestFolders folders;
    const QString top = folders.path("music");
    // On a file system of its own where one can be mounted: the disk's makes
    // and removes such a chain slowly.
    const SmallTmpfs ownFileSystem(top);
    const NestedFolders nested(top, 100000);
    ASSERT_TRUE(nested.made());
    const SongListFiles files = filesIn(folders, "run");

    const SongListResult result = runListing(files, top);

    EXPECT_EQ(result.error, "");
    ASSERT_EQ(result.songs.size(), 1);
    EXPECT_EQ(result.songs.at(0), "song");
    EXPECT_EQ(readFile(files.listingPath), nested.songPath() + "\r\n");
    EXPECT_TRUE(
        readFile(files.listFile).contains("\r\n 1  total songs<br>\r\n<br>\r\nsong<br>\r\n"));
    EXPECT_EQ(entriesOf(folders.root()),
              QStringList({"music", "profile", "run.html", "run.txt", "work"}));
}

// Opens descriptors until the limit is reached, then closes `left` of them.
void takeEveryDescriptorBut(int left) {
    std::vector<int> taken;
    for (int fd; (fd = open("/dev/null", O_RDONLY | O_CLOEXEC)) >= 0;) {
        taken.push_back(fd);
    }
    for (int i = 0; i < left && !taken.empty(); ++i) {
        close(taken.back());
        taken.pop_back();
    }
}

// How many descriptors the process has open.
int openDescriptors() {
    return static_cast<int>(entriesOf("/proc/self/fd").size()) - 1;  // less the listing's own
}

// Under a low descriptor limit the walk keeps its folders within it and lists
// every song: `ulimit -n 24`, and limits that leave the run as few
// descriptors free as `ulimit -n 24` and `ulimit -n 16` leave the program.
// (A folder is opened through its parent's descriptor, so a walk needs one
// more than the depth of the tree.)
TEST(WalkLimits, FewDescriptorsListEverySong) {
    TestFolders folders;
    const QString top = folders.path("music");
    for (int artist = 0; artist < 2000; ++artist) {
        makeSongTree(top + QString("/Artist %1").arg(artist, 4, 10, QChar('0')), 5, 10);
    }
    const SongListFiles whole = filesIn(folders, "whole");
    ASSERT_EQ(runListing(whole, top).error, "");
    const SongListFiles limited = filesIn(folders, "limited");

    for (const int free : {0, 16, 8}) {
        QFile::remove(limited.listingPath);
        const std::optional<QString> outcome = runInChild({}, false, [&] {
            const auto limit = static_cast<rlim_t>(free == 0 ? 24 : openDescriptors() + free);
            const rlimit limits{limit, limit};
            if (setrlimit(RLIMIT_NOFILE, &limits) != 0) {
                return QString("could not set the limit");
            }
            const SongListResult result = runListing(limited, top);
            return result.error.isEmpty() ? QString::number(result.songs.size()) : result.error;
        });
        const std::string limit =
            free == 0 ? "ulimit -n 24" : std::to_string(free) + " descriptors free";
        ASSERT_TRUE(outcome) << limit;
        EXPECT_EQ(*outcome, "100000") << limit;
        EXPECT_TRUE(readFile(limited.listingPath) == readFile(whole.listingPath))
            << limit << ": the listing under the limit differs from the whole one";
        EXPECT_EQ(readFile(limited.listFile), readFile(whole.listFile)) << limit;
    }
}

// With no descriptor to be had and none of the walk's own to wait for, a
// folder counts as unread and is named; the walk ends.
TEST(WalkLimits, NoDescriptorLeftNamesTheFoldersThatCouldNotBeOpened) {
    TestFolders folders;
    const QString top = folders.path("music");
    writeFile(top + "/top.mp3");
    writeFile(top + "/one/a.mp3");
    writeFile(top + "/two/b.mp3");

    for (const unsigned readers : {0u, 3u}) {
        const std::optional<QString> outcome = runInChild({{RLIMIT_NOFILE, 64}}, false, [&] {
            // A walk with descriptors to spare first: the sanitizers check
            // types through a pipe, which they cannot open once no
            // descriptor is left, unless they have seen those types before.
            if (walkFolder(top, readers).report.unreadFolders != 0) {
                return QString("could not read the folders at all");
            }
            // Room for the top folder, and no more.
            takeEveryDescriptorBut(1);
            const Walked walked = walkFolder(top, readers);
            return QString::fromUtf8(walked.listing) +
                   QString("%1 unread, the first: ").arg(walked.report.unreadFolders) +
                   QFile::decodeName(walked.report.firstUnread ? walked.report.firstUnread->path
                                                               : "none") +
                   " (" + (walked.report.firstUnread ? walked.report.firstUnread->reason : "") +
                   ")";
        });
        ASSERT_TRUE(outcome);
        EXPECT_EQ(*outcome,
                  top + "/top.mp3\n2 unread, the first: " + top + "/one (Too many open files)")
            << readers << " readers";
    }
}

// A thread that cannot be started leaves the reading to fewer readers, down
// to the walk's own thread.
TEST(WalkLimits, ThreadsThatCannotStartLeaveTheReadingToTheWalk) {
    TestFolders folders;
    const QString top = folders.path("music");
    makeSongTree(top, 40, 5);
    chmod(QFile::encodeName(folders.root()).constData(), 0755);
    const QByteArray alone = walkFolder(top, 0).listing;

    const std::optional<QString> outcome = runInChild({{RLIMIT_NPROC, 0}}, true, [&] {
        try {
            std::thread([] {}).join();
            return QString("a thread could still be started");
        } catch (const std::system_error&) {
        }
        const Walked walked = walkFolder(top, 7);
        return walked.listing == alone ? QString("whole") : QString::fromUtf8(walked.listing);
    });

    if (!outcome) {
        GTEST_SKIP() << "cannot run a process as a user other than root here: the thread "
                        "limit check is skipped";
    }
    EXPECT_EQ(*outcome, "whole");
}

// A stop in a folder of many files ends the walk within that folder.
TEST(WalkLimits, StopIsHeardWithinABigFolder) {
    TestFolders folders;
    const QString top = folders.path("music");
    QDir().mkpath(top);
    for (int i = 0; i < 50000; ++i) {
        writeRawNamedFile(top, QByteArray::number(i) + ".mp3");
    }
    std::stop_source stop;
    std::atomic<qint64> found{0};
    qint64 listed = 0;

    walkMp3Tree(
        QFile::encodeName(top),
        [&](const QByteArray&) {
            ++listed;
            stop.request_stop();
        },
        found, stop.get_token(), 1);

    EXPECT_GE(listed, 1);
    EXPECT_LE(listed, 4096) << "the walk went on through the folder after the stop";
}

// A stop among folders reached by several paths and links back to their
// ancestors ends the walk and leaves nothing held (the sanitized build checks
// that no folder is left behind in memory).
TEST(WalkLimits, StopAmongLinksBackToAncestorsEndsTheWalk) {
    TestFolders folders;
    const QString top = folders.path("music");
    for (int artist = 0; artist < 200; ++artist) {
        const QString folder = top + QString("/Artist %1").arg(artist, 3, 10, QChar('0'));
        writeFile(folder + "/a.mp3");
        makeLink(top, folder + "/top");
        makeLink(".", folder + "/itself");
        makeLink(top + "/Artist 000", folder + "/first");
    }
    for (const unsigned readers : {0u, 3u, 7u}) {
        std::stop_source stop;
        std::atomic<qint64> found{0};
        qint64 listed = 0;
        walkMp3Tree(
            QFile::encodeName(top),
            [&](const QByteArray&) {
                if (++listed == 3) {
                    stop.request_stop();
                }
            },
            found, stop.get_token(), readers);
        EXPECT_EQ(listed, 3) << readers << " readers";
    }
}

}  // namespace
}  // namespace melorack::test
