// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_probe.h"

#include "window_driver.h"

#include <QCursor>
#include <QEvent>
#include <QGuiApplication>

#include <algorithm>

namespace melorack::bench {

namespace {
// Measures how responsive the window stays during a run and whether the wait cursor is up while it
// is busy. Between begin and end, timer ticks record the gaps between events, and the event filter
// follows the caption. Both feed the same cursor counters until the caption turns idle; the
// results hold until the next begin.
const QString idleCaption = QStringLiteral("Melorack");
constexpr int tickMilliseconds = 10;

bool waitCursorShown() {
    const QCursor* cursor = QGuiApplication::overrideCursor();
    return cursor != nullptr && cursor->shape() == Qt::WaitCursor;
}
}  // namespace

// Keeps references only, so the window and the clock must outlive the probe, and the clock must be
// running before begin.
RunProbe::RunProbe(QObject& window, const QElapsedTimer& clock) : window_(window), clock_(clock) {
    timer_.setInterval(tickMilliseconds);
    timer_.setTimerType(Qt::PreciseTimer);
    connect(&timer_, &QTimer::timeout, this, [this] { tick(); });
    window_.installEventFilter(this);
}

void RunProbe::begin() {
    listing_ = true;
    captionIdle_ = false;
    longestGap_ = 0;
    cursorChecks_ = 0;
    checksWithoutWaitCursor_ = 0;
    cursorRestored_ = false;
    lastBusyCaption_.clear();
    lastMark_ = clock_.nsecsElapsed();
    timer_.start();
}

void RunProbe::end() {
    if (!listing_) {
        return;
    }
    // Counts the stretch since the last tick, which could be the longest one.
    mark();
    timer_.stop();
    listing_ = false;
    cursorRestored_ = !waitCursorShown();
}

void RunProbe::mark() {
    const qint64 now = clock_.nsecsElapsed();
    longestGap_ = std::max(longestGap_, now - lastMark_);
    lastMark_ = now;
}

void RunProbe::tick() {
    if (!listing_) {
        return;
    }
    mark();
    if (!captionIdle_) {
        checkCursor();
    }
}

void RunProbe::checkCursor() {
    ++cursorChecks_;
    if (!waitCursorShown()) {
        ++checksWithoutWaitCursor_;
    }
}

bool RunProbe::eventFilter(QObject* watched, QEvent* event) {
    if (listing_ && watched == &window_ && event->type() == QEvent::WindowTitleChange) {
        const QString caption = driver::caption(window_);
        if (caption == idleCaption) {
            // Stays set until the next begin, so later captions and ticks no longer check the
            // cursor.
            captionIdle_ = true;
        } else if (!captionIdle_) {
            lastBusyCaption_ = caption;
            checkCursor();
        }
    }
    // Passes the event on, so the window still handles it.
    return QObject::eventFilter(watched, event);
}

}  // namespace melorack::bench
