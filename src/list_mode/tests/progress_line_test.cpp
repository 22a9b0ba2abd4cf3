// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The progress line's text, and the bytes it writes over itself on a
// terminal (read here through a pipe, and through a real pseudo-terminal of
// a width that changes).
#include "progress_line.h"

#include "print_text.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <pty.h>
#include <sys/ioctl.h>
#include <termios.h>
#include <unistd.h>

namespace melorack {
namespace {

// The first field of the initializer picks the waiting text. With it true the counts 3 and 7 leave
// no trace.
TEST(ProgressText, TellsFoldersAndSongsOrTheWaitForAnotherRun) {
    // The expected texts group digits with commas, as in 13,520, so the default locale is fixed
    // here rather than taken from the machine.
    QLocale::setDefault(QLocale(QLocale::English, QLocale::UnitedStates));
    EXPECT_EQ(progressText({false, 1204, 13520}),
              QStringLiteral("melorack: 1,204 folders read, 13,520 songs found"));
    EXPECT_EQ(progressText({false, 0, 0}),
              QStringLiteral("melorack: 0 folders read, 0 songs found"));
    EXPECT_EQ(progressText({true, 3, 7}),
              QStringLiteral("melorack: waiting for another Melorack's list"));
    // The default locale is shared by the whole process, so later tests get the system's one back.
    QLocale::setDefault(QLocale::system());
}

class ProgressLineBytes : public testing::Test {
protected:
    // The test holds both ends of the pipe, so a read of an empty pipe would wait forever.
    // O_NONBLOCK makes it fail at once instead.
    void SetUp() override { ASSERT_EQ(pipe2(ends, O_NONBLOCK), 0); }
    void TearDown() override {
        close(ends[0]);
        close(ends[1]);
    }

    // Drains the pipe, so each call returns just the bytes written since the call before.
    QByteArray written() const {
        QByteArray bytes;
        char block[256];
        for (ssize_t count; (count = read(ends[0], block, sizeof block)) > 0;) {
            bytes.append(block, count);
        }
        return bytes;
    }

    int ends[2] = {-1, -1};
};

TEST_F(ProgressLineBytes, ReturnToTheLinesStartAndClearItBeforeEachText) {
    ProgressLine line(ends[1]);
    line.show(QStringLiteral("melorack: 1 folders read, 2 songs found"));
    line.show(QStringLiteral("melorack: 5 folders read, 9 songs found"));
    // The carriage return goes to the line's start and ESC [K clears from there to its end, so a
    // shorter text leaves no rest of a longer one.
    EXPECT_EQ(written(), QByteArray("\r\x1b[Kmelorack: 1 folders read, 2 songs found"
                                    "\r\x1b[Kmelorack: 5 folders read, 9 songs found"));
    line.erase();
    EXPECT_EQ(written(), QByteArray("\r\x1b[K"));
}

TEST_F(ProgressLineBytes, ShowAnUnchangedTextOnceAndEraseOnlyWhatIsShown) {
    {
        // The inner scope ends the line's life while the pipe is still open, so the bytes its
        // destructor writes can be read afterwards.
        ProgressLine line(ends[1]);
        line.erase();
        EXPECT_EQ(written(), QByteArray());
        line.show(QStringLiteral("melorack: waiting for another Melorack's list"));
        line.show(QStringLiteral("melorack: waiting for another Melorack's list"));
        EXPECT_EQ(written(), QByteArray("\r\x1b[Kmelorack: waiting for another Melorack's list"));
        line.erase();
        line.erase();
        EXPECT_EQ(written(), QByteArray("\r\x1b[K"));
        // The same text is written again after an erase, since it is no longer on the terminal.
        line.show(QStringLiteral("melorack: waiting for another Melorack's list"));
        EXPECT_EQ(written(), QByteArray("\r\x1b[Kmelorack: waiting for another Melorack's list"));
    }
    // A line still shown when the program ends is erased.
    EXPECT_EQ(written(), QByteArray("\r\x1b[K"));
}

// The bytes for a terminal of a known width: the text cut to one column
// less, so that it never wraps; of an unknown width (0), the whole text.
TEST(ProgressLineShowBytes, CutTheTextToOneColumnLessThanTheTerminal) {
    const QString text = QStringLiteral("melorack: 1,204 folders read, 13,520 songs found");
    EXPECT_EQ(ProgressLine::showBytes(text, 30),
              QByteArray("\r\x1b[Kmelorack: 1,204 folders read,"));
    EXPECT_EQ(ProgressLine::showBytes(text, 80), "\r\x1b[K" + text.toUtf8());
    EXPECT_EQ(ProgressLine::showBytes(text, 49), "\r\x1b[K" + text.toUtf8());
    EXPECT_EQ(ProgressLine::showBytes(text, 48), "\r\x1b[K" + text.toUtf8().chopped(1));
    EXPECT_EQ(ProgressLine::showBytes(text, 0), "\r\x1b[K" + text.toUtf8());
}

// A real pseudo-terminal of 30 columns, made 20 wide between two texts: each
// text is cut to the width it meets, and an unchanged text is shown again,
// cut anew, once the width has changed.
class ProgressLineOnTerminal : public testing::Test {
protected:
    void SetUp() override {
        const winsize size{24, 30, 0, 0};
        ASSERT_EQ(openpty(&controller, &terminal, nullptr, nullptr, &size), 0);
        // Raw, so that what the line writes is read back byte for byte.
        termios settings{};
        ASSERT_EQ(tcgetattr(terminal, &settings), 0);
        cfmakeraw(&settings);
        ASSERT_EQ(tcsetattr(terminal, TCSANOW, &settings), 0);
        ASSERT_EQ(fcntl(controller, F_SETFL, O_NONBLOCK), 0);
    }
    void TearDown() override {
        close(controller);
        close(terminal);
    }

    void resize(unsigned short columns) const {
        const winsize size{24, columns, 0, 0};
        ASSERT_EQ(ioctl(controller, TIOCSWINSZ, &size), 0);
    }

    QByteArray shown() const {
        QByteArray bytes;
        char block[256];
        for (ssize_t count; (count = read(controller, block, sizeof block)) > 0;) {
            bytes.append(block, count);
        }
        return bytes;
    }

    int controller = -1;
    int terminal = -1;
};

TEST_F(ProgressLineOnTerminal, CutsEachTextToTheWidthItMeets) {
    ProgressLine line(terminal);
    line.show(QStringLiteral("melorack: 12 folders read, 3 songs found"));
    EXPECT_EQ(shown(), QByteArray("\r\x1b[Kmelorack: 12 folders read, 3 "));
    line.show(QStringLiteral("melorack: 12 folders read, 3 songs found"));
    EXPECT_EQ(shown(), QByteArray());
    resize(20);
    line.show(QStringLiteral("melorack: 12 folders read, 3 songs found"));
    EXPECT_EQ(shown(), QByteArray("\r\x1b[Kmelorack: 12 folder"));
    line.show(QStringLiteral("melorack: 13 folders read, 3 songs found"));
    EXPECT_EQ(shown(), QByteArray("\r\x1b[Kmelorack: 13 folder"));
    resize(100);
    line.show(QStringLiteral("melorack: 13 folders read, 3 songs found"));
    EXPECT_EQ(shown(), QByteArray("\r\x1b[Kmelorack: 13 folders read, 3 songs found"));
}

}  // namespace
}  // namespace melorack
