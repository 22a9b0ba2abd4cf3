#pragma once

#include "main_window.h"

#include <QSignalSpy>

#include <gtest/gtest.h>

namespace melorack::test {

// Does what starts a run (a click, a key) and lets the event loop run until
// the run is over, as a user waits for its message.
template <typename Start>
void runToEnd(MainWindow& window, Start start) {
    QSignalSpy ended(&window, &MainWindow::runEnded);
    start();
    if (ended.isEmpty() && !ended.wait(60000)) {
        ADD_FAILURE() << "the run did not end";
    }
}

// Clicks Create MP3 List and waits for the run to end.
void clickCreateList(MainWindow& window);

}  // namespace melorack::test
