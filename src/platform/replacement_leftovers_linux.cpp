// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "replacement_leftovers.h"

#include "file_nodes.h"
#include "path_bytes.h"

#include <QByteArray>

#include <algorithm>
#include <memory>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack {

namespace {

// Scans the folder of a path and unlinks the regular files whose names have the form of a new
// version of it. The folder is opened once, and the type check and the removal both go through its
// descriptor, so they act on the folder that was listed.
constexpr qsizetype suffixLetters = 6;

bool isLetterOrDigit(char c) {
    return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z') || (c >= '0' && c <= '9');
}

// "NAME." and six letters or digits, as FileReplacement names a new version.
bool isNewVersionOf(const QByteArray& entry, const QByteArray& name) {
    // The exact length is tested first, which also keeps the index of the dot in range: for
    // "mp3s.txt", 8 bytes, only entries of 15 bytes go on.
    if (entry.size() != name.size() + 1 + suffixLetters || !entry.startsWith(name) ||
        entry[name.size()] != '.') {
        return false;
    }
    const QByteArray suffix = entry.right(suffixLetters);
    return std::all_of(suffix.begin(), suffix.end(), isLetterOrDigit);
}

struct FolderCloser {
    void operator()(DIR* folder) const { closedir(folder); }
};

}  // namespace

void removeReplacementLeftovers(const QString& path, const QString& keep) {
    const QByteArray bytes = encodePathBytes(path);
    const qsizetype slash = bytes.lastIndexOf('/');
    // Without a slash the file is in the current folder. At least one byte is kept, so that "/a"
    // is looked for in "/" and not in an empty name.
    const QByteArray folderName =
        slash < 0 ? QByteArray(".") : bytes.left(std::max<qsizetype>(slash, 1));
    const QByteArray name = bytes.mid(slash + 1);
    const std::unique_ptr<DIR, FolderCloser> folder(opendir(folderName.constData()));
    // An empty name, from a path that ends in a slash, would match unrelated files such as
    // ".bashrc": a dot and six letters.
    if (!folder || name.isEmpty()) {
        return;
    }
    // This descriptor belongs to the DIR and is closed with it, so it must not be closed here.
    const int folderFd = dirfd(folder.get());
    while (const dirent* entry = readdir(folder.get())) {
        const QByteArray entryName(entry->d_name);
        if (!isNewVersionOf(entryName, name)) {
            continue;
        }
        struct stat status {};
        // A symbolic link is judged as itself, not by its target, and so stays.
        if (fstatat(folderFd, entry->d_name, &status, AT_SYMLINK_NOFOLLOW) != 0 ||
            !S_ISREG(status.st_mode) ||
            sameFile(decodePathBytes(folderName + '/' + entryName), keep)) {
            continue;
        }
        unlinkat(folderFd, entry->d_name, 0);
    }
}

}  // namespace melorack
