#pragma once

#include "platform/listing_names.h"

#include <atomic>
#include <memory>
#include <string>
#include <vector>

namespace melorack::walk {

// An open folder, closed when the last of its subfolders has been opened.
// `openCount` counts the folders the walk holds open.
class FolderHandle {
public:
    FolderHandle(int fd, std::atomic<size_t>& openCount) : fd_(fd), openCount_(openCount) {
        openCount_.fetch_add(1, std::memory_order_relaxed);
    }
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
    std::atomic<size_t>& openCount_;
};

// One folder of the tree: where to open it, and once read, its MP3 files and
// subfolders in listing order.
struct Folder {
    enum State { Unread, Reading, Read };

    Folder(std::shared_ptr<const FolderHandle> parentFolder, std::string folderName)
        : parent(std::move(parentFolder)), name(std::move(folderName)) {}

    // True for the one caller that is to read this folder.
    bool claim() {
        int unread = Unread;
        return state.compare_exchange_strong(unread, Reading, std::memory_order_acquire);
    }
    void markRead() {
        state.store(Read, std::memory_order_release);
        state.notify_all();
    }
    bool isRead() const { return state.load(std::memory_order_acquire) == Read; }
    void waitUntilRead() const {
        for (int now = state.load(std::memory_order_acquire); now != Read;
             now = state.load(std::memory_order_acquire)) {
            state.wait(now, std::memory_order_acquire);
        }
    }
    size_t nameCount() const { return files.size() + subfolders.size(); }

    std::shared_ptr<const FolderHandle> parent;  // released once this folder is open
    std::string name;                            // relative to the parent
    std::atomic<int> state{Unread};
    NameList files;
    std::vector<std::shared_ptr<Folder>> subfolders;
};

class FolderReader {
public:
    explicit FolderReader(std::atomic<size_t>& openCount)
        : openCount_(openCount), buffer_(64 * 1024) {}

    // Reads `folder`; an unreadable folder is read as empty.
    void read(Folder& folder);

private:
    void readEntries(int fd, NameList& files, NameList& subfolders);

    std::atomic<size_t>& openCount_;
    std::vector<char> buffer_;
};

}  // namespace melorack::walk
