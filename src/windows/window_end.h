// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QTimer>
#include <QWidget>

#include <optional>

namespace melorack {

class DesktopMessageBox;
class TerminationSignals;

// Ends the program with its windows on a termination signal as closing its
// windows would, without waiting for any answer, since a log-out cannot wait:
// the message boxes close at once (later messages go to standard error),
// then every other window closes, a picker saving the settings and the
// artist window writing its page as their closes do, then the main window,
// which stops a run. Windows are closed only from the outermost event loop,
// once every box's own loop has returned, so that a window whose building a
// box interrupted is closed once it stands.
class WindowEnd final : public QObject {
    Q_OBJECT

public:
    WindowEnd(TerminationSignals& termination, DesktopMessageBox& messages);

    // The window whose close ends the program, closed after the others.
    void watch(QWidget& mainWindow);

    // The status the program ends with: 128 + the signal's number after a
    // signal, otherwise `loopStatus`, that of the event loop.
    int exitStatus(int loopStatus) const;

private:
    void begin(int signalNumber);
    void closeWindows();

    DesktopMessageBox& messages_;
    QPointer<QWidget> mainWindow_;
    std::optional<int> signal_;
    QTimer closing_;
};

}  // namespace melorack
