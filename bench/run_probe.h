#pragma once

#include <QElapsedTimer>
#include <QObject>
#include <QString>
#include <QTimer>

class QWidget;

namespace melorack::bench {

// Watches the main window while its listing job runs: a timer ticking every
// 10 ms shows how long the event loop went without processing events, and
// each tick and each change of the caption checks the busy cursor. The job's
// end is seen as the caption going back to the idle one.
class RunProbe final : public QObject {
public:
    RunProbe(QWidget& window, const QElapsedTimer& clock);

    // Call just before the click that starts the run.
    void begin();
    // Call once the run has returned.
    void end();

    double longestGapSeconds() const { return static_cast<double>(longestGap_) / 1e9; }
    bool listingEnded() const { return ended_; }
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

    QWidget& window_;
    const QElapsedTimer& clock_;
    QTimer timer_;
    bool listing_ = false;
    bool ended_ = false;
    qint64 lastMark_ = 0;
    qint64 longestGap_ = 0;
    int cursorChecks_ = 0;
    int checksWithoutWaitCursor_ = 0;
    bool cursorRestored_ = false;
    QString lastBusyCaption_;
};

}  // namespace melorack::bench
