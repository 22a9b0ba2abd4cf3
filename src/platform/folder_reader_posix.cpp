/*
 * Reads one folder of a tree at a time. It opens the folder relative to its parent's descriptor,
 * gathers MP3 files and subfolders from the raw directory records, sorts both and makes an unread
 * Folder for each subfolder. Those subfolders share one handle, which keeps this folder's
 * descriptor open for their own openat calls.
 */
#include "platform/folder_reader.h"

#include "platform/mp3_name.h"

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack::walk {

namespace {

bool isDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

enum class Kind { File, Folder, Other };

// Only entries whose type the folder does not tell, and links, cost a stat.
Kind kindOf(int folderFd, const char* name, unsigned char type) {
    switch (type) {
        case DT_REG:
            return Kind::File;
        case DT_DIR:
            return Kind::Folder;
        case DT_LNK:
        case DT_UNKNOWN:
            break;
        default:
            return Kind::Other;
    }
    struct stat status {};
    if (fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return Kind::Other;
    }
    if (S_ISLNK(status.st_mode)) {
        // A link to a file lists as that file; links to folders are not
        // followed, so a link to an ancestor cannot loop.
        const bool toFile = fstatat(folderFd, name, &status, 0) == 0 && S_ISREG(status.st_mode);
        return toFile ? Kind::File : Kind::Other;
    }
    if (S_ISDIR(status.st_mode)) {
        return Kind::Folder;
    }
    return S_ISREG(status.st_mode) ? Kind::File : Kind::Other;
}

}  // namespace

FolderHandle::~FolderHandle() {
    close(fd_);
    openCount_.fetch_sub(1, std::memory_order_relaxed);
}

void FolderReader::read(Folder& folder) {
    // O_NOFOLLOW refuses a subfolder that has become a link since its entry was read; the starting
    // folder, which has no parent, may itself be a link.
    const int openFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (folder.parent ? O_NOFOLLOW : 0);
    const int parentFd = folder.parent ? folder.parent->fd() : AT_FDCWD;
    const int fd = openat(parentFd, folder.name.c_str(), openFlags);
    // This comes after openat, which needs the parent's descriptor, and before the early return,
    // so that a folder that fails to open does not keep its parent open.
    folder.parent.reset();
    if (fd < 0) {
        return;
    }
    // Without subfolders this is the only owner, and the descriptor closes on return.
    auto handle = std::make_shared<const FolderHandle>(fd, openCount_);
    NameList subfolderNames;
    readEntries(fd, folder.files, subfolderNames);
    folder.files.sortInOrder();
    subfolderNames.sortInOrder();
    folder.subfolders.reserve(subfolderNames.size());
    for (size_t i = 0; i < subfolderNames.size(); ++i) {
        folder.subfolders.push_back(
            std::make_shared<Folder>(handle, std::string(subfolderNames.name(i))));
    }
}

// Each call fills the same buffer_, so one reader must not serve two threads at once.
void FolderReader::readEntries(int fd, NameList& files, NameList& subfolders) {
    for (;;) {
        const ssize_t bytes = getdents64(fd, buffer_.data(), buffer_.size());
        if (bytes <= 0) {
            return;  // the end, or a folder that cannot be read further
        }
        for (ssize_t offset = 0; offset < bytes;) {
            const auto* entry = reinterpret_cast<const dirent64*>(buffer_.data() + offset);
            // Records differ in length, so d_reclen leads to the next one. The name still points
            // into buffer_ and has to be copied before the next getdents64 overwrites it.
            offset += entry->d_reclen;
            const std::string_view name(entry->d_name);
            if (isDotEntry(name)) {
                continue;
            }
            const Kind kind = kindOf(fd, entry->d_name, entry->d_type);
            if (kind == Kind::File && hasMp3Extension(name)) {
                files.add(name);
            } else if (kind == Kind::Folder) {
                subfolders.add(name);
            }
        }
    }
}

}  // namespace melorack::walk
