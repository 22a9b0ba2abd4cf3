// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace melorack::bench {

// Writes back what is dirty and drops the system's page cache, dentries and
// inodes (sync; echo 3 > /proc/sys/vm/drop_caches), so that the next run reads
// every folder from the disk as a first run after boot does. Needs root;
// throws std::runtime_error, naming the reason, when the cache cannot be
// dropped.
void dropPageCache();

}  // namespace melorack::bench
