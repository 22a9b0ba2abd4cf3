// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's run in a process whose memory is limited once the window
// is up, as `ulimit -v` limits a program, for the window's low memory test:
//
//   melorack_low_memory_window_child FOLDER
//
// FOLDER holds the profile folder ("profile"), the library ("music") and the
// page's folder ("out"). The run's first message and whether the window gave
// its input controls back go, as "MESSAGE|controls given back" (or "controls
// still busy"), into FOLDER/outcome.
#include "control_names.h"
#include "driven_run.h"
#include "fake_platform.h"
#include "file_faults.h"
#include "main_window.h"
#include "window_driver.h"

#include <QFile>

#include <cstdio>
#include <memory>
#include <vector>

namespace {

using namespace melorack;

constexpr qint64 spareBytes = 4 * 1024 * 1024;  // less than a thread's stack

// The input controls as a run that is over leaves them: all but Artist List.
const std::vector<bool> givenBack{false, true, true, true, true, true, true};

int runUnderLimit(const QString& folder) {
    driver::FakePlatform platform;
    MainWindow window(platform.services);
    driver::setText(window, names::txtFrom, folder + "/music");
    driver::setText(window, names::txtTo, folder + "/out/mp3s.html");
    driver::showWindow(window);
    if (!test::limitMemoryToSpare(spareBytes)) {
        std::fputs("could not limit the memory\n", stderr);
        return 1;
    }
    const bool ended = driver::clickCreateList(window);
    const QString message = platform.messages.shown.value(0).text;
    const bool controlsBack = driver::inputControlsEnabled(window) == givenBack;
    QFile outcome(folder + "/outcome");
    if (!ended || !outcome.open(QIODevice::WriteOnly) ||
        outcome.write(
            (message + '|' + (controlsBack ? "controls given back" : "controls still busy"))
                .toUtf8()) < 0) {
        std::fputs("the run did not end, or its outcome could not be written\n", stderr);
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    if (argc != 2) {
        std::fputs("usage: melorack_low_memory_window_child FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QFile::decodeName(argv[1]);
    qputenv("QT_QPA_PLATFORM", "offscreen");
    qputenv("USERPROFILE", QFile::encodeName(folder + "/profile"));
    const std::unique_ptr<QCoreApplication> application = driver::windowApplication(argc, argv);
    return runUnderLimit(folder);
}
