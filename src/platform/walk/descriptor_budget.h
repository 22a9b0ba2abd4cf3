// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <cstddef>

namespace melorack {

// How many descriptors the walk may hold open at once: what the process's
// limit (getrlimit) leaves over those open now, less a few for the files the
// rest of the run opens meanwhile; at most `most`, and at least one.
size_t folderDescriptorBudget(size_t most);

}  // namespace melorack
