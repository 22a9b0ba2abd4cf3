// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run under a limit on memory, as `ulimit -v` sets it, in a child process:
// a thread that cannot be started and memory that cannot be had fail the run
// with a message, or let it complete, and never end the process; the old
// files stay byte for byte and nothing is left behind.
#include "list_run.h"

#include "case_name.h"
#include "file_faults.h"
#include "test_folders.h"

#include <QProcess>

#include <gtest/gtest.h>

namespace melorack {
namespace {

using test::readFile;
using test::writeFile;

constexpr int songCount = 300;

SongListFiles filesIn(const QString& folder) {
    return {folder + "/mp3s.txt", folder + "/mp3s.html", folder + "/mp3s_tmp.html"};
}

struct LimitCase : test::NamedCase {
    qint64 spareKiB;  // beyond what the process holds when the limit comes
    bool runMayComplete;
};

class LimitedMemory : public testing::TestWithParam<LimitCase> {};

TEST_P(LimitedMemory, FailsTheRunWithAMessageOrCompletesIt) {
    if (!test::memoryLimitsWork()) {
        GTEST_SKIP() << test::memoryLimitSkipMessage;
    }
    test::TestFolders folders;
    for (int i = 0; i < songCount; ++i) {
        writeFile(folders.path(QString("music/%1/A - %1.mp3").arg(i)));
    }
    const SongListFiles files = filesIn(folders.root());
    writeFile(files.listingPath, "the previous listing\r\n");
    writeFile(files.listFile, "the previous page\r\n");

    // The run in a process of its own (limited_memory_child.cpp), whose
    // memory is limited first, as `ulimit -v` limits a program from its
    // start.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(MELORACK_LIMITED_MEMORY_CHILD,
                {QString::number(GetParam().spareKiB), folders.root()});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "the limit ended the process";
    ASSERT_EQ(child.exitCode(), 0);

    const QString outcome = QString::fromUtf8(readFile(folders.path("outcome")));
    if (GetParam().runMayComplete && outcome == "completed") {
        EXPECT_EQ(readFile(files.listingPath).count("\r\n"), songCount);
        EXPECT_TRUE(readFile(files.listFile).contains(QByteArray::number(songCount) + "  total"));
    } else {
        EXPECT_TRUE(outcome.startsWith("Could not ")) << outcome.toStdString();
        EXPECT_TRUE(outcome.endsWith("\n\n" + qt_error_string(ENOMEM)) ||
                    outcome.endsWith("\n\n" + qt_error_string(EAGAIN)))
            << outcome.toStdString();
        EXPECT_EQ(readFile(files.listingPath), "the previous listing\r\n");
        EXPECT_EQ(readFile(files.listFile), "the previous page\r\n");
    }
    EXPECT_EQ(test::entriesOf(folders.root()),
              QStringList({"mp3s.html", "mp3s.txt", "music", "outcome", "profile", "work"}));
}

// Room for the run's buffers but for no thread; for two of the run's three
// buffers of a megabyte; for none of them.
INSTANTIATE_TEST_SUITE_P(Limits, LimitedMemory,
                         testing::Values(LimitCase{"NoRoomForAThread", 4096, true},
                                         LimitCase{"NoRoomForThePage", 2560, false},
                                         LimitCase{"NoRoomForAnyBuffer", 512, false}),
                         test::caseName<LimitCase>);

}  // namespace
}  // namespace melorack
