// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "run_context.h"

#include <optional>

namespace melorack {

struct WalkProblem;

// Why the run's folder cannot be listed, or its page not written, before
// anything is written: an empty box names no folder (and would list the whole
// system), nor any page.
std::optional<SongListResult> refusal(const RunContext& run);

// The run fails on a folder that could not be listed.
SongListResult unlistedFolder(const WalkProblem& problem);

// The run fails for want of memory.
SongListResult outOfMemory(const RunContext& run);

}  // namespace melorack
