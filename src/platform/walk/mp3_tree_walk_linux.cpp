// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The walk reads folders on several threads and writes the listing on the
// calling one, in order. Each folder is read by whoever gets to it first: a
// worker taking it from a shared stack (last pushed first, so the workers stay
// just ahead of the writer), or the writer itself when it arrives there first.
// The writer emits a folder's files and then its subfolders depth first, and
// drops each folder once it is written, so memory follows the workers' lead
// over the writer, which is capped. Folders that come from the disk are read
// by more workers, started as the first read that waited for the disk ends.
#include "mp3_tree_walk.h"

#include "descriptor_budget.h"
#include "folder_reader.h"
#include "listing_writer.h"
#include "served_folder.h"
#include "work_stack.h"

#include <QFile>
#include <QScopeGuard>

#include <algorithm>
#include <cerrno>
#include <mutex>
#include <system_error>
#include <thread>
#include <vector>

#include <fcntl.h>
#include <sched.h>
#include <unistd.h>

namespace melorack {

namespace {

using walk::Folder;
using walk::FolderReader;
using walk::ReaderShare;
using walk::WorkStack;

// More open folders than this only contend in the kernel.
constexpr size_t mostOpenFolders = 256;

void workerLoop(WorkStack& work, const ReaderShare& share) {
    FolderReader reader(share);
    while (std::shared_ptr<Folder> folder = work.next()) {
        if (!share.open.takeRoom()) {
            return;
        }
        if (!readIfUntaken(folder, reader, work, true)) {
            share.open.giveBackRoom();
        }
    }
}

// The walk's workers: some from the start, more once its folders are found to
// come from the disk (started then by the thread that found it). Joins them
// all when it goes, after the walk's end has been told.
class Workers {
public:
    Workers(ReaderCount count, WorkStack& work, const ReaderShare& share)
        : work_(work), share_(share) {
        workers_.reserve(count.atStart + count.fromDisk);  // no allocation on a reader's thread
        if (count.fromDisk > 0) {
            share.disk.whenFirstSeen([this, more = count.fromDisk] { start(more); });
        }
        start(count.atStart);
    }
    ~Workers() {
        std::vector<std::jthread> workers;
        {
            std::lock_guard lock(mutex_);
            over_ = true;
            workers.swap(workers_);
        }
        // The jthreads join as they go.
    }
    Workers(const Workers&) = delete;
    Workers& operator=(const Workers&) = delete;

private:
    // Starts up to `count` more; one that cannot be started (no memory or no
    // thread left to the process) leaves the reading to those that could.
    void start(unsigned count) {
        std::lock_guard lock(mutex_);
        for (unsigned i = 0; i < count && !over_; ++i) {
            share_.open.setThreads(workers_.size() + 2);  // counted before it works
            try {
                workers_.emplace_back([this] { workerLoop(work_, share_); });
            } catch (const std::system_error&) {
                share_.open.setThreads(workers_.size() + 1);
                break;
            }
            work_.share(true);
        }
    }

    WorkStack& work_;
    const ReaderShare& share_;
    std::mutex mutex_;
    std::vector<std::jthread> workers_;
    bool over_ = false;
};

}  // namespace

WalkReport walkMp3Tree(const QByteArray& folder, const ListingSink& sink,
                       std::atomic<qint64>& found, std::stop_token stop, ReaderCount readers,
                       const UnmountedFolders& unmounted, std::atomic<qint64>* folders,
                       const ListingPieces* pieces) {
    walk::OpenFolders open(folderDescriptorBudget(mostOpenFolders));
    walk::FolderIdentities identities;
    const walk::MountPoints mounts("/proc/self/mountinfo");
    walk::DiskReads disk;
    const ReaderShare share{open, identities, mounts, unmounted, std::move(stop), disk, pieces};
    WorkStack work(open, pieces != nullptr);
    const auto top = std::make_shared<Folder>(
        nullptr, folder.isEmpty() ? std::string("/") : folder.toStdString());
    QByteArray path = folder;
    path.append('/');
    top->path = path.toStdString();
    walk::ListingWriter writer(sink, found, folders, work, share);
    // Declared last, so that the workers are told of the end and joined
    // before anything they use goes, even when the writer throws.
    const Workers workers(readers, work, share);
    const auto ended = qScopeGuard([&] {
        work.end();
        open.end();
    });
    return writer.write(top, path);
}

// On a local disk, one reader fewer than the cores this process may use (the
// writer reads too while it waits), at most seven: more only contend in the
// kernel over folders in memory. Once folders come from the disk, 63 readers in
// all whatever the cores: each read waits for the disk, which serves many at
// once and orders them itself; with the cache dropped, 100,000 and 1,000,000
// songs were read fastest with 47 to 127 readers, twice as slowly with seven.
// A folder served from elsewhere is read with four reads in flight whatever
// the cores: each read waits for the server, and on a share of 1 ms a request,
// four came out fastest (measured from one to sixty-four), more only queue up
// at the server.
ReaderCount defaultReaderCount(const QByteArray& folder) {
    constexpr unsigned mostWorkers = 7;
    constexpr unsigned diskWorkers = 63;
    constexpr unsigned servedWorkers = 3;
    if (isServedFolder(folder)) {
        return servedWorkers;
    }
    cpu_set_t usable;
    CPU_ZERO(&usable);
    const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0
                          ? CPU_COUNT(&usable)
                          : static_cast<int>(std::thread::hardware_concurrency());
    const unsigned atStart =
        cores > 1 ? std::min(static_cast<unsigned>(cores - 1), mostWorkers) : 0u;
    return {atStart, diskWorkers - atStart};
}

std::optional<QString> unlistableFolderReason(const QByteArray& folder,
                                              const UnmountedFolders& unmounted) {
    if (const QByteArray point = unmounted.mountPointOf(folder); !point.isEmpty()) {
        return QStringLiteral(
                   "Not mounted: %1 is a mount point of the file system table, with "
                   "nothing mounted on it")
            .arg(QFile::decodeName(point));
    }
    const int fd =
        open(folder.isEmpty() ? "/" : folder.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return qt_error_string(errno);
    }
    close(fd);
    return std::nullopt;
}

}  // namespace melorack
