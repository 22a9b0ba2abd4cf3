// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "song_list.h"
#include "squeezed_bytes.h"

#include <future>
#include <optional>

namespace melorack {

// A song list put aside until it may be wanted back. A big list is squeezed
// on a thread of its own, so that while a run makes its new list the old
// one costs a fraction of its memory; taken back, it is the same list.
class SetAsideSongs {
public:
    // Lists with fewer bytes of entries than this are kept as they are.
    static constexpr qsizetype squeezedFrom = 4 * 1024 * 1024;

    SetAsideSongs() = default;
    explicit SetAsideSongs(SongList songs, qsizetype from = squeezedFrom);

    // Waits for the squeeze, if one is under way.
    SongList takeBack();

private:
    // The squeezed list, or the list itself where it could not be squeezed.
    struct Kept {
        std::optional<SqueezedBytes> squeezed;
        SongList songs;
    };

    SongList songs_;
    std::future<Kept> kept_;
};

}  // namespace melorack
