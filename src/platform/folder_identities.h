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

// Every folder the walk has entered, by identity, so that no folder is read
// or listed twice however many links or mounts lead to it. The first reader
// to enter a folder reads it; whoever enters it again by another path gets
// the folder that reader holds, and the writer lists it at whichever of the
// paths comes first in the listing.
class FolderIdentities {
public:
    enum class Entry {
        First,   // no one had entered it: `folder` is to read it
        Again,   // entered before and not listed yet: `earlier` is the folder read
        Listed,  // entered before and listed
    };

    Entry enter(FolderIdentity identity, const std::shared_ptr<Folder>& folder,
                std::shared_ptr<Folder>& earlier);

    // The writer begins to list the folder: whoever enters it from now on
    // skips it, and the folder is no longer held here.
    void listed(FolderIdentity identity);

private:
    // A cache line each, so that threads at different shards do not meet.
    struct alignas(64) Shard {
        std::mutex mutex;
        // One entry for every folder entered: the folder that reads it until
        // it is listed, empty from then on.
        QHash<FolderIdentity, std::shared_ptr<Folder>> entered;
    };

    Shard& shardOf(FolderIdentity identity) { return shards_[qHash(identity) % shards_.size()]; }

    std::array<Shard, 16> shards_;
};

}  // namespace melorack::walk
