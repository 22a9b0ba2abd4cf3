// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program started with standard descriptors closed, as some
// launchers and services start programs (`melorack >&- 2>&-`): the window
// starts and a SIGTERM ends it, the list runs to its end, and what was closed
// is /dev/null in the running program.
#include "list_program_fixture.h"

#include "run_lock.h"

#include "case_name.h"
#include "print_text.h"
#include "settings_file.h"

#include <QDeadlineTimer>
#include <QFile>
#include <QFileInfo>
#include <QThread>

#include <atomic>
#include <stop_token>

#include <signal.h>

namespace melorack::test {
namespace {

// Which of the three descriptors a start closes, as the shell closes them.
struct ClosedCase : NamedCase {
    const char* closing;  // the shell's redirections
    bool inputClosed;
};

QProcessEnvironment offscreenEnvironment(const QString& home, const QString& profile) {
    // No XDG_RUNTIME_DIR: Qt's first note on standard error says so.
    QProcessEnvironment environment = noDisplayEnvironment(home, profile);
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    return environment;
}

const ClosedCase closedCases[] = {
    {{"OutputAndError"}, ">&- 2>&-", false},
    {{"AllThree"}, "<&- >&- 2>&-", true},
};

class ClosedDescriptors : public ListProgramTest, public testing::WithParamInterface<ClosedCase> {
protected:
    // The program started through the shell, which closes the descriptors
    // and then becomes the program, so that the child's process is its.
    void startClosed(const QStringList& arguments) {
        program.start(
            QStringLiteral("/bin/sh"),
            QStringList{QStringLiteral("-c"),
                        QStringLiteral("exec \"$0\" \"$@\" ") + QLatin1String(GetParam().closing),
                        QStringLiteral(MELORACK_PROGRAM)} +
                arguments,
            folders.work());
    }

    // The descriptors the start closed, each with what the running child
    // has it open on.
    QStringList closedDescriptorTargets() const {
        QStringList targets;
        for (int fd = GetParam().inputClosed ? 0 : 1; fd <= 2; ++fd) {
            targets.append(QFile::symLinkTarget(
                QStringLiteral("/proc/%1/fd/%2").arg(program.processId()).arg(fd)));
        }
        return targets;
    }

