// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "driven_run.h"

#include "main_window.h"
#include "window_driver.h"

#include <QSignalSpy>

namespace melorack::driver {

// Watches runEnded from before the start, so a run that ends within start() is counted and the
// event loop is entered only for one still going; clickCreateList waits the same way.
bool runToEnd(MainWindow& window, const std::function<void()>& start, int timeoutMilliseconds) {
    QSignalSpy ended(&window, &MainWindow::runEnded);
    start();
    return !ended.isEmpty() || ended.wait(timeoutMilliseconds);
}

bool clickCreateList(MainWindow& window, int timeoutMilliseconds) {
    return runToEnd(
        window, [&window] { click(window, names::cmdList); }, timeoutMilliseconds);
}

std::vector<bool> inputControlsEnabled(const QWidget& window) {
    std::vector<bool> enabled;
    // Keeps the order of inputControls, so each index stands for the same control.
    for (const char* name : inputControls) {
        enabled.push_back(isEnabled(window, name));
    }
    return enabled;
}

}  // namespace melorack::driver
