// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_end.h"

#include "desktop_message_box.h"
#include "termination_signals.h"

#include <QApplication>
#include <QThread>

namespace melorack {

WindowEnd::WindowEnd(TerminationSignals& termination, DesktopMessageBox& messages)
    : messages_(messages) {
    // With an interval of zero the timer fires whenever the event loop has no other events, so a
    // check that fails is soon repeated.
    closing_.setInterval(0);
    connect(&closing_, &QTimer::timeout, this, &WindowEnd::closeWindows);
    connect(&termination, &TerminationSignals::received, this, &WindowEnd::begin);
}

void WindowEnd::watch(QWidget& mainWindow) {
    mainWindow_ = &mainWindow;
}

int WindowEnd::exitStatus(int loopStatus) const {
    return signal_ ? TerminationSignals::exitStatusFor(*signal_) : loopStatus;
}

// Later signals find the program ending already.
void WindowEnd::begin(int signalNumber) {
    if (signal_) {
        return;
    }
    signal_ = signalNumber;
    messages_.stopAsking();
    closing_.start();
}

void WindowEnd::closeWindows() {
    // The outermost loop has level 1; a box's own loop inside it makes that 2.
    if (mainWindow_.isNull() || messages_.isAsking() || QThread::currentThread()->loopLevel() > 1) {
        return;  // the main window is still being built, or a box's loop still unwinds
    }
    closing_.stop();
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window != mainWindow_ && window->isVisible()) {
            window->close();
        }
    }
    mainWindow_->close();
    QCoreApplication::exit(exitStatus(0));
}

}  // namespace melorack
