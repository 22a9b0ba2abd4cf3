// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "control_names.h"

#include <array>
#include <functional>
#include <vector>

class QWidget;

namespace melorack {
class MainWindow;
}

namespace melorack::driver {

// How long a run of the tests may take before it is taken as not ending.
inline constexpr int runTimeoutMilliseconds = 60000;

// Does what starts a run (a click, a key) and lets the event loop run until
// the run is over, as a user waits for its message; false when it was not
// over within the timeout.
bool runToEnd(MainWindow& window, const std::function<void()>& start,
              int timeoutMilliseconds = runTimeoutMilliseconds);

// Clicks Create MP3 List and waits for the run to end, as above.
bool clickCreateList(MainWindow& window, int timeoutMilliseconds = runTimeoutMilliseconds);

// The seven input controls of the main window, in the order in which they are
// disabled and enabled together.
inline constexpr std::array<const char*, 7> inputControls{
    names::cmdArtList, names::cmdList, names::cmdFrom, names::txtFrom,
    names::txtName,    names::cmdTo,   names::txtTo};

// Which of the seven input controls of `window` are enabled, in their order.
std::vector<bool> inputControlsEnabled(const QWidget& window);

}  // namespace melorack::driver
