// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "set_aside_songs.h"

#include <new>
#include <system_error>
#include <utility>

namespace melorack {

namespace {
// zlib's sizes are kept in 32 bits.
constexpr qsizetype squeezedUpTo = qsizetype(1) << 30;
}  // namespace

SetAsideSongs::SetAsideSongs(SongList songs, qsizetype from) : songs_(std::move(songs)) {
    if (songs_.isEmpty() || songs_.entryBytes() < from || songs_.entryBytes() > squeezedUpTo) {
        return;
    }
    try {
        kept_ = std::async(std::launch::async, [shared = songs_]() mutable {
            // The thread's own copy goes with the squeeze, and the memory of
            // the list with it.
            SongList list = std::move(shared);
            try {
                return Kept{list.squeezed(), SongList()};
            } catch (const std::bad_alloc&) {
                return Kept{std::nullopt, std::move(list)};
            }
        });
        songs_ = SongList();
    } catch (const std::system_error&) {
        // No thread to be had: the list stays as it is.
    }
}

SongList SetAsideSongs::takeBack() {
    if (!kept_.valid()) {
        return std::exchange(songs_, SongList());
    }
    Kept kept = kept_.get();
    return kept.squeezed ? SongList::unsqueezed(std::move(*kept.squeezed)) : std::move(kept.songs);
}

}  // namespace melorack
