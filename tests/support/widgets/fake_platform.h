// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "platform_services.h"

#include <QList>
#include <QString>
#include <QStringList>

#include <deque>
#include <functional>

// Fakes of the platform services a window is given, for the tests and the
// benchmark: messages that are read instead of shown, a clock whose readings
// are chosen, and the mounted drives.

namespace melorack::driver {

// Records every message instead of showing it, and answers it at once.
// `onShow` runs while the message is "open", as a user would look at the
// windows before pressing OK.
class FakeMessageBox final : public MessageBox {
public:
    struct Shown {
        QString title;
        QString text;
        Icon icon;
    };

    void show(const QString& title, const QString& text, Icon icon) override {
        shown.append({title, text, icon});
        if (onShow) {
            onShow(shown.last());
        }
    }

    QList<Shown> shown;
    std::function<void(const Shown&)> onShow;
};

// Gives the readings queued in `readings`, then the real clock's; `onRead`
// hears of every reading as it is taken.
class FakeClock final : public Clock {
public:
    double secondsSinceMidnight() override {
        if (onRead) {
            onRead();
        }
        if (readings.empty()) {
            return system.secondsSinceMidnight();
        }
        const double reading = readings.front();
        readings.pop_front();
        return reading;
    }

    std::deque<double> readings;
    std::function<void()> onRead;
    SystemClock system;
};

class FakeDrives final : public Drives {
public:
    QStringList mountPoints() override { return points; }

    QStringList points{QStringLiteral("/")};
};

// Answers each question for a file with the next of `answers` (empty: the
// user cancelled), and records what it was asked.
class FakeSaveFileDialog final : public SaveFileDialog {
public:
    struct Asked {
        QString caption;
        QString suggested;
        QString filter;
    };

    QString askForFile(QWidget& window, const QString& caption, const QString& suggested,
                       const QString& filter) override {
        static_cast<void>(window);
        asked.append({caption, suggested, filter});
        if (answers.empty()) {
            return {};
        }
        const QString answer = answers.front();
        answers.pop_front();
        return answer;
    }

    QList<Asked> asked;
    std::deque<QString> answers;
};

struct FakePlatform {
    FakeMessageBox messages;
    FakeClock clock;
    FakeDrives drives;
    FakeSaveFileDialog saveDialog;
    PlatformServices services{messages, clock, drives, saveDialog};
};

}  // namespace melorack::driver
