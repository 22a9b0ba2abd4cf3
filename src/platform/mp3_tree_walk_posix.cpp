// The walk reads folders on several threads and writes the listing on the
// calling one, in order. Each folder is read by whoever gets to it first: a
// worker taking it from a shared stack (last pushed first, so the workers stay
// just ahead of the writer), or the writer itself when it arrives there first.
// The writer emits a folder's files and then its subfolders depth first, and
// drops each folder once it is written, so memory follows the workers' lead
// over the writer, which is capped.
#include "platform/mp3_tree_walk.h"

#include "platform/folder_reader.h"
#include "platform/listing_work.h"
#include "platform/remote_folder.h"

#include <algorithm>
#include <thread>
#include <vector>

#include <sched.h>

namespace melorack {

namespace {

using walk::Folder;
using walk::FolderReader;
using walk::WorkStack;

// Reads `folder` unless another thread has taken it; false if one has.
bool readIfUntaken(Folder& folder, FolderReader& reader, WorkStack& work) {
    if (!folder.claim()) {
        return false;
    }
    reader.read(folder);
    work.read(folder);
    folder.markRead();
    return true;
}

void workerLoop(WorkStack& work) {
    FolderReader reader(work.openFolders());
    while (std::shared_ptr<Folder> folder = work.next()) {
        readIfUntaken(*folder, reader, work);
    }
}

class ListingWriter {
public:
    ListingWriter(const ListingSink& sink, std::atomic<qint64>& found, std::stop_token stop,
                  WorkStack& work)
        : sink_(sink),
          found_(found),
          stop_(std::move(stop)),
          work_(work),
          reader_(work.openFolders()) {}

    // `path` is the folder's path ending in the separator.
    void write(Folder& folder, QByteArray& path) {
        awaitRead(folder);
        const qsizetype base = path.size();
        for (size_t i = 0; i < folder.files.size(); ++i) {
            const std::string_view name = folder.files.name(i);
            path.append(name.data(), static_cast<qsizetype>(name.size()));
            sink_(path);
            path.truncate(base);
        }
        found_.fetch_add(static_cast<qint64>(folder.files.size()), std::memory_order_relaxed);
        work_.written(folder);
        folder.files.clear();
        for (const std::shared_ptr<Folder>& subfolder : folder.subfolders) {
            if (stop_.stop_requested()) {
                return;
            }
            path.append(subfolder->name.data(), static_cast<qsizetype>(subfolder->name.size()));
            path.append('/');
            write(*subfolder, path);
            path.truncate(base);
        }
        folder.subfolders.clear();
    }

private:
    // Reads the folder, or while another thread reads it, reads others.
    void awaitRead(Folder& folder) {
        if (readIfUntaken(folder, reader_, work_)) {
            return;
        }
        while (!folder.isRead()) {
            const std::shared_ptr<Folder> other = work_.tryNext();
            if (!other) {
                folder.waitUntilRead();
                return;
            }
            readIfUntaken(*other, reader_, work_);
        }
    }

    const ListingSink& sink_;
    std::atomic<qint64>& found_;
    std::stop_token stop_;
    WorkStack& work_;
    FolderReader reader_;
};

// On a local disk, one reader fewer than the cores this process may use (the
// writer reads too while it waits), at most seven: more only contend in the
// kernel. A folder served from elsewhere is read with four reads in flight
// whatever the cores: each read waits for the server, and on a share of 1 ms a
// request, four came out fastest (measured from one to sixty-four), more
// only queue up at the server.
unsigned workerCount(const QByteArray& folder) {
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

}  // namespace

void walkMp3Tree(const QByteArray& folder, const ListingSink& sink, std::atomic<qint64>& found,
                 std::stop_token stop) {
    const unsigned workers = workerCount(folder);
    WorkStack work(workers > 0);
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < workers; ++i) {
        threads.emplace_back([&work] { workerLoop(work); });
    }
    Folder root(nullptr, folder.isEmpty() ? std::string("/") : folder.toStdString());
    QByteArray path = folder;
    path.append('/');
    ListingWriter(sink, found, std::move(stop), work).write(root, path);
    work.end();
}

}  // namespace melorack
