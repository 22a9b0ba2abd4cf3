// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The window's run under a limit on memory, as `ulimit -v` sets it, in a
// child process: where not even the run's own thread can be started, the run
// fails with a message, the window is given back, and the old files stay.
#include "file_faults.h"
#include "main_window_test.h"

#include <QProcess>

namespace melorack::test {
namespace {

TEST_F(MainWindowTest, RunWhoseThreadCannotStartFailsWithAMessage) {
    if (!memoryLimitsWork()) {
        GTEST_SKIP() << memoryLimitSkipMessage;
    }
    makeSongs({"a.mp3"});
    writeFile(folders.listingFile(), "the previous listing\r\n");
    writeFile(report(), "the previous page\r\n");

    // The window in a process of its own (low_memory_window_child.cpp),
    // whose memory is limited once the window is up.
    QProcess child;
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(MELORACK_LOW_MEMORY_WINDOW_CHILD, {folders.root()});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "the limit ended the process";
    ASSERT_EQ(child.exitCode(), 0);

    const QStringList seen = QString::fromUtf8(readFile(folders.path("outcome"))).split('|');
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], "Could not start the song list of\n" + music() +
                           "\n\nResource temporarily unavailable");
    EXPECT_EQ(seen[1], "controls given back");
    EXPECT_EQ(readFile(folders.listingFile()), "the previous listing\r\n");
    EXPECT_EQ(readFile(report()), "the previous page\r\n");
    EXPECT_EQ(entriesOf(folders.profile()), QStringList({"mp3dir.dat", "mp3s.txt"}));
}

}  // namespace
}  // namespace melorack::test
