// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "folder_reader.h"
#include "mp3_tree_walk.h"
#include "work_stack.h"

#include <QHash>

#include <memory>
#include <stop_token>
#include <vector>

namespace melorack::walk {

// Writes the listing in order on the calling thread: a folder's files, then
// its subfolders depth first, on a stack of its own rather than the call
// stack, so that depth costs memory only. Reads each folder that no worker
// has read yet itself, and while a worker reads the next one, reads others.
// Drops each folder once it is written.
class ListingWriter {
public:
    // `folders`, when given, counts the folders listed.
    ListingWriter(const ListingSink& sink, std::atomic<qint64>& found, std::atomic<qint64>* folders,
                  WorkStack& work, const ReaderShare& share)
        : sink_(sink),
          found_(found),
          folders_(folders),
          work_(work),
          share_(share),
          reader_(share) {}

    // Lists `top` into `path`, the top folder's path ending in the separator.
    WalkReport write(const std::shared_ptr<Folder>& top, QByteArray& path);

private:
    struct Open {
        std::shared_ptr<Folder> folder;  // written, its subfolders to go
        size_t next = 0;                 // the next of them
        qsizetype pathEnd = 0;           // the folder's path ends there
    };

    void enter(const std::shared_ptr<Folder>& folder, QByteArray& path);
    std::shared_ptr<Folder> listedFolder(const std::shared_ptr<Folder>& folder,
                                         const QByteArray& path);
    void writeFiles(Folder& folder, QByteArray& path);
    void writePiece(Folder& folder, QByteArray& path);
    void noteUnread(const QByteArray& path, int error);
    void noteUnlistedLink(const QByteArray& path, int error);
    void noteSameFolder(const Folder& folder, const QByteArray& path);
    void noteListed(const Folder& folder, const QByteArray& path);
    void awaitRead(const std::shared_ptr<Folder>& folder);

    const ListingSink& sink_;
    std::atomic<qint64>& found_;
    std::atomic<qint64>* folders_;
    WorkStack& work_;
    const ReaderShare& share_;
    FolderReader reader_;
    std::vector<Open> open_;
    // The paths at which the roots of mounts were listed, to name them
    // should a mount point lead back to one.
    QHash<FolderIdentity, QByteArray> mountRootPaths_;
    WalkReport report_;
};

// Reads `folder` unless another thread has taken it; false if one has.
// `roomTaken`: the room for its open was taken in the open folders.
bool readIfUntaken(const std::shared_ptr<Folder>& folder, FolderReader& reader, WorkStack& work,
                   bool roomTaken = false);

}  // namespace melorack::walk
