// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times a list creation run over a large music library against the system's
// own tools; see the "Benchmark" section of README.md.
#include "child_process.h"
#include "page_cache.h"
#include "peak_memory.h"
#include "picker_bench.h"
#include "run_probe.h"
#include "sample_stats.h"
#include "synthetic_tree.h"

#include "clock.h"
#include "control_names.h"
#include "driven_run.h"
#include "fake_platform.h"
#include "list_run.h"
#include "list_run_job.h"
#include "main_window.h"
#include "memory_use.h"
#include "mounted_drives.h"
#include "mp3_tree_walk.h"
#include "own_files.h"
#include "text_file.h"
#include "window_driver.h"

#include <QCoreApplication>
#include <QDir>
#include <QElapsedTimer>
#include <QEventLoop>
#include <QGuiApplication>
#include <QLocale>
#include <QScopeGuard>
#include <QTemporaryDir>
#include <QTimer>

#include <chrono>
#include <cstdio>
#include <functional>
#include <memory>
#include <optional>
#include <stdexcept>
#include <thread>

#include <sched.h>

namespace melorack::bench {

namespace {

struct Options {
    int repetitions = 5;
    QList<qint64> sizes;
    QString existingTree;        // measure this folder instead of making one
    QString treeToMake;          // only make a synthetic library there
    bool pickers = false;        // time the pickers over large folders instead
    QString filesFolder;         // the profile folder and the pages go here
    qint64 bigFolder = 0;        // songs of one big folder to make, for its close table
    bool closesOnly = false;     // only the whole run and its closes
    bool processesOnly = false;  // time only whole processes: the list mode and the tools
    bool runsOnly = false;       // time only whole runs: the window's, the list mode, the tools
    bool exportsOnly = false;    // time only the list mode with and without its two files
    bool cold = false;           // drop the page cache before each timed run
    QString floor;               // the floor walker, timed beside each contender
};

// A close of the window during a run.
struct CloseResult {
    bool closedDuringRun = false;  // the close came before the closing message
    double seconds = -1.0;         // from the close until the window had gone
    double windDown = -1.0;        // from the close until the run's threads were over
    bool cursorRestored = false;
    bool filesAsTheyShouldBe = false;
};

// When a close comes: at a share of the whole run's median, or once the walk
// has found every song and the run writes its page and brings both files to
// the disk.
struct CloseMoment {
    int percent = 0;
    bool lastPhase = false;
};

// Everything measured on one tree.
struct TreeResult {
    QString label;
    qint64 songs = 0;
    Samples listing;
    Samples songPage;
    Samples runListingStep;  // a run without the window: the walk, the listing and the songs
    Samples runPageStep;     // and its page, from the body file, after the listing
    Samples wholeRun;
    Samples artistLoad;
    Samples artistClose;
    QString artistCount;
    QList<QPair<CloseMoment, CloseResult>> closes;
    Samples fd;
    Samples find;
    Samples treeHtml;
    Samples listMode;  // melorack --list as a whole process
    Samples floor;     // the floor walker with both files, one run before each contender's
    qint64 listModePeakKiB = -1;
    Samples listModeExports;  // the same writing a playlist and a table beside the page
    qint64 listModeExportsPeakKiB = -1;
    qint64 peakKiB = -1;
    double longestGap = 0.0;
    bool busyCursor = true;
    bool cursorRestored = true;
    QString busyCaption;
};

void print(const QString& text) {
    std::fputs(qPrintable(text + QLatin1Char('\n')), stdout);
    std::fflush(stdout);
}

QString grouped(qint64 number) {
    return QLocale(QLocale::English).toString(number);
}

int usableCores() {
    cpu_set_t usable;
    CPU_ZERO(&usable);
    return sched_getaffinity(0, sizeof usable, &usable) == 0 ? CPU_COUNT(&usable) : -1;
}

// However long a run of a large library on a slow disk takes, it ends.
constexpr int runTimeoutMilliseconds = 60 * 60 * 1000;

double seconds(const QElapsedTimer& timer) {
    return static_cast<double>(timer.nsecsElapsed()) / 1e9;
}

void usage() {
    print(QStringLiteral(
        "usage: melorack_bench [--repetitions N] [--tree FOLDER] [--files FOLDER] [--closes-only]\n"
        "                      [--processes | --runs-only | --exports] [--cold] [--floor PATH]\n"
        "                      [SONGS...]\n"
        "       melorack_bench --big-folder SONGS\n"
        "       melorack_bench --make-tree FOLDER [SONGS]\n"
        "       melorack_bench --pickers [--repetitions N]\n"
        "  SONGS         size of each synthetic library to make and measure (default 100000)\n"
        "  --tree FOLDER measure an existing folder instead of a synthetic library\n"
        "  --files FOLDER keep the profile folder and the pages in FOLDER (a slow disk, say)\n"
        "  --closes-only measure only whole runs and closes of the window during a run\n"
        "  --big-folder  make one folder of SONGS songs and measure closes during its run\n"
        "  --make-tree   only make a synthetic library in FOLDER (created if missing)\n"
        "  --pickers     time the pickers over a folder of 200,000 files and one of 50,000\n"
        "                subfolders instead\n"
        "  --processes   time only whole processes: melorack --list beside find, fd and tree\n"
        "  --exports     time only melorack --list alone and with --playlist and --csv,\n"
        "                alternately\n"
        "  --runs-only   time only whole runs: the window's, click to message, melorack --list\n"
        "                and fd\n"
        "  --cold        drop the page cache before each timed run, as after a boot (needs\n"
        "                root); times only whole runs\n"
        "  --floor PATH  time the floor walker at PATH (floor_walk -o DIR -s -w) before each\n"
        "                timed run of melorack --list, fd and the window's run, alternately\n"
        "  --repetitions timed runs of each measurement, after one warm-up (default 5)"));
}

std::optional<Options> parseOptions(const QStringList& arguments) {
    Options options;
    for (qsizetype i = 1; i < arguments.size(); ++i) {
        const QString& argument = arguments[i];
        bool ok = true;
        if (argument == QStringLiteral("--repetitions") && i + 1 < arguments.size()) {
            options.repetitions = arguments[++i].toInt(&ok);
            ok = ok && options.repetitions > 0;
        } else if (argument == QStringLiteral("--tree") && i + 1 < arguments.size()) {
            options.existingTree = QDir(arguments[++i]).absolutePath();
        } else if (argument == QStringLiteral("--pickers")) {
            options.pickers = true;
        } else if (argument == QStringLiteral("--processes")) {
            options.processesOnly = true;
        } else if (argument == QStringLiteral("--exports")) {
            options.exportsOnly = true;
        } else if (argument == QStringLiteral("--runs-only")) {
            options.runsOnly = true;
        } else if (argument == QStringLiteral("--cold")) {
            options.cold = true;
            options.runsOnly = true;
        } else if (argument == QStringLiteral("--files") && i + 1 < arguments.size()) {
            options.filesFolder = QDir(arguments[++i]).absolutePath();
        } else if (argument == QStringLiteral("--make-tree") && i + 1 < arguments.size()) {
            options.treeToMake = QDir(arguments[++i]).absolutePath();
        } else if (argument == QStringLiteral("--big-folder") && i + 1 < arguments.size()) {
            options.bigFolder = QString(arguments[++i]).remove(QLatin1Char(',')).toLongLong(&ok);
            ok = ok && options.bigFolder > 0;
            options.closesOnly = true;
        } else if (argument == QStringLiteral("--floor") && i + 1 < arguments.size()) {
            options.floor = QDir(arguments[++i]).absolutePath();
        } else if (argument == QStringLiteral("--closes-only")) {
            options.closesOnly = true;
        } else {
            options.sizes.append(QString(argument).remove(QLatin1Char(',')).toLongLong(&ok));
            ok = ok && options.sizes.last() > 0;
        }
        if (!ok) {
            return std::nullopt;
        }
    }
    // Only whole runs are timed from a cold cache; the rest needs one warm.
    if ((options.runsOnly || options.exportsOnly) && (options.closesOnly || options.pickers)) {
        return std::nullopt;
    }
    if (options.sizes.isEmpty() && options.existingTree.isEmpty() && options.treeToMake.isEmpty() &&
        !options.pickers && options.bigFolder == 0) {
        options.sizes.append(100000);
    }
    return options;
}

// Times `measure` once to warm the caches, then `repetitions` times, each
// after `prepare` when given (untimed).
Samples repeat(int repetitions, const std::function<double()>& measure,
               const std::function<void()>& prepare = {}) {
    Samples samples;
    measure();
    for (int i = 0; i < repetitions; ++i) {
        if (prepare) {
            prepare();
        }
        const double time = measure();
        if (time >= 0.0) {
            samples.add(time);
        }
    }
    return samples;
}

// The walk alone, into a listing file as a run writes it.
double timeListing(const QString& tree, const QString& listingPath) {
    QElapsedTimer timer;
    timer.start();
    LineWriter listing(listingPath, LineWriter::Mode::Replace);
    std::atomic<qint64> found{0};
    if (!listing.open()) {
        throw std::runtime_error(listing.errorString().toStdString());
    }
    const QByteArray folder = QFile::encodeName(tree);
    walkMp3Tree(
        folder, [&listing](const QByteArray& path) { listing.writeRawLine(path); }, found,
        std::stop_token(), defaultReaderCount(folder));
    if (!listing.commit()) {
        throw std::runtime_error(listing.errorString().toStdString());
    }
    return seconds(timer);
}

// A run as the window's job makes it, timed by its steps: the listing with
// the songs, then the page.
void timeRunSteps(const QString& tree, const QString& workFolder, TreeResult& result) {
    QElapsedTimer timer;
    timer.start();
    qint64 pageStarted = -1;
    RunProgress progress;
    const SongListResult run = runSongList(
        {workFolder + QStringLiteral("/steps.txt"), workFolder + QStringLiteral("/steps.html"),
         workFolder + QStringLiteral("/steps_body.html")},
        tree, QStringLiteral("Bench"), progress, std::stop_token(), [&](RunStep step) {
            if (step == RunStep::WritingPage) {
                pageStarted = timer.nsecsElapsed();
            }
        });
    if (!run.error.isEmpty() || pageStarted < 0) {
        throw std::runtime_error("the run failed: " + run.error.toStdString());
    }
    result.runListingStep.add(static_cast<double>(pageStarted) / 1e9);
    result.runPageStep.add(static_cast<double>(timer.nsecsElapsed() - pageStarted) / 1e9);
}

double timeSongPage(const QString& tree, const QString& listingPath, const QString& workFolder) {
    QElapsedTimer timer;
    timer.start();
    const SongListResult result =
        writeSongList({listingPath, workFolder + QStringLiteral("/page.html"),
                       workFolder + QStringLiteral("/page_body.html")},
                      tree, QStringLiteral("Bench"));
    if (!result.error.isEmpty()) {
        throw std::runtime_error(result.error.toStdString());
    }
    return seconds(timer);
}

// The real main window, run by clicks, with its files in a folder of its own.
class WindowBench {
public:
    WindowBench(const QString& tree, const QString& workFolder)
        : platform_{messages_, clock_, drives_, saveDialog_},
          window_(platform_),
          probe_(window_, timer_) {
        timer_.start();
        // Every message is answered at once; a run's closing message ends
        // its probe.
        messages_.onShow = [this](const driver::FakeMessageBox::Shown&) {
            shownAt_ = timer_.nsecsElapsed();
            probe_.end();
            if (waitingForMessage_ != nullptr) {
                waitingForMessage_->quit();
            }
        };
        driver::setText(window_, names::txtFrom, tree);
        driver::setText(window_, names::txtTo, workFolder + QStringLiteral("/mp3s.html"));
        driver::setText(window_, names::txtName, QStringLiteral("Bench"));
        driver::showWindow(window_);
    }

