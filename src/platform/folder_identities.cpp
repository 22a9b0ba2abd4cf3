#include "platform/folder_identities.h"

namespace melorack::walk {

FolderIdentities::Entry FolderIdentities::enter(const FolderIdentity& identity,
                                                const std::shared_ptr<Folder>& folder,
                                                std::shared_ptr<Folder>& earlier) {
    Shard& shard = shardOf(identity);
    std::lock_guard lock(shard.mutex);
    const auto [found, added] = shard.folders.try_emplace(identity, folder);
    if (added) {
        return Entry::First;
    }
    earlier = found->second.lock();
    return earlier ? Entry::Again : Entry::Listed;
}

void FolderIdentities::listed(const FolderIdentity& identity) {
    Shard& shard = shardOf(identity);
    std::lock_guard lock(shard.mutex);
    if (const auto found = shard.folders.find(identity); found != shard.folders.end()) {
        found->second.reset();
    }
}

}  // namespace melorack::walk
