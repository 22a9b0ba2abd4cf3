// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "window_driver.h"

#include <QWidget>

#include <gtest/gtest.h>

namespace melorack::test {

// Waits until the lists of a picker show their folder. They nearly always do
// at once; a folder that takes a while to read, on a busy machine say, shows
// its names a moment later, a very large one later still.
inline void waitForPickerLists(const QWidget& picker, int timeoutMilliseconds = 5000) {
    EXPECT_TRUE(driver::waitForPickerLists(picker, timeoutMilliseconds));
}

}  // namespace melorack::test
