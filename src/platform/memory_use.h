// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace melorack {

// Has large blocks of memory, such as a big song list's, given back to the
// system as soon as they are freed, so that one big run after another does
// not leave the program holding the memory of the runs before.
void returnLargeBlocksWhenFreed();

// Gives the memory a finished run freed back to the system, from the heaps of
// every thread, so that the next run starts from where the program began.
void returnFreedMemory();

}  // namespace melorack