    // One run from the click of the button to its closing message, in seconds.
    double timeRun(TreeResult& result, qint64 expectedSongs) {
        shownAt_ = -1;
        resetPeakResident();
        probe_.begin();
        const qint64 clicked = timer_.nsecsElapsed();
        runToEnd();
        result.peakKiB = std::max(result.peakKiB, peakResidentKiB());
        checkRun(expectedSongs);
        recordProbe(result);
        return static_cast<double>(shownAt_ - clicked) / 1e9;
    }

    qint64 songCount() const { return driver::rowCount(window_, names::lstList); }

    // Opens the artist window on the list of the last run: the seconds from
    // the click to its closing message (the tally and the list filled).
    double timeArtistLoad(TreeResult& result) {
        shownAt_ = -1;
        const qint64 clicked = timer_.nsecsElapsed();
        // A long list is tallied on a thread: its message comes from the
        // event loop, a short one's before the click returns.
        QEventLoop tallied;
        waitingForMessage_ = &tallied;
        const auto stopWaiting = qScopeGuard([this] { waitingForMessage_ = nullptr; });
        driver::click(window_, names::cmdArtList);
        if (shownAt_ < 0) {
            tallied.exec();
        }
        if (shownAt_ < 0 || !lastMessage().startsWith(QStringLiteral("Artist list"))) {
            throw std::runtime_error("the artist window did not report its load: " +
                                     lastMessage().toStdString());
        }
        result.artistCount =
            driver::text(driver::requireShownWindow(names::dlgArtList), names::txtTotal);
        return static_cast<double>(shownAt_ - clicked) / 1e9;
    }

