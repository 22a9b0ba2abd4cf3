// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picker_bench.h"

#include "sample_stats.h"

#include "clock.h"
#include "control_names.h"
#include "fake_platform.h"
#include "main_window.h"
#include "mounted_drives.h"
#include "window_driver.h"

#include <QCoreApplication>
#include <QDeadlineTimer>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QFile>
#include <QLocale>
#include <QTemporaryDir>
#include <QTimer>

#include <algorithm>
#include <cstdio>
#include <stdexcept>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack::bench {

namespace {

// Fills two temporary folders, one with many files and one with many subfolders, and measures how
// fast the main window's pickers open over them and how long the event loop stalls meanwhile.
// runPickerBench makes the folders first, then builds one PickerBench, whose window serves all the
// openings. Each call of open clicks a browse button, waits for the picker and its lists, lets the
// layout settle and cancels. The resulting Opening values go to printOpenings, which summarises
// the three times separately. A picker that does not open or fill in time ends the run with
// std::runtime_error.
constexpr int fileCount = 200000;
constexpr int folderCount = 50000;
constexpr int settleMilliseconds = 500;

void print(const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    // Flushed at once, so that finished results show during a long run even when the output goes
    // to a pipe or a file.
    std::fflush(stdout);
}

// The result of mkdir is not looked at: if the folder is missing, making the first file in it
// throws.
void makeFiles(const QByteArray& folder) {
    mkdir(folder.constData(), 0755);
    for (int i = 0; i < fileCount; ++i) {
        // Padding to six digits keeps all names the same length, and in number order when sorted
        // as text: 42 gives "Track 000042 of a large folder.mp3".
        const QByteArray path = folder + "/Track " + QByteArray::number(i).rightJustified(6, '0') +
                                " of a large folder.mp3";
        const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
        if (fd < 0) {
            throw std::runtime_error("could not make " + path.toStdString());
        }
        close(fd);
    }
}

void makeFolders(const QByteArray& folder) {
    mkdir(folder.constData(), 0755);
    for (int i = 0; i < folderCount; ++i) {
        const QByteArray path = folder + "/Album " + QByteArray::number(i).rightJustified(5, '0');
        if (mkdir(path.constData(), 0755) != 0) {
            throw std::runtime_error("could not make " + path.toStdString());
        }
    }
}

// One opening of a picker: the seconds from the click to the picker shown,
// to its lists full, and the longest time in between without events.
struct Opening {
    double shown = 0.0;
    double filled = 0.0;
    double longestGap = 0.0;
};

// Owns the window and the services it is built from. Members are built in the order of their
// declaration and destroyed in reverse, so the services must stay above platform_, and platform_
// above window_.
class PickerBench {
public:
    PickerBench(const QString& folders, const QString& files)
        : platform_{messages_, clock_, drives_, saveDialog_}, window_(platform_) {
        driver::setText(window_, names::txtFrom, folders);
        driver::setText(window_, names::txtTo, files + QStringLiteral("/mp3s.html"));
        driver::showWindow(window_);
    }

