// The walk reads folders on several threads and writes the listing on the
// calling one, in order. Each folder is read by whoever gets to it first: a
// worker taking it from a shared stack (last pushed first, so the workers stay
// just ahead of the writer), or the writer itself when it arrives there first.
// The writer emits a folder's files and then its subfolders depth first, and
// drops each folder once it is written, so memory follows the workers' lead
// over the writer, which is capped.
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

// Starts up to `count` workers; one that cannot be started (no memory or no
// thread left to the process) leaves the reading to those that could.
std::vector<std::jthread> startWorkers(unsigned count, WorkStack& work, const ReaderShare& share) {
    std::vector<std::jthread> workers;
    workers.reserve(count);
    for (unsigned i = 0; i < count; ++i) {
        try {
            workers.emplace_back([&work, &share] { workerLoop(work, share); });
        } catch (const std::system_error&) {
            break;
        }
    }
    return workers;
}

}  // namespace

WalkReport walkMp3Tree(const QByteArray& folder, const ListingSink& sink,
                       std::atomic<qint64>& found, std::stop_token stop, unsigned readers,
                       const UnmountedFolders& unmounted, std::atomic<qint64>* folders) {
    walk::OpenFolders open(folderDescriptorBudget(mostOpenFolders));
    walk::FolderIdentities identities;
    const ReaderShare share{open, identities, unmounted, std::move(stop)};
    WorkStack work(open);
    const auto top = std::make_shared<Folder>(
        nullptr, folder.isEmpty() ? std::string("/") : folder.toStdString());
    walk::ListingWriter writer(sink, found, folders, work, share);
    // Declared last, so that the workers are told of the end and joined
    // before anything they use goes, even when the writer throws.
    std::vector<std::jthread> workers = startWorkers(readers, work, share);
    const auto ended = qScopeGuard([&] {
        work.end();
        open.end();
    });
    work.share(!workers.empty());
    open.setThreads(workers.size() + 1);
    QByteArray path = folder;
    path.append('/');
    return writer.write(top, path);
}

// On a local disk, one reader fewer than the cores this process may use (the
// writer reads too while it waits), at most seven: more only contend in the
// kernel. A folder served from elsewhere is read with four reads in flight
// whatever the cores: each read waits for the server, and on a share of 1 ms a
// request, four came out fastest (measured from one to sixty-four), more
// only queue up at the server.
unsigned defaultReaderCount(const QByteArray& folder) {
    constexpr unsigned mostWorkers = 7;
    constexpr unsigned servedWorkers = 3;
    if (isServedFolder(folder)) {
        return servedWorkers;
    }
    cpu_set_t usable;
    CPU_ZERO(&usable);
    const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0
                          ? CPU_COUNT(&usable)
                          : static_cast<int>(std::thread::hardware_concurrency());
    return cores > 1 ? std::min(static_cast<unsigned>(cores - 1), mostWorkers) : 0u;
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
