#pragma once

#include "songlist/list_run.h"
#include "windows/main_window.h"

#include <QSignalSpy>
#include <QString>

#include <gtest/gtest.h>

#include <stop_token>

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

// A list creation run over `folder` into `files` on the calling thread, for
// Ann, without a window: to its end, unless `stop` is requested on the way.
SongListResult runListing(const SongListFiles& files, const QString& folder,
                          std::stop_token stop = {}, const StepObserver& onStep = {});

}  // namespace melorack::test
