/*
 * Reads the local time of day as seconds, measures the span between two readings and formats
 * seconds for messages.
 */
#include "clock.h"

#include <QLocale>
#include <QTime>

namespace melorack {

namespace {
constexpr double secondsPerDay = 86400.0;
}

double SystemClock::secondsSinceMidnight() {
    const float seconds = static_cast<float>(QTime::currentTime().msecsSinceStartOfDay()) / 1000.0f;
    return static_cast<double>(seconds);
}

double elapsedSeconds(double start, double end) {
    const double elapsed = end - start;
    // From 86399 to 1.5 the difference is -86397.5, and adding a day gives 2.5.
    return elapsed < 0.0 ? elapsed + secondsPerDay : elapsed;
}

QString secondsText(double seconds) {
    QLocale locale = QLocale::system();
    locale.setNumberOptions(QLocale::OmitGroupSeparator);
    return locale.toString(seconds, 'g', 15);
}

}  // namespace melorack
