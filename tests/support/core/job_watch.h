// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "job.h"

#include <QCoreApplication>
#include <QList>
#include <QObject>
#include <QTest>

namespace melorack::test {

// Hears every finished() of a job, so that a test can tell how many came,
// with which outcome, and whether one came before start() returned.
class JobWatch {
public:
    explicit JobWatch(Job& job) {
        QObject::connect(&job, &Job::finished, &listener_,
                         [this](Job::Outcome outcome) { outcomes_.append(outcome); });
    }

    const QList<Job::Outcome>& outcomes() const { return outcomes_; }

    // Waits for a first finished(), then lets the events already on their
    // way come, so that a second one would be heard too.
    bool waitForEnd(int timeoutMilliseconds = 60000) {
        const bool ended =
            QTest::qWaitFor([this] { return !outcomes_.isEmpty(); }, timeoutMilliseconds);
        QCoreApplication::processEvents();
        QCoreApplication::sendPostedEvents();
        return ended;
    }

private:
    QObject listener_;
    QList<Job::Outcome> outcomes_;
};

}  // namespace melorack::test
