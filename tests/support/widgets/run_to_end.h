// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "driven_run.h"
#include "main_window.h"

#include <gtest/gtest.h>

namespace melorack::test {

// Does what starts a run (a click, a key) and lets the event loop run until
// the run is over, as a user waits for its message; the test fails when it
// does not end.
template <typename Start>
void runToEnd(MainWindow& window, Start start) {
    if (!driver::runToEnd(window, start)) {
        ADD_FAILURE() << "the run did not end";
    }
}

// Clicks Create MP3 List and waits for the run to end.
inline void clickCreateList(MainWindow& window) {
    if (!driver::clickCreateList(window)) {
        ADD_FAILURE() << "the run did not end";
    }
}

}  // namespace melorack::test
