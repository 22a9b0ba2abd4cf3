// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "page_cache.h"

#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <unistd.h>

namespace melorack::bench {

// Flushes dirty pages and has the kernel drop its caches, throwing with the system's reason if the
// control file cannot be opened or written.
void dropPageCache() {
    constexpr const char* control = "/proc/sys/vm/drop_caches";
    // The kernel drops only clean pages, so dirty ones must be written back first or they would
    // stay cached.
    sync();
    const int fd = open(control, O_WRONLY | O_CLOEXEC);
    const bool dropped = fd >= 0 && write(fd, "3\n", 2) == 2;
    // Kept before close, which may overwrite errno.
    const int error = errno;
    if (fd >= 0) {
        close(fd);
    }
    if (!dropped) {
        throw std::runtime_error(std::string("--cold cannot drop the page cache: writing ") +
                                 control + " failed (" + std::strerror(error) +
                                 "); run the benchmark as root");
    }
}

}  // namespace melorack::bench
