// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder_reader.h"

#include "mp3_name.h"
#include "unmounted_folders.h"

#include <algorithm>
#include <cerrno>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack::walk {

namespace {

bool isDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

bool outOfDescriptors(int error) {
    return error == EMFILE || error == ENFILE;
}

enum class Kind { File, Folder, Unread, UnlistedLink, Other };

struct EntryKind {
    // Not explicit: a kind alone is one with nothing more told.
    EntryKind(Kind entryKind, int entryError = 0) : kind(entryKind), error(entryError) {}

    Kind kind;
    int error;                // for Kind::Unread and Kind::UnlistedLink
    FolderIdentity identity;  // for Kind::Folder, when a stat told it
    bool link = false;        // for Kind::Folder
    bool statted = false;     // `identity` holds
};

EntryKind folderKind(const struct stat& status, bool link) {
    EntryKind folder(Kind::Folder);
    folder.identity = {status.st_dev, status.st_ino};
    folder.link = link;
    folder.statted = true;
    return folder;
}

// A link whose target cannot be had: one that leads nowhere (to a name gone,
// through a file, or round to itself) is no folder a user expects listed,
// unless it bears an MP3 file's name: then it is a song that cannot be listed.
EntryKind unreachedLink(std::string_view name, int error) {
    if (hasMp3Extension(name)) {
        return {Kind::UnlistedLink, error};
    }
    const bool leadsNowhere = error == ENOENT || error == ENOTDIR || error == ELOOP;
    return {leadsNowhere ? Kind::Other : Kind::Unread, error};
}

// A link: what it leads to. One gone since the folder was read is no more.
EntryKind kindOfLink(int folderFd, const char* name) {
    struct stat status {};
    if (fstatat(folderFd, name, &status, 0) == 0) {
        if (S_ISDIR(status.st_mode)) {
            return folderKind(status, true);
        }
        return {S_ISREG(status.st_mode) ? Kind::File : Kind::Other};
    }
    const int error = errno;
    if (fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0 && errno == ENOENT) {
        return {Kind::Other};
    }
    return unreachedLink(name, error);
}

// Only entries whose type the folder does not tell, and links, cost a stat.
EntryKind kindOf(int folderFd, const char* name, unsigned char type) {
    switch (type) {
        case DT_REG:
            return {Kind::File};
        case DT_DIR:
            return {Kind::Folder};
        case DT_LNK:
            return kindOfLink(folderFd, name);
        case DT_UNKNOWN:
            break;
        default:
            return {Kind::Other};
    }
    struct stat status {};
    if (fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return {errno == ENOENT ? Kind::Other : Kind::Unread, errno};
    }
    if (S_ISLNK(status.st_mode)) {
        return kindOfLink(folderFd, name);
    }
    if (S_ISDIR(status.st_mode)) {
        return folderKind(status, false);
    }
    return {S_ISREG(status.st_mode) ? Kind::File : Kind::Other};
}

// A subfolder's identity: the one its stat told, or else its folder's device
// and the inode its entry gives. A folder whose entry lies under a mount, or
// whose stat (through no link) gives another device or a mount's root, is a
// mount point.
SubfolderEntry subfolderEntry(const EntryKind& kind, std::uint64_t device, std::uint64_t inode,
                              const MountPoints& mounts) {
    SubfolderEntry entry;
    entry.link = kind.link;
    if (kind.statted) {
        entry.identity = kind.identity;
        entry.mountPoint =
            !kind.link && (kind.identity.device != device || mounts.isMountRoot(kind.identity));
    } else {
        entry.identity = {device, inode};
        entry.mountPoint = mounts.isCovered(entry.identity);
    }
    return entry;
}

}  // namespace

QString unreadReason(int error) {
    return error == notMounted ? QStringLiteral("Not mounted") : qt_error_string(error);
}

FolderHandle::~FolderHandle() {
    close(fd_);
    open_.closed();
}

Folder::~Folder() {
    std::vector<std::shared_ptr<Folder>> below = std::move(subfolders);
    while (!below.empty()) {
        std::shared_ptr<Folder> folder = std::move(below.back());
        below.pop_back();
        // The reader that filled its subfolders may have let it go just now;
        // its state, stored once they were filled, orders them before this.
        // A folder never read has none.
        if (folder.use_count() == 1 && folder->isRead()) {
            std::move(folder->subfolders.begin(), folder->subfolders.end(),
                      std::back_inserter(below));
            folder->subfolders.clear();
        }
    }
}

// Opens the folder, or gives -1 with `folder.error` set. An open that finds no
// descriptor free waits for one of the walk's own folders to close.
int FolderReader::openFolder(Folder& folder) {
    constexpr int openFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC;
    const int parentFd = folder.parent ? folder.parent->fd() : AT_FDCWD;
    for (;;) {
        const std::uint64_t closes = share_.open.closes();
        const int fd = openat(parentFd, folder.name.c_str(), openFlags);
        if (fd >= 0) {
            return fd;
        }
        const int error = errno;
        if (error == EINTR) {
            continue;
        }
        if (!outOfDescriptors(error) || !share_.open.awaitClose(closes)) {
            // A subfolder gone since its folder was read is no loss.
            folder.error = error == ENOENT && folder.parent ? 0 : error;
            return -1;
        }
    }
}