    // Runs one opening from the click to the cancelled picker. The clock starts just before the
    // click, so shown and filled both count from there, and filled includes shown.
    Opening open(const char* browse, const char* picker) {
        QElapsedTimer clock;
        clock.start();
        qint64 lastTick = 0;
        qint64 longestGap = 0;
        // Closes the stretch since the previous mark and keeps the longest. It runs at every timer
        // tick, and by hand where a stretch has to be closed without waiting for a tick.
        const auto mark = [&] {
            const qint64 now = clock.nsecsElapsed();
            longestGap = std::max(longestGap, now - lastTick);
            lastTick = now;
        };
        QTimer ticks;
        ticks.setTimerType(Qt::PreciseTimer);
        QObject::connect(&ticks, &QTimer::timeout, mark);
        // Ticks arrive only while events are handled, so a free loop leaves gaps of about 10 ms,
        // while a handler that blocks for 300 ms shows up as a gap of about 0.3 s.
        ticks.start(10);

        driver::click(window_, browse);
        // Counts the time spent inside the click itself, during which the timer may not have
        // fired.
        mark();
        // The picker shows once its lists show the folder, the first part of
        // a large one's names in them.
        const QWidget* opened = driver::waitForShownWindow(picker, 60000);
        if (opened == nullptr) {
            throw std::runtime_error(std::string(picker) + " did not open");
        }
        const QWidget& shown = *opened;
        Opening opening;
        opening.shown = secondsOf(clock.nsecsElapsed());
        if (!driver::waitForPickerLists(shown, 60000)) {
            throw std::runtime_error(std::string(picker) + " did not fill its lists");
        }
        mark();
        opening.filled = secondsOf(clock.nsecsElapsed());
        // The list views lay out their rows a slice at a time after that.
        QDeadlineTimer settled(settleMilliseconds);
        // Keeps the events flowing, and with them the ticks, so that stalls during the late layout
        // still count towards the longest gap.
        while (!settled.hasExpired()) {
            QCoreApplication::processEvents(QEventLoop::AllEvents,
                                            static_cast<int>(settled.remainingTime()));
        }
        mark();
        opening.longestGap = secondsOf(longestGap);
        // Cancelling and deleting the picker lets the next opening build and find a fresh one
        // instead of this one.
        driver::click(shown, names::cancelButton);
        driver::deleteClosedWindows();
        return opening;
    }

private:
    static double secondsOf(qint64 nanoseconds) { return static_cast<double>(nanoseconds) / 1e9; }

    driver::FakeMessageBox messages_;
    SystemClock clock_;
    MountedDrives drives_;
    driver::FakeSaveFileDialog saveDialog_;
    PlatformServices platform_;
    MainWindow window_;
};

void printOpenings(const QString& what, const QList<Opening>& openings) {
    Samples shown;
    Samples filled;
    Samples gaps;
    for (const Opening& opening : openings) {
        shown.add(opening.shown);
        filled.add(opening.filled);
        gaps.add(opening.longestGap);
    }
    print(what);
    print(QStringLiteral("  shown after the click        ") + shown.summary());
    print(QStringLiteral("  lists full after the click   ") + filled.summary());
    print(QStringLiteral("  longest time without events  ") + gaps.summary());
}

}  // namespace

int runPickerBench(int repetitions) {
    // Removes the folders when it goes out of scope. As bench is declared later, its window is
    // gone by then.
    QTemporaryDir work;
    if (!work.isValid()) {
        throw std::runtime_error("no temporary folder");
    }
    const QString files = work.filePath(QStringLiteral("files"));
    const QString folders = work.filePath(QStringLiteral("folders"));
    makeFiles(QFile::encodeName(files));
    makeFolders(QFile::encodeName(folders));
    print(
        QStringLiteral("Pickers over a folder of %1 files, none of them pages, and a folder of %2 "
                       "subfolders (one warm-up, then %3 openings each)")
            .arg(QLocale(QLocale::English).toString(fileCount),
                 QLocale(QLocale::English).toString(folderCount))
            .arg(repetitions));
    PickerBench bench(folders, files);
    for (const auto& [browse, picker, what] :
         {std::tuple{names::cmdTo, names::dlgSaveTo,
                     QStringLiteral("Report picker, 200,000 files")},
          std::tuple{names::cmdFrom, names::dlgCreateFrom,
                     QStringLiteral("Folder picker, 50,000 subfolders")}}) {
        // The warm-up: its times are dropped, so that one-time costs of the first opening stay out
        // of the samples.
        bench.open(browse, picker);
        QList<Opening> openings;
        for (int i = 0; i < repetitions; ++i) {
            openings.append(bench.open(browse, picker));
        }
        printOpenings(what, openings);
    }
    return 0;
}

}  // namespace melorack::bench
