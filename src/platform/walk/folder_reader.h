// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "disk_reads.h"
#include "folder_identities.h"
#include "mount_points.h"
#include "mp3_tree_walk.h"
#include "name_list.h"
#include "open_folders.h"

#include <QString>

#include <atomic>
#include <memory>
#include <stop_token>
#include <string>
#include <utility>
#include <vector>

namespace melorack {
class UnmountedFolders;
}

namespace melorack::walk {

// An open folder, closed when the last of its subfolders has been opened.
class FolderHandle {
public:
    // `roomTaken`: the room for it was taken in `open` before the open.
    FolderHandle(int fd, OpenFolders& open, bool roomTaken) : fd_(fd), open_(open) {
        if (!roomTaken) {
            open_.opened();
        }
    }
    ~FolderHandle();
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
    OpenFolders& open_;
};

// Why a folder could not be read: an errno value, or one of these.
inline constexpr int notMounted = -1;  // an unmounted mount point of the file system table

// The reason for `error` in words.
QString unreadReason(int error);

// A folder or a link that could not be read, by its name in its folder.
struct UnreadEntry {
    std::string name;
    int error;
    bool link = false;  // a link by an MP3 file's name, whose song cannot be listed
};

// One folder of the tree: where to open it, and once read, its MP3 files and
// subfolders in listing order.
struct Folder {
    enum State { Unread, Reading, Read };

    Folder(std::shared_ptr<const FolderHandle> parentFolder, std::string folderName)
        : parent(std::move(parentFolder)), name(std::move(folderName)) {}
    // Drops the folders below without recursion, however deep they go.
    ~Folder();
    Folder(const Folder&) = delete;
    Folder& operator=(const Folder&) = delete;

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

    // Whether it may be a folder the walk has entered by another path: only a
    // link or a mount point can lead back to one.
    bool mayBeEnteredBefore() const { return throughLink || mountPoint; }

    std::shared_ptr<const FolderHandle> parent;  // released once this folder is open
    std::string name;                            // relative to the parent
    std::string path;  // by the names that led its reader here, ending in the separator
    std::atomic<int> state{Unread};

    // Set by the reader of the parent, from the folder's entry there:
    FolderIdentity identity;     // the top folder's and a mount point's, once open
    bool throughLink = false;    // its entry is a link
    bool mountPoint = false;     // something is mounted on it
    bool identityKnown = false;  // `identity` holds already

    // Set by the reader:
    int error = 0;                 // why the folder could not be read; 0 when it was
    bool enteredBefore = false;    // reached again by another path: not read
    std::weak_ptr<Folder> sameAs;  // when entered before and not yet listed: the one read
    NameList files;
    QByteArray piece;  // the listing's piece of the files at `path`, when made in pieces
    std::unique_ptr<FolderSongs> songs;  // what the run's song hook made of them
    std::vector<std::shared_ptr<Folder>> subfolders;
    std::vector<UnreadEntry>
        unreadEntries;  // links that lead nowhere and the like, in listing order

    bool listed = false;  // by the writer, once it has begun to list the folder
};

// What a subfolder's entry in its folder told of it, beside its name.
struct SubfolderEntry {
    FolderIdentity identity;
    bool link = false;
    bool mountPoint = false;
};

// What the readers of one walk share.
struct ReaderShare {
    OpenFolders& open;
    FolderIdentities& identities;
    const MountPoints& mounts;
    const UnmountedFolders& unmounted;
    std::stop_token stop;
    DiskReads& disk;
    const ListingPieces* pieces;  // when the listing is made in pieces
};

class FolderReader {
public:
    // Made on the thread that reads with it.
    explicit FolderReader(const ReaderShare& share)
        : share_(share), watch_(share.disk), buffer_(64 * 1024) {}

    // Reads `folder`: its names, or why it could not be read. `roomTaken`:
    // the room for its open was taken in the open folders.
    void read(const std::shared_ptr<Folder>& folder, bool roomTaken);

private:
    void readFolder(const std::shared_ptr<Folder>& folder, bool roomTaken);
    int openFolder(Folder& folder);
    void makePiece(Folder& folder, int fd);
    bool enter(const std::shared_ptr<Folder>& folder, int fd);
    int readEntries(int fd, Folder& folder, NameList& subfolders,
                    std::vector<SubfolderEntry>& entries);

    const ReaderShare& share_;
    DiskReads::Watch watch_;
    std::vector<char> buffer_;
};

}  // namespace melorack::walk
