// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "run_context.h"

#include <optional>

namespace melorack {

class LineWriter;

// Writes the whole new page of `songCount` songs beside the old one, its song
// lines from the body file, and brings it to the disk: empty, or why it could
// not be written. The caller puts it in place.
std::optional<SongListResult> writePage(const RunContext& run, LineWriter& page,
                                        qsizetype songCount);

}  // namespace melorack