// Records the open folder as entered; false when it is not to be read here:
// entered before by another path, or an unmounted mount point. A folder's
// identity comes from its entry in the parent; only the top folder and mount
// points, whose entries do not tell, cost a stat.
bool FolderReader::enter(const std::shared_ptr<Folder>& folder, int fd) {
    if (!folder->identityKnown || folder->mountPoint) {
        struct stat status {};
        if (fstat(fd, &status) != 0) {
            folder->error = errno;
            return false;
        }
        folder->identity = {status.st_dev, status.st_ino};
        folder->identityKnown = true;
    }
    if (share_.unmounted.isMountPoint(folder->identity.device, folder->identity.inode)) {
        folder->error = notMounted;
        return false;
    }
    if (!folder->mayBeEnteredBefore()) {
        return true;
    }
    std::shared_ptr<Folder> earlier;
    const FolderIdentities::Entry entry =
        share_.identities.enter(folder->identity, folder, earlier);
    folder->sameAs = earlier;
    folder->enteredBefore = entry != FolderIdentities::Entry::First;
    return !folder->enteredBefore;
}

void FolderReader::read(const std::shared_ptr<Folder>& folder, bool roomTaken) {
    const auto began = std::chrono::steady_clock::now();
    readFolder(folder, roomTaken);
    watch_.readEnded(began);
}

void FolderReader::readFolder(const std::shared_ptr<Folder>& folder, bool roomTaken) {
    const int fd = openFolder(*folder);
    folder->parent.reset();
    if (fd < 0) {
        if (roomTaken) {
            share_.open.giveBackRoom();
        }
        return;
    }
    auto handle = std::make_shared<const FolderHandle>(fd, share_.open, roomTaken);
    if (!enter(folder, fd)) {
        return;
    }
    NameList subfolderNames;
    std::vector<SubfolderEntry> subfolderEntries;
    if (const int error = readEntries(fd, *folder, subfolderNames, subfolderEntries); error != 0) {
        folder->error = error;
        folder->files.clear();
        folder->unreadEntries.clear();
        return;
    }
    if (!folder->files.sortInOrder(share_.stop) || !subfolderNames.sortInOrder(share_.stop)) {
        folder->files.clear();
        return;
    }
    std::sort(folder->unreadEntries.begin(), folder->unreadEntries.end(),
              [](const UnreadEntry& left, const UnreadEntry& right) {
                  return NameList::precedesInListing(left.name, right.name);
              });
    makePiece(*folder, fd);
    folder->subfolders.reserve(subfolderNames.size());
    for (size_t i = 0; i < subfolderNames.size(); ++i) {
        auto subfolder = std::make_shared<Folder>(handle, std::string(subfolderNames.name(i)));
        subfolder->path.reserve(folder->path.size() + subfolder->name.size() + 1);
        subfolder->path.append(folder->path).append(subfolder->name).append(1, '/');
        const SubfolderEntry& entry = subfolderEntries[subfolderNames.addedAs(i)];
        subfolder->identity = entry.identity;
        subfolder->throughLink = entry.link;
        subfolder->mountPoint = entry.mountPoint;
        subfolder->identityKnown = true;
        folder->subfolders.push_back(std::move(subfolder));
    }
}

// The folder's piece of the listing, its files by the path that led here.
void FolderReader::makePiece(Folder& folder, int fd) {
    if (share_.pieces == nullptr || folder.files.size() == 0) {
        return;
    }
    QByteArray path(folder.path.data(), static_cast<qsizetype>(folder.path.size()));
    const qsizetype base = path.size();
    // Room for every line as it mostly stands, with a line break of two bytes,
    // so that a piece held ahead of the writer takes no more than it needs.
    constexpr size_t lineBreak = 2;
    size_t bytes = 0;
    for (size_t i = 0; i < folder.files.size(); ++i) {
        bytes += folder.path.size() + folder.files.name(i).size() + lineBreak;
    }
    folder.piece.reserve(static_cast<qsizetype>(bytes));
    for (size_t i = 0; i < folder.files.size(); ++i) {
        const std::string_view name = folder.files.name(i);
        path.truncate(base);
        path.append(name.data(), static_cast<qsizetype>(name.size()));
        share_.pieces->appendPath(folder.piece, path);
        if (share_.pieces->eachSong && !share_.stop.stop_requested()) {
            share_.pieces->eachSong(folder.songs, fd, path.constData() + base, path);
        }
    }
}

// Reads the folder's entries: 0, or why they could not all be read. A stop
// ends the read early, as if the folder ended there.
int FolderReader::readEntries(int fd, Folder& folder, NameList& subfolders,
                              std::vector<SubfolderEntry>& entries) {
    const std::uint64_t device = folder.identity.device;
    while (!share_.stop.stop_requested()) {
        const ssize_t bytes = getdents64(fd, buffer_.data(), buffer_.size());
        if (bytes == 0) {
            return 0;
        }
        if (bytes < 0) {
            if (errno == EINTR) {
                continue;
            }
            return errno;
        }
        for (ssize_t offset = 0; offset < bytes;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer_.data() + offset);
            offset += entry->d_reclen;
            const std::string_view name(entry->d_name);
            if (isDotEntry(name)) {
                continue;
            }
            const EntryKind kind = kindOf(fd, entry->d_name, entry->d_type);
            if (kind.kind == Kind::File && hasMp3Extension(name)) {
                folder.files.add(name);
            } else if (kind.kind == Kind::Folder) {
                subfolders.add(name);
                entries.push_back(subfolderEntry(kind, device, entry->d_ino, share_.mounts));
            } else if (kind.kind == Kind::Unread || kind.kind == Kind::UnlistedLink) {
                folder.unreadEntries.push_back(
                    {std::string(name), kind.error, kind.kind == Kind::UnlistedLink});
            }
        }
    }
    return 0;
}

}  // namespace melorack::walk
