// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "folder_identities.h"

#include <QSet>

namespace melorack::walk {

// The mount points of this process's mount table (/proc/self/mountinfo), read
// once as a walk starts. A folder reached by its own name is a mount point
// when the name's entry in its folder is one of theirs; beneath, the mount's
// own root has another identity. Only a mount point or a link can bring a walk
// back to a folder it has entered.
class MountPoints {
public:
    MountPoints() = default;
    // Reads the table at `mountInfo`; a table that cannot be read names none.
    explicit MountPoints(const char* mountInfo);

    // Whether the entry `entered`, the device of its folder and the inode of
    // its name there, lies under a mount.
    bool isCovered(FolderIdentity entered) const { return covered_.contains(entered); }
    // Whether `identity` is the root of a mount, as opened through its mount
    // point.
    bool isMountRoot(FolderIdentity identity) const { return roots_.contains(identity); }

private:
    QSet<FolderIdentity> covered_;
    QSet<FolderIdentity> roots_;
};

}  // namespace melorack::walk
