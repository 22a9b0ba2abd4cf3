/*
 * Sorts arrivals at a folder by its identity: the check and the insertion happen under one lock of
 * the identity's shard, so of several threads entering together a single one gets First.
 */
#include "platform/folder_identities.h"

namespace melorack::walk {

FolderIdentities::Entry FolderIdentities::enter(const FolderIdentity& identity,
                                                const std::shared_ptr<Folder>& folder,
                                                std::shared_ptr<Folder>& earlier) {
    Shard& shard = shardOf(identity);
    std::lock_guard lock(shard.mutex);
    if (shard.listed.contains(identity)) {
        return Entry::Listed;
    }
    const auto found = shard.entered.constFind(identity);
    if (found == shard.entered.cend()) {
        shard.entered.insert(identity, folder);
        return Entry::First;
    }
    earlier = found->lock();
    // When lock() yields nothing there is no folder to hand back, so the answer is Listed even if
    // listed() has not run.
    return earlier ? Entry::Again : Entry::Listed;
}

void FolderIdentities::listed(const FolderIdentity& identity) {
    Shard& shard = shardOf(identity);
    std::lock_guard lock(shard.mutex);
    shard.entered.remove(identity);
    shard.listed.insert(identity);
}

}  // namespace melorack::walk
