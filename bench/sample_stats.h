// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <vector>

namespace melorack::bench {

// The times of one measurement, repeated.
class Samples {
public:
    void add(double seconds) { seconds_.push_back(seconds); }
    bool empty() const { return seconds_.empty(); }
    double median() const;
    double fastest() const;
    double slowest() const;
    // "0.123 s (0.120 .. 0.130, 5 runs)"
    QString summary() const;

private:
    std::vector<double> seconds_;
};

}  // namespace melorack::bench
