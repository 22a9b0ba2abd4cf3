// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Another instance of the program on the same profile folder, for the tests
// of two instances at once, in the role its first argument names:
//
//   run FOLDER PAGE   makes a list of FOLDER into PAGE through a main window,
//                     as a user would, and ends with 0 once the run's closing
//                     message said it completed (1 otherwise)
//   hold-lock FILE    takes the run lock FILE and holds it until it is killed
//                     (a minute at most)
//
// Its profile folder is $USERPROFILE, its current directory the one it is
// started in.
#include "control_names.h"
#include "driven_run.h"
#include "fake_platform.h"
#include "main_window.h"
#include "window_driver.h"

#include <QLockFile>
#include <QStringList>

#include <chrono>
#include <cstdio>
#include <memory>
#include <thread>

namespace {

using namespace melorack;

int holdLock(const QString& file) {
    QLockFile lock(file);
    if (!lock.lock()) {
        std::fprintf(stderr, "could not take the lock %s\n", qPrintable(file));
        return 1;
    }
    std::this_thread::sleep_for(std::chrono::minutes(1));
    return 0;
}

int runThroughWindow(const QString& folder, const QString& page) {
    driver::FakePlatform platform;
    MainWindow window(platform.services);
    driver::showWindow(window);
    driver::setText(window, names::txtFrom, folder);
    driver::setText(window, names::txtTo, page);
    if (!driver::clickCreateList(window)) {
        std::fputs("the run did not end\n", stderr);
        return 1;
    }
    const QString said = platform.messages.shown.value(0).text;
    if (platform.messages.shown.size() != 1 || !said.startsWith("MP3 list completed in ")) {
        std::fprintf(stderr, "the run ended with %lld messages, the first: %s\n",
                     static_cast<long long>(platform.messages.shown.size()), qPrintable(said));
        return 1;
    }
    return 0;
}

}  // namespace

int main(int argc, char* argv[]) {
    const QStringList arguments = [argc, argv] {
        QStringList all;
        for (int i = 1; i < argc; ++i) {
            all.append(QString::fromLocal8Bit(argv[i]));
        }
        return all;
    }();
    if (arguments.size() == 2 && arguments[0] == "hold-lock") {
        return holdLock(arguments[1]);
    }
    if (arguments.size() == 3 && arguments[0] == "run") {
        qputenv("QT_QPA_PLATFORM", "offscreen");
        const std::unique_ptr<QCoreApplication> application = driver::windowApplication(argc, argv);
        return runThroughWindow(arguments[1], arguments[2]);
    }
    std::fputs("usage: melorack_second_instance_child run FOLDER PAGE | hold-lock FILE\n", stderr);
    return 2;
}
