// The progress line's text, and the bytes it writes over itself on a
// terminal (read here through a pipe).
#include "progress_line.h"

#include "print_text.h"

#include <QLocale>

#include <gtest/gtest.h>

#include <fcntl.h>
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

}  // namespace
}  // namespace melorack
