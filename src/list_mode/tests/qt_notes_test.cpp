// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Qt's own notes stay off standard error in the list mode.
#include "qt_notes.h"

#include "test_folders.h"

#include <QFile>
#include <QTemporaryFile>

#include <gtest/gtest.h>

#include <cstdio>

#include <unistd.h>

namespace melorack {
namespace {

// Standard error sent into a file for the test's span.
class CapturedStandardError {
public:
    CapturedStandardError() {
        // Text still buffered belongs to the old target, so it is flushed before the descriptor
        // changes.
        std::fflush(stderr);
        // A QTemporaryFile has no handle or name until it is opened.
        file_.open();
        saved_ = dup(STDERR_FILENO);
        dup2(file_.handle(), STDERR_FILENO);
    }
    ~CapturedStandardError() { restore(); }
    QByteArray text() {
        // Restoring flushes stderr into the file first, so the read sees everything.
        restore();
        return test::readFile(file_.fileName());
    }

private:
    void restore() {
        // A saved_ of -1 marks the work as done, so the destructor does nothing after text().
        if (saved_ >= 0) {
            std::fflush(stderr);
            dup2(saved_, STDERR_FILENO);
            close(saved_);
            saved_ = -1;
        }
    }
    QTemporaryFile file_;
    int saved_ = -1;
};

TEST(QtNotes, StayOffStandardErrorButWhatStopsTheProgramDoesNot) {
    // A null handler selects Qt's default one, and the handler replaced is returned so that it can
    // be put back.
    const QtMessageHandler previous = qInstallMessageHandler(nullptr);
    CapturedStandardError captured;
    keepQtNotesOffStandardError();
    qDebug("a debug message");
    qInfo("an info message");
    qWarning("QStandardPaths: XDG_RUNTIME_DIR not set, defaulting to '/tmp/runtime-root'");
    qCritical("a critical message");
    const QByteArray text = captured.text();
    qInstallMessageHandler(previous);
    EXPECT_EQ(text, QByteArray("a critical message\n"));
}

}  // namespace
}  // namespace melorack
