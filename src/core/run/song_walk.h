// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mp3_tree_walk.h"
#include "run_context.h"

#include <optional>

namespace melorack {

class LineWriter;
class SongCollector;
class TagStage;

// Walks the run's folder into `listing` and `collector` at once, the songs
// named by `tags` when given. The songs are made on a thread of their own, or
// by the walk itself where no thread can be started. Empty when memory ran
// out on the way.
std::optional<WalkReport> listSongs(const RunContext& run, LineWriter& listing,
                                    SongCollector& collector, TagStage* tags);

// The folders and links below the run's folder that the walk skipped.
UnreadFolders unreadFolders(const WalkReport& report);

}  // namespace melorack
