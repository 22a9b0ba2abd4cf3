// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "sample_stats.h"

#include <algorithm>

namespace melorack::bench {

// Collects the seconds of repeated runs and reduces them to median, extremes and a printable line;
// without samples each figure is 0.
double Samples::median() const {
    if (seconds_.empty()) {
        return 0.0;
    }
    // Sorts a copy, leaving the samples in the order they were added.
    std::vector<double> sorted = seconds_;
    std::sort(sorted.begin(), sorted.end());
    const size_t middle = sorted.size() / 2;
    // Of five samples this takes index 2; of four, the mean of indexes 1 and 2.
    return sorted.size() % 2 == 1 ? sorted[middle] : (sorted[middle - 1] + sorted[middle]) / 2.0;
}

double Samples::fastest() const {
    return seconds_.empty() ? 0.0 : *std::min_element(seconds_.begin(), seconds_.end());
}

double Samples::slowest() const {
    return seconds_.empty() ? 0.0 : *std::max_element(seconds_.begin(), seconds_.end());
}

QString Samples::summary() const {
    return QStringLiteral("%1 s  (min %2, max %3, %4 runs)")
        .arg(median(), 0, 'f', 3)
        .arg(fastest(), 0, 'f', 3)
        .arg(slowest(), 0, 'f', 3)
        .arg(seconds_.size());
}

}  // namespace melorack::bench
