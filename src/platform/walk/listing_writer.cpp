// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "listing_writer.h"

#include <cerrno>

namespace melorack::walk {

namespace {

// An error after which the walk cannot go on.
bool stopsTheWalk(int error) {
    return error == ENOMEM;
}

// The stop is checked this often within a folder's files.
constexpr size_t filesBetweenStopChecks = 4096;

QByteArray withoutSeparator(const QByteArray& path) {
    return path.endsWith('/') && path.size() > 1 ? path.chopped(1) : path;
}

}  // namespace

bool readIfUntaken(const std::shared_ptr<Folder>& folder, FolderReader& reader, WorkStack& work,
                   bool roomTaken) {
    if (!folder->claim()) {
        return false;
    }
    reader.read(folder, roomTaken);
    work.read(*folder);
    folder->markRead();
    return true;
}

WalkReport ListingWriter::write(const std::shared_ptr<Folder>& top, QByteArray& path) {
    awaitRead(top);
    if (top->error != 0) {
        report_.topFolder = WalkProblem{withoutSeparator(path), unreadReason(top->error)};
        return report_;
    }
    enter(top, path);
    while (!open_.empty() && !report_.fatal && !share_.stop.stop_requested()) {
        Open& folder = open_.back();
        std::vector<std::shared_ptr<Folder>>& subfolders = folder.folder->subfolders;
        if (folder.next == subfolders.size()) {
            subfolders.clear();
            open_.pop_back();
            continue;
        }
        const std::shared_ptr<Folder> subfolder = std::move(subfolders[folder.next++]);
        path.truncate(folder.pathEnd);
        if (folder.next == subfolders.size()) {
            // Done with the folder before its last subfolder: a chain of
            // single subfolders keeps no more than one open.
            subfolders.clear();
            open_.pop_back();
        }
        path.append(subfolder->name.data(), static_cast<qsizetype>(subfolder->name.size()));
        path.append('/');
        enter(subfolder, path);
    }
    return report_;
}

// Lists the folder at `path` and makes it the open one, unless it was listed
// before by another path or could not be read.
void ListingWriter::enter(const std::shared_ptr<Folder>& folder, QByteArray& path) {
    const std::shared_ptr<Folder> listed = listedFolder(folder, path);
    if (!listed) {
        return;
    }
    writeFiles(*listed, path);
    for (const UnreadEntry& entry : listed->unreadEntries) {
        const QByteArray entryPath = path + QByteArray::fromStdString(entry.name);
        if (entry.link) {
            noteUnlistedLink(entryPath, entry.error);
        } else {
            noteUnread(entryPath, entry.error);
        }
    }
    listed->unreadEntries.clear();
    open_.push_back({listed, 0, path.size()});
}

// The folder whose names to list at `path`: `folder` itself, or the same
// folder read by another path; null when it is not to be listed here. Only a
// folder reached through a link or a mount point can be one listed before.
std::shared_ptr<Folder> ListingWriter::listedFolder(const std::shared_ptr<Folder>& folder,
                                                    const QByteArray& path) {
    awaitRead(folder);
    std::shared_ptr<Folder> listed = folder;
    if (folder->enteredBefore) {
        // The same folder read by another path, unless it is gone, which it
        // is only once listed.
        listed = folder->sameAs.lock();
        if (!listed) {
            noteSameFolder(*folder, path);
            return nullptr;
        }
        awaitRead(listed);
    }
    if (listed->listed || (folder->mayBeEnteredBefore() && listed->error == 0 &&
                           share_.identities.wasListed(listed->identity))) {
        noteSameFolder(*folder, path);
        return nullptr;
    }
    listed->listed = true;
    if (listed->error != 0) {
        noteUnread(path, listed->error);
        return nullptr;
    }
    noteListed(*listed, path);
    return listed;
}

void ListingWriter::noteListed(const Folder& folder, const QByteArray& path) {
    share_.identities.listed(folder.identity);
    if (share_.mounts.isMountRoot(folder.identity) && !mountRootPaths_.contains(folder.identity)) {
        mountRootPaths_.insert(folder.identity, withoutSeparator(path));
    }
}

// A folder not listed as the same as one listed before: worth a word only
// when reached by its own name, where the user expects it listed.
void ListingWriter::noteSameFolder(const Folder& folder, const QByteArray& path) {
    if (folder.throughLink || report_.sameFolders++ > 0) {
        return;
    }
    report_.firstSameFolder =
        SameFolder{withoutSeparator(path), mountRootPaths_.value(folder.identity)};
}

void ListingWriter::writeFiles(Folder& folder, QByteArray& path) {
    if (share_.pieces != nullptr) {
        writePiece(folder, path);
        return;
    }
    const qsizetype base = path.size();
    for (size_t i = 0; i < folder.files.size(); ++i) {
        if (i % filesBetweenStopChecks == filesBetweenStopChecks - 1 &&
            share_.stop.stop_requested()) {
            return;
        }
        const std::string_view name = folder.files.name(i);
        path.append(name.data(), static_cast<qsizetype>(name.size()));
        sink_(path);
        path.truncate(base);
    }
    found_.fetch_add(static_cast<qint64>(folder.files.size()), std::memory_order_relaxed);
    if (folders_ != nullptr) {
        folders_->fetch_add(1, std::memory_order_relaxed);
    }
    work_.written(folder);
    folder.files.clear();
}

// The folder's piece as its reader made it, unless the folder is listed at
// another path than the one that led its reader there (the same folder
// reached through another link): then the piece is made here.
void ListingWriter::writePiece(Folder& folder, QByteArray& path) {
    const bool madeHere =
        QByteArrayView(folder.path.data(), static_cast<qsizetype>(folder.path.size())) !=
        QByteArrayView(path);
    if (madeHere && folder.files.size() > 0) {
        folder.piece.clear();
        folder.songs.reset();
        const qsizetype base = path.size();
        for (size_t i = 0; i < folder.files.size(); ++i) {
            const std::string_view name = folder.files.name(i);
            path.append(name.data(), static_cast<qsizetype>(name.size()));
            share_.pieces->appendPath(folder.piece, path);
            path.truncate(base);
        }
    }
    if (!folder.piece.isEmpty()) {
        share_.pieces->sink(folder.piece, folder.songs.get());
    }
    found_.fetch_add(static_cast<qint64>(folder.files.size()), std::memory_order_relaxed);
    if (folders_ != nullptr) {
        folders_->fetch_add(1, std::memory_order_relaxed);
    }
    work_.written(folder);
    folder.files.clear();
    folder.piece = QByteArray();
    folder.songs.reset();
}

void ListingWriter::noteUnread(const QByteArray& path, int error) {
    if (error == 0) {
        return;  // gone since its folder was read
    }
    WalkProblem problem{withoutSeparator(path), unreadReason(error)};
    if (stopsTheWalk(error)) {
        report_.fatal = std::move(problem);
        return;
    }
    if (report_.unreadFolders++ == 0) {
        report_.firstUnread = std::move(problem);
    }
}

void ListingWriter::noteUnlistedLink(const QByteArray& path, int error) {
    if (report_.unlistedLinks++ == 0) {
        report_.firstUnlistedLink = WalkProblem{path, unreadReason(error)};
    }
}

// Reads the folder, or while another thread reads it, reads others.
void ListingWriter::awaitRead(const std::shared_ptr<Folder>& folder) {
    if (readIfUntaken(folder, reader_, work_)) {
        return;
    }
    while (!folder->isRead()) {
        const std::shared_ptr<Folder> other =
            share_.open.hasRoom() ? work_.tryNext() : std::shared_ptr<Folder>();
        if (!other) {
            const IdleThread idle(share_.open);
            folder->waitUntilRead();
            return;
        }
        readIfUntaken(other, reader_, work_);
    }
}

}  // namespace melorack::walk
