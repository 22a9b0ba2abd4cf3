// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>

#include <array>
#include <memory>

#include <signal.h>

class QSocketNotifier;

namespace melorack {

// SIGTERM (a log-out, a shutdown), SIGINT (Ctrl-C in the terminal), SIGQUIT
// (Ctrl-\ there, taken as Ctrl-C is, with no core dump) and SIGHUP (the
// terminal gone) turned into a Qt signal on the main thread, so
// that the program can end as closing its windows would instead of dying at
// once. The system's handler only writes the signal's number into a pipe; a
// socket notifier reads it in the event loop. One of these at a time.
class TerminationSignals final : public QObject {
    Q_OBJECT

public:
    // Catches the four signals from now on; what arrives before listen()
    // waits in the pipe. Where no pipe can be made, they keep their default
    // action, which ends the program at once.
    TerminationSignals();
    ~TerminationSignals() override;  // gives the signals their earlier actions back
    TerminationSignals(const TerminationSignals&) = delete;
    TerminationSignals& operator=(const TerminationSignals&) = delete;

    // Starts telling of the signals by received(); needs the application
    // object, whose event loop does the telling.
    void listen();

    // The exit status of a program that a signal ended: 128 + its number.
    static int exitStatusFor(int signalNumber) { return 128 + signalNumber; }

signals:
    // One of the four signals came, once for each time it was sent.
    void received(int signalNumber);

private:
    void readPipe();

    static constexpr std::array<int, 4> caught{SIGTERM, SIGINT, SIGQUIT, SIGHUP};

    std::array<int, 2> pipe_{-1, -1};
    std::array<struct sigaction, caught.size()> previous_{};
    std::unique_ptr<QSocketNotifier> notifier_;
};

}  // namespace melorack
