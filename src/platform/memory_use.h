#pragma once

namespace melorack {

// Has large blocks of memory, such as a big song list's, given back to the
// system as soon as they are freed, so that one big run after another does
// not leave the program holding the memory of the runs before.
void returnLargeBlocksWhenFreed();

}  // namespace melorack
