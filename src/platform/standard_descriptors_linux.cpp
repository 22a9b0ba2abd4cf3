// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "standard_descriptors.h"

#include <cerrno>
#include <initializer_list>

#include <fcntl.h>
#include <unistd.h>

namespace melorack {

namespace {

bool isClosed(int fd) {
    return fcntl(fd, F_GETFD) == -1 && errno == EBADF;
}

// The lowest free descriptor is the one asked for, as those below it are
// open by now; another one is moved there.
void openOn(int fd) {
    int opened = open("/dev/null", O_RDWR);
    if (opened < 0) {
        opened = open("/", O_RDONLY | O_DIRECTORY);
    }
    if (opened < 0 || opened == fd) {
        return;
    }
    dup2(opened, fd);
    close(opened);
}

}  // namespace

void openClosedStandardDescriptors() {
    for (const int fd : {STDIN_FILENO, STDOUT_FILENO, STDERR_FILENO}) {
        if (isClosed(fd)) {
            openOn(fd);
        }
    }
}

}  // namespace melorack
