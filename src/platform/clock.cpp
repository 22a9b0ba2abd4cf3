// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "clock.h"

#include <QLocale>

#include <chrono>

namespace melorack {

namespace {
constexpr double secondsPerDay = 86400.0;
}

double SystemClock::secondsSinceMidnight() {
    const auto sinceStart = std::chrono::steady_clock::now().time_since_epoch();
    // The remainder falls back to 0 every 24 hours, the wrap that elapsedSeconds() undoes.
    const auto ofDay = std::chrono::duration_cast<std::chrono::milliseconds>(sinceStart) %
                       std::chrono::milliseconds(std::chrono::hours(24));
    // From 65536 seconds on a float steps by 1/128, so 86399.999 comes out as 86400.
    const float seconds = static_cast<float>(ofDay.count()) / 1000.0f;
    return static_cast<double>(seconds);
}

double elapsedSeconds(double start, double end) {
    const double elapsed = end - start;
    // From 86399 to 1 gives -86398, plus 86400 is 2; whole days between the readings are lost.
    return elapsed < 0.0 ? elapsed + secondsPerDay : elapsed;
}

QString secondsText(double seconds) {
    QLocale locale = QLocale::system();
    // Keeps 1234.5 from showing as "1,234.5" where the locale groups digits.
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(seconds, 'g', 15);
}

}  // namespace melorack
