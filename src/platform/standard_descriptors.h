// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace melorack {

// Gives standard input, output and error a file where the program was
// started with one of them closed (`melorack >&- 2>&-`, as some launchers
// and services start programs): each closed one is opened on /dev/null.
// Called first, before any pipe, socket or file is opened, so that none of
// them takes descriptor 0, 1 or 2, where whatever is printed or read would
// reach it. Where /dev/null cannot be opened, the root folder, read-only,
// holds the place, on which every write fails.
void openClosedStandardDescriptors();

}  // namespace melorack
