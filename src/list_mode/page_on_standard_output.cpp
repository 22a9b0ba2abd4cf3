// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "page_on_standard_output.h"

#include "file_nodes.h"
#include "whole_write.h"

#include <QDir>

#include <cerrno>
#include <vector>

#include <unistd.h>

namespace melorack {

namespace {

// Keeps the page in a private folder between the run that writes it and the copy to a descriptor.
// The constructor makes the folder and names the file, copyTo() reads it once the run has written
// it, and the destructor removes both, so the object has to outlive the copy. When no folder could
// be made, the path stays empty and the error is set, which callers check first.
constexpr size_t blockSize = 1 << 20;

QString parentFolder() {
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    // An unset variable reads as empty, fails the first test and gives the temporary folder, as a
    // relative path does.
    return runtime.startsWith(QLatin1Char('/')) && isFolder(runtime) ? runtime : QDir::tempPath();
}

QString failure(const QString& path, const QString& reason) {
    return QStringLiteral("Could not read the song list for standard output\n%1\n\n%2")
        .arg(path, reason);
}

}  // namespace

PageOnStandardOutput::PageOnStandardOutput() {
    const QString parent = parentFolder();
    QString reason;
    folder_ = makePrivateFolder(parent, reason);
    if (folder_.isEmpty()) {
        error_ = QStringLiteral("Could not make a folder for the song list in\n%1\n\n%2")
                     .arg(parent, reason);
        return;
    }
    path_ = folder_ + QStringLiteral("/mp3s.html");
}

PageOnStandardOutput::~PageOnStandardOutput() {
    // The file goes first, as a folder still holding it is not empty.
    if (!folder_.isEmpty()) {
        removeRegularFile(path_);
        removeEmptyFolder(folder_);
    }
}

QString PageOnStandardOutput::copyTo(int fd) const {
    const OpenedFile page = openRegularFileForReading(path_);
    if (page.fd < 0) {
        return failure(path_, page.error);
    }
    std::vector<char> block(blockSize);
    QString error;
    for (;;) {
        const ssize_t count = ::read(page.fd, block.data(), block.size());
        if (count < 0 && errno == EINTR) {
            continue;
        }
        if (count < 0) {
            error = failure(path_, qt_error_string(errno));
            break;
        }
        if (count == 0) {
            break;
        }
        // Only the bytes just read are written: the last block is usually short. A failure leaves
        // the earlier blocks written, and leaves the loop by `break` so that the page is still
        // closed.
        if (!writeWhole(fd, QByteArrayView(block.data(), count))) {
            error = QStringLiteral("Could not write the song list to standard output\n\n%1")
                        .arg(qt_error_string(errno));
            break;
        }
    }
    ::close(page.fd);
    return error;
}

}  // namespace melorack
