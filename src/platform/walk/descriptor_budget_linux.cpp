// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "descriptor_budget.h"

#include <algorithm>

#include <dirent.h>
#include <sys/resource.h>

namespace melorack {

namespace {

// Left for the run's own files and the toolkit while the walk holds folders.
constexpr size_t reserved = 4;

// The descriptors open now, or none when that cannot be told.
size_t openDescriptors() {
    DIR* folder = opendir("/proc/self/fd");
    if (folder == nullptr) {
        return 0;
    }
    size_t count = 0;
    while (const dirent* entry = readdir(folder)) {
        count += entry->d_name[0] != '.' ? 1 : 0;
    }
    closedir(folder);
    return count > 0 ? count - 1 : 0;  // less the one that lists them
}

}  // namespace

size_t folderDescriptorBudget(size_t most) {
    rlimit limit{};
    if (getrlimit(RLIMIT_NOFILE, &limit) != 0 || limit.rlim_cur == RLIM_INFINITY) {
        return most;
    }
    const size_t used = openDescriptors() + reserved;
    const auto allowed = static_cast<size_t>(limit.rlim_cur);
    return allowed > used ? std::clamp<size_t>(allowed - used, 1, most) : 1;
}

}  // namespace melorack
