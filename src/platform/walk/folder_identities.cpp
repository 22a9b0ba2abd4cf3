// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder_identities.h"

namespace melorack::walk {

// Keeps one map entry for each folder identity, whose value is its state: a held folder was
// entered and awaits listing, an empty one is listed. enter() tells a new identity by the map's
// growth, since an empty value already means listed. Each access holds the lock of that identity's
// shard.
FolderIdentities::Entry FolderIdentities::enter(FolderIdentity identity,
                                                const std::shared_ptr<Folder>& folder,
                                                std::shared_ptr<Folder>& earlier) {
    Shard& shard = shardOf(identity);
    std::lock_guard lock(shard.mutex);
    // One look-up, which adds the identity when it is new.
    const qsizetype before = shard.entered.size();
    std::shared_ptr<Folder>& entry = shard.entered[identity];
    if (shard.entered.size() != before) {
        entry = folder;
        return Entry::First;
    }
    earlier = entry;
    return earlier ? Entry::Again : Entry::Listed;
}

void FolderIdentities::listed(FolderIdentity identity) {
    std::shared_ptr<Folder> dropped;  // goes after the lock
    Shard& shard = shardOf(identity);
    std::lock_guard lock(shard.mutex);
    // The look-up adds an entry for a folder never entered, and the empty value left marks it
    // listed.
    dropped = std::move(shard.entered[identity]);
}

bool FolderIdentities::wasListed(FolderIdentity identity) {
    Shard& shard = shardOf(identity);
    std::lock_guard lock(shard.mutex);
    const auto found = shard.entered.constFind(identity);
    return found != shard.entered.cend() && !*found;
}

}  // namespace melorack::walk
