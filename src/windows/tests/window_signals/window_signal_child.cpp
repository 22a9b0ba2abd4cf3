// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The program with its main window, as main() runs it, driven through its
// real controls into the state that its first argument names; it prints
// "ready" on standard output once there, for the test that started it to
// send a termination signal. The rest of the arguments go to the program.
//
//   idle             the window as it starts
//   run              a run under way (its body file is there)
//   folder-picker    Name changed to "Bob", then the folder picker open
//   file-picker      Name changed to "Bob", then the file picker open
//   closing-message  a run's closing message open
//   artist-window    the artist window open after a run
//   artist-message   the artist window's load message open
//   context-menu     the Name box's context menu open
#include "control_names.h"
#include "main_window.h"
#include "own_files.h"
#include "window_driver.h"
#include "window_program.h"

#include <QApplication>
#include <QContextMenuEvent>
#include <QFile>
#include <QLineEdit>
#include <QTest>
#include <QTimer>

#include <cstdio>
#include <cstring>
#include <deque>
#include <functional>
#include <memory>
#include <string>

namespace {

using melorack::MainWindow;
namespace driver = melorack::driver;
namespace names = melorack::names;

// Waits for each step's moment, then does it.
struct Step {
    std::function<bool()> due;
    std::function<void()> act;
};

void answer() {
    driver::answerShownMessageBox();
}

void sayReady() {
    std::puts("ready");
    std::fflush(stdout);
}

class Driver {
public:
    Driver(MainWindow& window, const std::string& state) : window_(window) {
        const auto always = [] { return true; };
        const auto messageOpen = [] { return driver::shownMessageBox() != nullptr; };
        const auto click = [this](const char* name) {
            return [this, name] { driver::click(window_, name); };
        };
        const auto ready = [] { sayReady(); };
        if (state == "idle") {
            steps_ = {{always, ready}};
        } else if (state == "run") {
            steps_ = {{always, click(names::cmdList)},
                      {[] { return QFile::exists(melorack::ownFiles().body); }, ready}};
        } else if (state == "folder-picker" || state == "file-picker") {
            const char* button = state == "folder-picker" ? names::cmdFrom : names::cmdTo;
            const char* picker = state == "folder-picker" ? names::dlgCreateFrom : names::dlgSaveTo;
            steps_ = {{always, [this] { typeName(QStringLiteral("Bob")); }},
                      {always, click(button)},
                      {[picker] { return driver::shownWindow(picker) != nullptr; }, ready}};
        } else if (state == "context-menu") {
            steps_ = {{always, [this] { openContextMenu(); }},
                      {[] { return QApplication::activePopupWidget() != nullptr; }, ready}};
        } else if (state == "closing-message") {
            steps_ = {{always, click(names::cmdList)}, {messageOpen, ready}};
        } else if (state == "artist-window" || state == "artist-message") {
            steps_ = {{always, click(names::cmdList)},
                      {messageOpen, answer},
                      {[this] { return driver::isEnabled(window_, names::cmdArtList); },
                       click(names::cmdArtList)},
                      {messageOpen, state == "artist-message" ? ready : answer}};
            if (state == "artist-window") {
                steps_.push_back({[] {
                                      return driver::shownWindow(names::dlgArtList) != nullptr &&
                                             driver::shownMessageBox() == nullptr;
                                  },
                                  ready});
            }
        }
        // The window's own timer, gone with it at the program's end.
        auto* timer = new QTimer(&window);
        QObject::connect(timer, &QTimer::timeout, [this] { advance(); });
        timer->start(10);
    }

    bool knowsState() const { return !steps_.empty(); }

private:
    void openContextMenu() const {
        auto& box = driver::control<QLineEdit>(window_, names::txtName);
        QContextMenuEvent event(QContextMenuEvent::Mouse, QPoint(4, 4),
                                box.mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(&box, &event);
    }

    void typeName(const QString& name) const {
        auto& box = driver::control<QLineEdit>(window_, names::txtName);
        box.selectAll();
        QTest::keyClicks(&box, name);
    }

    // A step may open a box whose own loop must go on driving: it is done
    // from the event queue, as Qt fires no timer again within its own
    // timeout, and taken off the list first.
    void advance() {
        if (steps_.empty() || !steps_.front().due()) {
            return;
        }
        const Step step = steps_.front();
        steps_.pop_front();
        QMetaObject::invokeMethod(&window_, step.act, Qt::QueuedConnection);
    }

    MainWindow& window_;
    std::deque<Step> steps_;
};

}  // namespace

int main(int argc, char* argv[]) {
    if (argc < 2) {
        std::fputs("usage: melorack_window_signal_child STATE [Qt option]...\n", stderr);
        return 2;
    }
    const std::string state = argv[1];
    argv[1] = argv[0];
    std::unique_ptr<Driver> driver;
    const int status = melorack::runWindowProgram(argc - 1, argv + 1, [&](MainWindow& window) {
        driver = std::make_unique<Driver>(window, state);
        if (!driver->knowsState()) {
            std::fprintf(stderr, "no state %s\n", state.c_str());
            std::exit(2);
        }
    });
    driver.reset();
    return status;
}