    // True once the shell has become the program and the program holds each
    // descriptor the start closed: whatever took it first keeps it.
    bool closedDescriptorsTaken() const {
        const QDeadlineTimer deadline(60000);
        const QString exe = QStringLiteral("/proc/%1/exe").arg(program.processId());
        while (QFile::symLinkTarget(exe) !=
                   QFileInfo(QStringLiteral(MELORACK_PROGRAM)).canonicalFilePath() ||
               closedDescriptorTargets().contains(QString())) {
            if (!program.isRunning() || deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(5);
        }
        return true;
    }

    // True once the program has its handler for `signalNumber` (its
    // status's SigCgt mask tells).
    bool catchesSignal(int signalNumber) const {
        const QDeadlineTimer deadline(60000);
        const QString status = QStringLiteral("/proc/%1/status").arg(program.processId());
        const auto caught = [&] {
            QFile file(status);
            if (!file.open(QIODevice::ReadOnly)) {
                return false;
            }
            for (const QByteArray& line : file.readAll().split('\n')) {
                if (line.startsWith("SigCgt:")) {
                    const qulonglong mask = line.mid(7).trimmed().toULongLong(nullptr, 16);
                    return (mask >> (signalNumber - 1) & 1) != 0;
                }
            }
            return false;
        };
        while (!caught()) {
            if (!program.isRunning() || deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(5);
        }
        return true;
    }

    // True once the window has written its settings file, as it does at start.
    bool windowStarted() const {
        const QDeadlineTimer deadline(60000);
        while (!QFileInfo(folders.settingsFile()).isFile()) {
            if (!program.isRunning() || deadline.hasExpired()) {
                return false;
            }
            QThread::msleep(5);
        }
        return program.isRunning();
    }

    ChildProgram program{offscreenEnvironment(home(), folders.profile())};
};

// Where the program's own pipe took descriptors 1 and 2, Qt's first note
// went into it, was read as a signal and ended the program at once; with
// all three closed, the pipe took 0 and 1, and 2 was whatever came next.
TEST_P(ClosedDescriptors, TheWindowStartsAndASigtermEndsIt) {
    startClosed({});
    ASSERT_TRUE(windowStarted());
    for (const QString& target : closedDescriptorTargets()) {
        EXPECT_EQ(target, QStringLiteral("/dev/null"));
    }
    program.sendSignal(SIGTERM);
    const Ended ended = program.finish();
    EXPECT_EQ(ended.exitStatus, 128 + SIGTERM);
    EXPECT_EQ(
        readFile(folders.settingsFile()),
        settingsBytes(home(), home() + QStringLiteral("/mp3s.html"), QStringLiteral("Luser")));
    EXPECT_EQ(entriesOf(folders.profile()), QStringList{QStringLiteral("mp3dir.dat")});
}

// The list's closing message goes to /dev/null, and the run succeeds.
TEST_P(ClosedDescriptors, TheListRunsToItsEnd) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    QDir().mkpath(folders.path(QStringLiteral("out")));
    startClosed({QStringLiteral("--list"), QStringLiteral("--from"), music(),
                 QStringLiteral("--to"), page(), QStringLiteral("--name"), QStringLiteral("Ann")});
    const Ended ended = program.finish();
    EXPECT_EQ(ended.exitStatus, 0);
    EXPECT_EQ(ended.standardOutput, QByteArray());
    EXPECT_EQ(ended.standardError, QByteArray());
    EXPECT_EQ(readFile(page()), QByteArray("<html>\r\n\r\n<head>\r\n  <title>\r\n"
                                           "    Ann's MP3 List\r\n  </title>\r\n</head>\r\n\r\n"
                                           "<body>\r\n\r\nAnn's MP3 List<br>\r\n"
                                           " 1  total songs<br>\r\n<br>\r\n"
                                           "Ann - One<br>\r\n</body></html>\r\n"));
    EXPECT_EQ(readFile(folders.listingFile()),
              (music() + QStringLiteral("/Ann - One.mp3\r\n")).toUtf8());
    EXPECT_EQ(entriesOf(folders.profile()), QStringList{QStringLiteral("mp3s.txt")});
}

// A list that waits for its lock is still running: what was closed is
// /dev/null, and Ctrl-C's signal ends it.
TEST_P(ClosedDescriptors, AWaitingListHasDevNullForWhatWasClosed) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    QDir().mkpath(folders.path(QStringLiteral("out")));
    RunLock otherRun(folders.profile() + QStringLiteral("/mp3s.txt.lock"));
    std::atomic<bool> waiting{false};
    ASSERT_EQ(otherRun.acquire(std::stop_token(), waiting), RunLock::Outcome::Locked);
    const QString lockBefore = nodeAt(folders.profile() + QStringLiteral("/mp3s.txt.lock"));
    startClosed({QStringLiteral("--list"), QStringLiteral("--from"), music(),
                 QStringLiteral("--to"), page(), QStringLiteral("--name"), QStringLiteral("Ann")});
    ASSERT_TRUE(closedDescriptorsTaken());
    for (const QString& target : closedDescriptorTargets()) {
        EXPECT_EQ(target, QStringLiteral("/dev/null"));
    }
    ASSERT_TRUE(catchesSignal(SIGINT));
    program.sendSignal(SIGINT);
    const Ended ended = program.finish();
    EXPECT_EQ(ended.exitStatus, 128 + SIGINT);
    EXPECT_FALSE(QFile::exists(page()));
    EXPECT_EQ(nodeAt(folders.profile() + QStringLiteral("/mp3s.txt.lock")), lockBefore);
    EXPECT_EQ(entriesOf(folders.profile()), QStringList{QStringLiteral("mp3s.txt.lock")});
}

INSTANTIATE_TEST_SUITE_P(Starts, ClosedDescriptors, testing::ValuesIn(closedCases),
                         caseName<ClosedCase>);

}  // namespace
}  // namespace melorack::test
