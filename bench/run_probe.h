// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

namespace melorack::bench {

// Watches the main window through a whole run, from the click to its closing
// message: a timer ticking every 10 ms shows how long the event loop went
// without processing events, and while the caption shows the progress, each
// tick and each change of the caption checks the busy cursor.
class RunProbe final : public QObject {
public:
    RunProbe(QObject& window, const QElapsedTimer& clock);

    // Call just before the click that starts the run.
    void begin();
    // Call when the run's closing message shows.
    void end();

    double longestGapSeconds() const { return static_cast<double>(longestGap_) / 1e9; }
    // The cursor is checked at every tick and every change of the caption.
    bool busyCursorThroughout() const { return cursorChecks_ > 0 && checksWithoutWaitCursor_ == 0; }
    bool cursorRestored() const { return cursorRestored_; }
    // The last busy caption seen, e.g. "Melorack — 12,345 songs found".
    const QString& lastBusyCaption() const { return lastBusyCaption_; }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    void tick();
    void mark();
    void checkCursor();

    QObject& window_;
    const QElapsedTimer& clock_;
    QTimer timer_;
    bool listing_ = false;
    bool captionIdle_ = false;  // the caption is back to the idle one
    qint64 lastMark_ = 0;
    qint64 longestGap_ = 0;
    int cursorChecks_ = 0;
    int checksWithoutWaitCursor_ = 0;
    bool cursorRestored_ = false;
    QString lastBusyCaption_;
};

}  // namespace melorack::bench
