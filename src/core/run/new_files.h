// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "run_context.h"

namespace melorack {

class LineWriter;
class SongCollector;

// Closes the body file and writes the page from it; `listing`, when there
// is one, is brought to the disk meanwhile on a thread of its own. Both new
// files replace the old ones only once both are whole.
SongListResult writeAndReplace(const RunContext& run, LineWriter& body, SongCollector& collector,
                               LineWriter* listing);

}  // namespace melorack
