// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace melorack::bench {

// Times the two pickers of the real main window over large folders: the
// report picker over a folder of 200,000 files none of which is a page, the
// folder picker over a folder of 50,000 subfolders. Prints, for each, how
// soon the picker was shown after the click on Browse.., how soon its lists
// were full, and the longest time the window went without handling events
// from the click until half a second after that. Returns the program's exit
// status.
int runPickerBench(int repetitions);

}  // namespace melorack::bench
