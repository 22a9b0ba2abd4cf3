// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QHash>

#include <array>
#include <cstdint>
#include <memory>
#include <mutex>

namespace melorack::walk {

struct Folder;

// A folder's identity on this system, the same whatever path leads to it.
struct FolderIdentity {
    std::uint64_t device = 0;
    std::uint64_t inode = 0;

    friend bool operator==(FolderIdentity, FolderIdentity) = default;
};

inline size_t qHash(FolderIdentity identity, size_t seed = 0) {
    return qHashMulti(seed, identity.device, identity.inode);
}

// Every folder the walk has listed, and those it has entered through a link
// or a mount point, by identity, so that no folder a link or a mount leads
// back to is read or listed twice. The first reader to enter a folder so reads
// it; whoever enters it again by another link or mount gets the folder that
// reader holds, and the writer lists it at whichever of the paths comes first
// in the listing, unless a folder of that identity was listed before. A
// folder reached by its own name is never entered here, only listed: two of
// them are two folders, though a file system may give both one inode.
class FolderIdentities {
public:
    enum class Entry {
        First,   // no one had entered it: `folder` is to read it
        Again,   // entered before and not listed yet: `earlier` is the folder read
        Listed,  // entered before and listed
    };

    Entry enter(FolderIdentity identity, const std::shared_ptr<Folder>& folder,
                std::shared_ptr<Folder>& earlier);

    // The writer begins to list a folder of this identity: whoever enters it
    // from now on skips it, and the folder is no longer held here.
    void listed(FolderIdentity identity);
    // Whether a folder of this identity has been listed.
    bool wasListed(FolderIdentity identity);

private:
    // A cache line each, so that threads at different shards do not meet.
    struct alignas(64) Shard {
        std::mutex mutex;
        // One entry for every identity entered or listed: the folder that
        // reads it until one is listed, empty from then on.
        QHash<FolderIdentity, std::shared_ptr<Folder>> entered;
    };

    Shard& shardOf(FolderIdentity identity) { return shards_[qHash(identity) % shards_.size()]; }

    std::array<Shard, 16> shards_;
};

}  // namespace melorack::walk
