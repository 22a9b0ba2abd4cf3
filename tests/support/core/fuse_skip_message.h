// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace melorack::test {

// Why a test on a user-space file system (the slow disk, the file system
// whose folders fail) is skipped where none can be mounted.
inline constexpr const char* fuseSkipMessage =
    "mounting a user-space file system needs /dev/fuse, fuse3 and Debian's python3-fusepy: "
    "the check is skipped";

}  // namespace melorack::test
