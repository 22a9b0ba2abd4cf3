// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder_names.h"

#include "path_bytes.h"

#include <cstring>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack {

namespace {

enum class Kind { Folder, File, Other };

Kind kindOf(int folderFd, const dirent& entry) {
    if (entry.d_type == DT_DIR) {
        return Kind::Folder;
    }
    if (entry.d_type == DT_REG) {
        return Kind::File;
    }
    // Links need their target looked up, and some file systems report DT_UNKNOWN; a pipe, socket
    // or device is settled here without a stat.
    if (entry.d_type != DT_LNK && entry.d_type != DT_UNKNOWN) {
        return Kind::Other;
    }
    struct stat status {};
    // Flags of 0 make fstatat follow links: a link to a folder counts as Folder, while one whose
    // target is gone fails and becomes Other.
    if (fstatat(folderFd, entry.d_name, &status, 0) != 0) {
        return Kind::Other;
    }
    return S_ISDIR(status.st_mode) ? Kind::Folder
                                   : (S_ISREG(status.st_mode) ? Kind::File : Kind::Other);
}

bool isDotOrDotDot(const char* name) {
    return std::strcmp(name, ".") == 0 || std::strcmp(name, "..") == 0;
}

}  // namespace

std::optional<FolderNames> readFolderNames(const QString& folder) {
    const QByteArray name = encodePathBytes(folder);
    // Opening a folder for reading takes no search permission, but fstatat on its entries does,
    // hence X_OK; AT_EACCESS checks the effective user, as open does.
    if (faccessat(AT_FDCWD, name.constData(), R_OK | X_OK, AT_EACCESS) != 0) {
        return std::nullopt;
    }
    const int fd = open(name.constData(), O_RDONLY | O_DIRECTORY | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return std::nullopt;
    }
    DIR* entries = fdopendir(fd);
    if (entries == nullptr) {
        // Only a successful fdopendir takes over the descriptor, so after a failure it is closed
        // by hand.
        close(fd);
        return std::nullopt;
    }
    FolderNames names;
    while (const dirent* entry = readdir(entries)) {
        if (isDotOrDotDot(entry->d_name)) {
            continue;
        }
        switch (kindOf(fd, *entry)) {
            case Kind::Folder:
                names.folders.append(decodePathBytes(entry->d_name));
                break;
            case Kind::File:
                names.files.append(decodePathBytes(entry->d_name));
                break;
            case Kind::Other:
                break;
        }
    }
    // Closes `fd` too, which the stream owns and kindOf needs open until here.
    closedir(entries);
    return names;
}

}  // namespace melorack
