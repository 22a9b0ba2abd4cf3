// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "served_folder.h"

#include <sys/vfs.h>

#include <array>

namespace melorack {

namespace {
// The file system magic numbers of linux/magic.h and the network file systems.
constexpr std::array<unsigned long, 9> servedKinds{
    0x65735546,  // FUSE
    0x6969,      // NFS
    0x517B,      // SMB
    0xFE534D42,  // SMB2
    0xFF534D42,  // CIFS
    0x01021997,  // 9P
    0x00C36400,  // Ceph
    0x5346414F,  // AFS
    0x6B414653,  // kAFS
};
}  // namespace

bool isServedFolder(const QByteArray& folder) {
    struct statfs status {};
    if (statfs(folder.isEmpty() ? "/" : folder.constData(), &status) != 0) {
        return false;
    }
    for (const unsigned long kind : servedKinds) {
        if (static_cast<unsigned long>(status.f_type) == kind) {
            return true;
        }
    }
    return false;
}

}  // namespace melorack