    // Closes the artist window: the seconds to write the artist page and give
    // the main window back.
    double timeArtistClose() {
        QWidget& artistWindow = driver::requireShownWindow(names::dlgArtList);
        QElapsedTimer closing;
        closing.start();
        artistWindow.close();
        const double time = seconds(closing);
        driver::deleteClosedWindows();
        if (!window_.isEnabled() || !driver::isEnabled(window_, names::cmdArtList)) {
            throw std::runtime_error("the artist window did not give the main window back");
        }
        return time;
    }

    // Closes the window at `moment` of a run, as a user giving up on a slow
    // disk would: how long from the close until the window had gone and
    // until the run's threads were over, and whether the page and the
    // listing stayed as they were and nothing stayed behind. The window is
    // shown again afterwards for the next measurement.
    CloseResult timeClose(CloseMoment moment, std::chrono::milliseconds delay, qint64 songs) {
        const OwnFiles own = ownFiles();
        const QByteArray pageBefore = contents(driver::text(window_, names::txtTo));
        const QByteArray listingBefore = contents(own.listing);
        qint64 closedAt = -1;
        qint64 goneAt = -1;
        qint64 woundDownAt = -1;
        const auto close = [&] {
            closedAt = timer_.nsecsElapsed();
            window_.close();
            goneAt = timer_.nsecsElapsed();
        };
        QTimer watch;
        if (moment.lastPhase) {
            watch.setInterval(1);
            QObject::connect(&watch, &QTimer::timeout, &window_, [&] {
                const ListRunJob* job = window_.findChild<ListRunJob*>();
                if (closedAt < 0 && job != nullptr && job->songsFound() >= songs) {
                    close();
                }
            });
            watch.start();
        } else {
            QTimer::singleShot(delay, &window_, close);
        }
        QEventLoop windingDown;
        const QMetaObject::Connection woundDown =
            QObject::connect(&window_, &MainWindow::stoppedRunEnded, [&] {
                woundDownAt = timer_.nsecsElapsed();
                windingDown.quit();
            });
        shownAt_ = -1;
        runToEnd();
        watch.stop();
        CloseResult result;
        result.closedDuringRun = closedAt >= 0 && shownAt_ < 0;
        if (result.closedDuringRun) {
            // The program's end waits for a stopped run's threads, as here.
            if (woundDownAt < 0) {
                QTimer::singleShot(60000, &windingDown, &QEventLoop::quit);
                windingDown.exec();
            }
            if (woundDownAt < 0) {
                throw std::runtime_error("a stopped run did not wind down");
            }
        }
        QObject::disconnect(woundDown);
        result.seconds = static_cast<double>(goneAt - closedAt) / 1e9;
        result.windDown = static_cast<double>(woundDownAt - closedAt) / 1e9;
        result.cursorRestored = QGuiApplication::overrideCursor() == nullptr;
        // A close that came after the run's last look at its stop finds both
        // new files in place.
        const QByteArray pageAfter = contents(driver::text(window_, names::txtTo));
        const QByteArray listingAfter = contents(own.listing);
        const bool bothOld = pageAfter == pageBefore && listingAfter == listingBefore;
        const bool bothNew =
            pageAfter.contains(" " + QByteArray::number(songs) + "  total songs<br>") &&
            listingAfter.count("\r\n") == songs;
        result.filesAsTheyShouldBe =
            (bothOld || bothNew) && !QFile::exists(own.body) && !QFile::exists(own.lock);
        driver::showWindow(window_);
        return result;
    }

private:
    // Clicks Create MP3 List and lets the event loop run until the run has
    // ended, however long it takes.
    void runToEnd() {
        if (!driver::clickCreateList(window_, runTimeoutMilliseconds)) {
            throw std::runtime_error("a run did not end within an hour");
        }
    }

