// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace melorack {

// Seconds since midnight with a fraction, read at single precision: the
// readings an elapsed time is the difference of.
class Clock {
public:
    Clock() = default;
    Q_DISABLE_COPY_MOVE(Clock)
    virtual ~Clock() = default;
    virtual double secondsSinceMidnight() = 0;
};

// The system's monotonic clock, its seconds counted from the midnights of
// its own days: a change of the wall clock (summer time, an NTP step, a user
// setting the time) comes into no elapsed time.
class SystemClock final : public Clock {
public:
    double secondsSinceMidnight() override;
};

// Seconds from `start` to `end`, two readings of a Clock; a span that crosses
// midnight counts the day's wrap instead of coming out negative.
double elapsedSeconds(double start, double end);

// Seconds as messages show them: as many significant digits as the value
// needs, at most 15, with the locale's decimal separator ("2.5").
QString secondsText(double seconds);

}  // namespace melorack