    QString lastMessage() const {
        return messages_.shown.isEmpty() ? QString() : messages_.shown.last().text;
    }

    static QByteArray contents(const QString& path) {
        QFile file(path);
        return file.open(QIODevice::ReadOnly) ? file.readAll() : QByteArray();
    }

    void checkRun(qint64 expectedSongs) const {
        if (shownAt_ < 0 || !lastMessage().startsWith(QStringLiteral("MP3 list"))) {
            throw std::runtime_error("the run did not end with its message: " +
                                     lastMessage().toStdString());
        }
        if (expectedSongs >= 0 && songCount() != expectedSongs) {
            throw std::runtime_error("the run listed " + std::to_string(songCount()) +
                                     " songs, expected " + std::to_string(expectedSongs));
        }
    }

    void recordProbe(TreeResult& result) const {
        result.longestGap = std::max(result.longestGap, probe_.longestGapSeconds());
        result.busyCursor = result.busyCursor && probe_.busyCursorThroughout();
        result.cursorRestored = result.cursorRestored && probe_.cursorRestored();
        result.busyCaption = probe_.lastBusyCaption();
    }

    QElapsedTimer timer_;
    driver::FakeMessageBox messages_;
    qint64 shownAt_ = -1;                      // when the last message was shown, on timer_
    QEventLoop* waitingForMessage_ = nullptr;  // quit by the next message
    SystemClock clock_;
    MountedDrives drives_;
    driver::FakeSaveFileDialog saveDialog_;
    PlatformServices platform_;
    MainWindow window_;
    RunProbe probe_;
};

QStringList findCommand(const QString& tree) {
    return {QStringLiteral("find"),   tree,
            QStringLiteral("-type"),  QStringLiteral("f"),
            QStringLiteral("-iname"), QStringLiteral("*.mp3")};
}

// fd is "fdfind" in Debian's package.
QString fdCommand() {
    for (const QString& name : {QStringLiteral("fd"), QStringLiteral("fdfind")}) {
        if (commandExists(name)) {
            return name;
        }
    }
    return {};
}

QStringList fdArguments(const QString& fd, const QString& tree) {
    return {fd,
            QStringLiteral("-u"),
            QStringLiteral("-t"),
            QStringLiteral("f"),
            QStringLiteral("-e"),
            QStringLiteral("mp3"),
            QStringLiteral("."),
            tree};
}

QStringList treeCommand(const QString& tree) {
    return {QStringLiteral("tree"), QStringLiteral("-H"), tree, tree};
}

// The profile folder (and the pages) of the runs, and their current
// directory.
void enterWorkFolder(const QString& workFolder) {
    const QString profile = workFolder + QStringLiteral("/profile");
    QDir().mkpath(profile);
    qputenv("USERPROFILE", QFile::encodeName(profile));
    QDir::setCurrent(workFolder);
}

// The list mode as a user starts it, the whole process from its start to its
// end: over `tree` into a page in the work folder, with the work folder's
// profile folder.
QStringList listModeCommand(const QString& tree, const QString& workFolder) {
    return {QStringLiteral(MELORACK_PROGRAM), QStringLiteral("--list"),
            QStringLiteral("--from"),         tree,
            QStringLiteral("--to"),           workFolder + QStringLiteral("/list_mode.html"),
            QStringLiteral("--name"),         QStringLiteral("Bench")};
}

// The list mode writing a playlist and a table beside its page.
QStringList listModeExportsCommand(const QString& tree, const QString& workFolder) {
    return listModeCommand(tree, workFolder) +
           QStringList{QStringLiteral("--playlist"), workFolder + QStringLiteral("/list_mode.m3u8"),
                       QStringLiteral("--csv"), workFolder + QStringLiteral("/list_mode.csv")};
}

// A whole run of the list mode, its peak memory kept in `peakKiB`.
double timeListModeRun(const QStringList& command, qint64& peakKiB) {
    const ProcessRun run = runCommand(command);
    peakKiB = std::max(peakKiB, run.peakKiB);
    return run.seconds;
}

void checkListModeFiles(const QString& workFolder, qint64 expectedSongs, const TreeResult& result) {
    QFile page(workFolder + QStringLiteral("/list_mode.html"));
    const QByteArray total = " " + QByteArray::number(expectedSongs) + "  total songs<br>";
    if (result.listMode.empty() || !page.open(QIODevice::ReadOnly) ||
        (expectedSongs >= 0 && !page.readAll().contains(total))) {
        throw std::runtime_error("the list mode failed or wrote another page");
    }
    QFile table(workFolder + QStringLiteral("/list_mode.csv"));
    QFile playlist(workFolder + QStringLiteral("/list_mode.m3u8"));
    if (result.listModeExports.empty() || !table.open(QIODevice::ReadOnly) ||
        !playlist.open(QIODevice::ReadOnly) ||
        (expectedSongs >= 0 && (table.readAll().count('\n') != expectedSongs + 1 ||
                                playlist.readAll().count('\n') != 2 * expectedSongs + 1))) {
        throw std::runtime_error("the list mode wrote no playlist or table, or other ones");
    }
}

// The list mode alone, each run after `prepareAlone` (the floor's, when
// timed), alternated with the same writing a playlist and a table beside the
// page, each after `prepare`: the two meet the same state of the machine.
void timeListModes(const QString& tree, const QString& workFolder, qint64 expectedSongs,
                   int repetitions, const std::function<void()>& prepareAlone,
                   const std::function<void()>& prepare, TreeResult& result) {
    const QStringList alone = listModeCommand(tree, workFolder);
    const QStringList withExports = listModeExportsCommand(tree, workFolder);
    for (int i = 0; i <= repetitions; ++i) {  // the first of each is the warm-up
        if (prepareAlone) {
            prepareAlone();
        }
        const double aloneTime = timeListModeRun(alone, result.listModePeakKiB);
        if (prepare) {
            prepare();
        }
        const double exportsTime = timeListModeRun(withExports, result.listModeExportsPeakKiB);
        if (i > 0 && aloneTime >= 0.0) {
            result.listMode.add(aloneTime);
        }
        if (i > 0 && exportsTime >= 0.0) {
            result.listModeExports.add(exportsTime);
        }
    }
    checkListModeFiles(workFolder, expectedSongs, result);
}

// The floor walker as its README runs it: as many threads as cores on a warm
// cache (eight on two cores or fewer), 128 on a cold one; both files written
// and synced on two threads.
QStringList floorCommand(const Options& options, const QString& tree, const QString& workFolder) {
    const int cores = static_cast<int>(std::max(1, usableCores()));
    const int threads = options.cold ? 128 : (cores <= 2 ? 8 : cores);
    const QString out = workFolder + QStringLiteral("/floor");
    QDir().mkpath(out);
    return {options.floor, QStringLiteral("-t"), QString::number(threads), QStringLiteral("-o"),
            out,           QStringLiteral("-s"), QStringLiteral("-w"),     tree};
}

// `prepare`, then with a floor walker given, a timed run of it into `floor`
// and `prepare` again: a contender repeated with this alternates with the
// floor, each from the same state of the cache.
std::function<void()> besideTheFloor(const Options& options, const QString& tree,
                                     const QString& workFolder, std::function<void()> prepare,
                                     Samples& floor) {
    if (options.floor.isEmpty()) {
        return prepare;
    }
    return
        [command = floorCommand(options, tree, workFolder), prepare = std::move(prepare), &floor] {
            if (prepare) {
                prepare();
            }
            const double time = timeCommand(command, true);  // it prints its own time
            if (time < 0.0) {
                throw std::runtime_error("the floor walker failed");
            }
            floor.add(time);
            if (prepare) {
                prepare();
            }
        };
}

// Closes the window at points of a run through its median time, and once in
// its last phase.
void measureCloses(WindowBench& window, TreeResult& result) {
    const QList<CloseMoment> moments{{0, false},  {25, false}, {50, false}, {75, false},
                                     {90, false}, {98, false}, {0, true}};
    for (const CloseMoment& moment : moments) {
        const auto delay = std::chrono::milliseconds(
            qRound(result.wholeRun.median() * 1000.0 * moment.percent / 100.0));
        result.closes.append({moment, window.timeClose(moment, delay, result.songs)});
    }
}

TreeResult measureTree(const QString& tree, qint64 expectedSongs, const Options& options,
                       bool closesOnly) {
    const int repetitions = options.repetitions;
    const QString previousDirectory = QDir::currentPath();
    const auto restore = qScopeGuard([&] { QDir::setCurrent(previousDirectory); });
    QTemporaryDir work((options.filesFolder.isEmpty() ? QDir::tempPath() : options.filesFolder) +
                       QStringLiteral("/melorack_bench-XXXXXX"));
    enterWorkFolder(work.path());
    TreeResult result;
    if (closesOnly) {
        WindowBench window(tree, work.path());
        result.wholeRun =
            repeat(repetitions, [&] { return window.timeRun(result, expectedSongs); });
        result.songs = window.songCount();
        measureCloses(window, result);
        return result;
    }
    // A cold run reads what it lists from the disk, as the first after a boot.
    const std::function<void()> cache =
        options.cold ? std::function<void()>(dropPageCache) : std::function<void()>();
    const std::function<void()> prepare = cache;
    // fd, the list mode and the window's run, each timed alternately with the floor.
    const std::function<void()> prepareBeside =
        besideTheFloor(options, tree, work.path(), cache, result.floor);
    const QString listingPath = work.path() + QStringLiteral("/listing.txt");
    if (options.exportsOnly) {
        timeListModes(tree, work.path(), expectedSongs, repetitions, prepare, prepare, result);
        return result;
    }
    if (!options.runsOnly) {  // fd alone is the reference of whole runs
        result.find = repeat(
            repetitions, [&] { return timeCommand(findCommand(tree)); }, prepare);
    }
    if (const QString fd = fdCommand(); !fd.isEmpty()) {
        result.fd = repeat(
            repetitions, [&] { return timeCommand(fdArguments(fd, tree)); }, prepareBeside);
    }
    if (!options.runsOnly && commandExists(QStringLiteral("tree"))) {
        result.treeHtml = repeat(
            repetitions, [&] { return timeCommand(treeCommand(tree)); }, prepare);
    }
    timeListModes(tree, work.path(), expectedSongs, repetitions, prepareBeside, prepare, result);
    if (options.processesOnly) {
        return result;
    }
    if (options.runsOnly) {
        WindowBench window(tree, work.path());
        result.wholeRun = repeat(
            repetitions, [&] { return window.timeRun(result, expectedSongs); }, prepareBeside);
        result.songs = window.songCount();
        return result;
    }
    result.listing = repeat(repetitions, [&] { return timeListing(tree, listingPath); });
    for (int i = 0; i <= repetitions; ++i) {
        TreeResult warmUp;
        timeRunSteps(tree, work.path(), i == 0 ? warmUp : result);
    }
    result.songPage =
        repeat(repetitions, [&] { return timeSongPage(tree, listingPath, work.path()); });
    WindowBench window(tree, work.path());
    result.wholeRun = repeat(
        repetitions, [&] { return window.timeRun(result, expectedSongs); }, prepareBeside);
    result.songs = window.songCount();
    for (int i = 0; i <= repetitions; ++i) {
        const double load = window.timeArtistLoad(result);
        const double close = window.timeArtistClose();
        if (i > 0) {  // the first is the warm-up
            result.artistLoad.add(load);
            result.artistClose.add(close);
        }
    }
    measureCloses(window, result);
    return result;
}

TreeResult measureSyntheticTree(qint64 songCount, const Options& options) {
    QTemporaryDir tree;
    QElapsedTimer timer;
    timer.start();
    const TreeCounts made = makeSyntheticTree(QFile::encodeName(tree.path()), songCount);
    print(
        QStringLiteral("Made %1 songs, %2 other files, %3 folders in %4 in %5 s")
            .arg(grouped(made.songs), grouped(made.otherFiles), grouped(made.folders), tree.path())
            .arg(seconds(timer), 0, 'f', 2));
    TreeResult result = measureTree(tree.path(), made.songs, options, false);
    result.label = QStringLiteral("%1 songs").arg(grouped(songCount));
    return result;
}

TreeResult measureBigFolder(qint64 songCount, const Options& options) {
    QTemporaryDir tree;
    QElapsedTimer timer;
    timer.start();
    const QByteArray folder = makeBigFolder(QFile::encodeName(tree.path()), songCount);
    print(QStringLiteral("Made %1 songs in one folder, %2, in %3 s")
              .arg(grouped(songCount), QFile::decodeName(folder))
              .arg(seconds(timer), 0, 'f', 2));
    TreeResult result = measureTree(QFile::decodeName(folder), songCount, options, true);
    result.label = QStringLiteral("one folder of %1 songs").arg(grouped(songCount));
    return result;
}

QString ratio(double part, double whole) {
    return whole > 0.0 ? QString::number(part / whole, 'f', 2) : QStringLiteral("-");
}

void printLine(const QString& what, const Samples& samples) {
    if (!samples.empty()) {
        print(QStringLiteral("  %1 %2").arg(what, -38).arg(samples.summary()));
    }
}

void printResult(const TreeResult& result, const Options& options) {
    print(QStringLiteral("\n== %1 (%2 listed), %3, median of %4 runs after a warm-up ==")
              .arg(result.label, grouped(result.songs),
                   options.cold ? QStringLiteral("cold cache (dropped before each run)")
                                : QStringLiteral("warm cache"))
              .arg(options.repetitions));
    printLine(QStringLiteral("listing alone"), result.listing);
    printLine(QStringLiteral("song list page from a written listing"), result.songPage);
    printLine(QStringLiteral("a run's listing with its songs"), result.runListingStep);
    printLine(QStringLiteral("a run's page, after its listing"), result.runPageStep);
    printLine(QStringLiteral("whole run, click to message"), result.wholeRun);
    printLine(QStringLiteral("artist window load, click to message"), result.artistLoad);
    printLine(QStringLiteral("artist window close (writes its page)"), result.artistClose);
    printLine(QStringLiteral("find -type f -iname '*.mp3'"), result.find);
    printLine(QStringLiteral("fd -u -e mp3"), result.fd);
    printLine(QStringLiteral("tree -H"), result.treeHtml);
    printLine(QStringLiteral("melorack --list, the whole process"), result.listMode);
    printLine(QStringLiteral("the same with --playlist and --csv"), result.listModeExports);
    printLine(QStringLiteral("floor walker with both files"), result.floor);
    if (!result.floor.empty()) {
        print(QStringLiteral("  melorack --list / floor: %1; whole run / floor: %2; fd -u / "
                             "floor: %3 (targets: at most 1.2 at 1,000,000 songs, 1.4 at "
                             "100,000, 1.3 on 2 cores)")
                  .arg(ratio(result.listMode.median(), result.floor.median()),
                       result.wholeRun.empty()
                           ? QStringLiteral("-")
                           : ratio(result.wholeRun.median(), result.floor.median()),
                       result.fd.empty() ? QStringLiteral("-")
                                         : ratio(result.fd.median(), result.floor.median())));
    }
    if (!result.artistLoad.empty()) {
        print(QStringLiteral("  artist entries: %1 (target for the load: below 0.1 s)")
                  .arg(result.artistCount));
    }
    if (!result.fd.empty() && !result.listMode.empty()) {
        print(QStringLiteral("  melorack --list / fd -u: %1 (%2)")
                  .arg(ratio(result.listMode.median(), result.fd.median()),
                       options.cold ? QStringLiteral("target at most 0.7")
                                    : QStringLiteral("targets: at most 0.5 at 100,000 songs, "
                                                     "0.35 at 1,000,000")));
    }
    if (!result.listMode.empty() && !result.listModeExports.empty()) {
        print(QStringLiteral("  page, playlist and table / page alone: %1 (target at most 1.25); "
                             "peak resident memory with them %2 MB")
                  .arg(ratio(result.listModeExports.median(), result.listMode.median()))
                  .arg(static_cast<double>(result.listModeExportsPeakKiB) / 1024.0, 0, 'f', 1));
    }
    if (!result.listMode.empty()) {
        print(QStringLiteral("  peak resident memory of melorack --list: %1 MB (ru_maxrss, highest "
                             "run; target at most 150 at 1,000,000 songs)")
                  .arg(static_cast<double>(result.listModePeakKiB) / 1024.0, 0, 'f', 1));
    }
    if (result.wholeRun.empty()) {
        return;
    }
    if (!result.find.empty()) {
        print(QStringLiteral("  whole run / find: %1 (target below 1)")
                  .arg(ratio(result.wholeRun.median(), result.find.median())));
    }
    if (!result.fd.empty()) {
        print(QStringLiteral("  whole run / fd -u: %1%2")
                  .arg(ratio(result.wholeRun.median(), result.fd.median()),
                       options.cold ? QStringLiteral(" (target at most 0.7)") : QString()));
    }
    if (!result.treeHtml.empty()) {
        print(QStringLiteral("  whole run / tree -H: %1 (target below 1)")
                  .arg(ratio(result.wholeRun.median(), result.treeHtml.median())));
    }
    print(QStringLiteral("  peak resident memory during a run: %1 MB (VmHWM, reset through "
                         "/proc/self/clear_refs before each run; highest run)")
              .arg(static_cast<double>(result.peakKiB) / 1024.0, 0, 'f', 1));
    print(QStringLiteral("  longest event-loop gap from the click to the message: %1 ms (10 ms "
                         "timer; highest run; target at most 100)")
              .arg(result.longestGap * 1000.0, 0, 'f', 0));
    for (const auto& [moment, close] : result.closes) {
        const QString when = moment.lastPhase
                                 ? QStringLiteral("as the last phase begins (every song found)")
                                 : QStringLiteral("at %1% of the run").arg(moment.percent);
        if (!close.closedDuringRun) {
            print(QStringLiteral("  closing %1: the run had already ended").arg(when));
            continue;
        }
        print(QStringLiteral("  closing %1: window gone %2 ms and the run wound down %3 ms after "
                             "the close; page and listing both old (or both new), nothing left: "
                             "%4; cursor restored: %5")
                  .arg(when)
                  .arg(close.seconds * 1000.0, 0, 'f', 1)
                  .arg(close.windDown * 1000.0, 0, 'f', 1)
                  .arg(close.filesAsTheyShouldBe ? "yes" : "NO",
                       close.cursorRestored ? "yes" : "NO"));
    }
    print(QStringLiteral("  busy cursor throughout the listing: %1; restored after each run: %2")
              .arg(result.busyCursor ? "yes" : "NO", result.cursorRestored ? "yes" : "NO"));
    print(QStringLiteral("  last caption while listing: \"%1\"").arg(result.busyCaption));
}

void printScaling(const QList<TreeResult>& results) {
    if (results.size() < 2) {
        return;
    }
    print(QStringLiteral("\n== Whole run by library size =="));
    for (const TreeResult& result : results) {
        const double perThousand =
            result.wholeRun.median() * 1000.0 / double(std::max<qint64>(result.songs, 1));
        print(QStringLiteral("  %1 %2 s  (%3 ms per 1,000 songs)")
                  .arg(result.label, -16)
                  .arg(result.wholeRun.median(), 0, 'f', 3)
                  .arg(perThousand * 1000.0, 0, 'f', 2));
    }
}

int makeTreeOnly(const Options& options) {
    QDir().mkpath(options.treeToMake);
    const TreeCounts made =
        makeSyntheticTree(QFile::encodeName(options.treeToMake), options.sizes.value(0, 100000));
    print(QStringLiteral("Made %1 songs, %2 other files, %3 folders in %4")
              .arg(grouped(made.songs), grouped(made.otherFiles), grouped(made.folders),
                   options.treeToMake));
    return 0;
}

int runBenchmark(const Options& options) {
    if (!options.treeToMake.isEmpty()) {
        return makeTreeOnly(options);
    }
    if (options.pickers) {
        return runPickerBench(options.repetitions);
    }
    print(QStringLiteral("Melorack benchmark on %1 cores, %2 of them usable by this process")
              .arg(std::thread::hardware_concurrency())
              .arg(usableCores()));
    if (options.cold) {
        dropPageCache();  // fails here, before anything is made, without root
    }
    QList<TreeResult> results;
    if (!options.existingTree.isEmpty()) {
        results.append(measureTree(options.existingTree, -1, options, options.closesOnly));
        results.last().label = options.existingTree;
        printResult(results.last(), options);
    }
    for (const qint64 size : options.sizes) {
        results.append(measureSyntheticTree(size, options));
        printResult(results.last(), options);
    }
    if (options.bigFolder > 0) {
        printResult(measureBigFolder(options.bigFolder, options), options);
    }
    printScaling(results);
    return 0;
}

}  // namespace

}  // namespace melorack::bench

int main(int argc, char* argv[]) {
    melorack::returnLargeBlocksWhenFreed();  // as the program does
    qputenv("QT_QPA_PLATFORM", "offscreen");
    const std::unique_ptr<QCoreApplication> application =
        melorack::driver::windowApplication(argc, argv);
    const std::optional<melorack::bench::Options> options =
        melorack::bench::parseOptions(QCoreApplication::arguments());
    if (!options) {
        melorack::bench::usage();
        return 2;
    }
    try {
        return melorack::bench::runBenchmark(*options);
    } catch (const std::exception& failure) {
        std::fprintf(stderr, "melorack_bench: %s\n", failure.what());
        return 1;
    }
}
