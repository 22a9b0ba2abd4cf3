// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Times `melorack --list` over tagged libraries: a run without tags, a first
// run with tags (no cache) and a second one over the unchanged library, with
// each run's peak memory.
#include "child_process.h"
#include "page_cache.h"
#include "tagged_library.h"

#include <QDir>
#include <QElapsedTimer>
#include <QFile>
#include <QTemporaryDir>

#include <cstdio>
#include <stdexcept>
#include <vector>

namespace {

using namespace melorack::bench;

// Measures what reading tags costs the program's list run in time and peak memory. main either
// writes a library and stops, or hands a temporary folder to benchLibrary, which fills it, runs
// the program in three kinds by turns and prints each median as a ratio to the run without tags.
// Each measureOnce adds one time to a Measured and raises its peak. The tag cache on disk carries
// over from run to run, so the order inside the loop matters. A measured run that fails throws,
// and main prints the error.
struct Measured {
    std::vector<double> seconds;
    qint64 peakKiB = 0;
};

// One timed run of `command` into `measured`, `before` it.
template <typename Before>
void measureOnce(const QStringList& command, Measured& measured, Before before) {
    // The preparation comes before the command starts, so deleting a cache or warming up never
    // counts in its time.
    before();
    const ProcessRun run = runCommand(command);
    // A negative time stands for a failed run. Throwing ends the whole benchmark, so no median is
    // taken over fewer runs than asked for.
    if (run.seconds < 0) {
        throw std::runtime_error("a run failed: " + command.join(' ').toStdString());
    }
    measured.seconds.push_back(run.seconds);
    measured.peakKiB = std::max(measured.peakKiB, run.peakKiB);
}

// Sorts its own copy, so the caller's runs keep their order. With an even count it returns the
// upper of the two middle values: 3 for 1, 2, 3, 4.
double median(std::vector<double> values) {
    std::sort(values.begin(), values.end());
    return values[values.size() / 2];
}

void printRow(const char* what, const Measured& measured, double plain) {
    const double m = median(measured.seconds);
    // The division drops the remainder: a peak of 2047 KiB is shown as 1 MB.
    std::printf("| %-34s | %8.3f s | %5.2f x | %6lld MB |\n", what, m, m / plain,
                static_cast<long long>(measured.peakKiB / 1024));
}

void benchLibrary(const QString& root, int songs, TagMix mix, int repetitions, bool cold) {
    const QString library = root + QStringLiteral("/library");
    QElapsedTimer made;
    made.start();
    if (!makeTaggedLibrary(library, songs, mix)) {
        throw std::runtime_error("could not write the library");
    }
    std::printf("\n%d songs%s, made in %.1f s%s\n", songs,
                mix == TagMix::Pictures ? " with 300 KB pictures" : " (mixed tags)",
                static_cast<double>(made.elapsed()) / 1000.0, cold ? ", cold cache" : "");
    // Has to match the XDG_CACHE_HOME that main sets. If the two drift apart, noCache removes
    // nothing and the first runs would find a filled cache.
    const QString cache = root + QStringLiteral("/cache/melorack/tags.cache");
    const QStringList list{QStringLiteral(MELORACK_PROGRAM), QStringLiteral("--list"),
                           QStringLiteral("--from"),         library,
                           QStringLiteral("--to"),           root + QStringLiteral("/page.html"),
                           QStringLiteral("--name"),         QStringLiteral("Bench")};
    const auto nothing = [cold] {
        if (cold) {
            dropPageCache();
        }
    };
    const auto noCache = [&] {
        QFile::remove(cache);
        nothing();
    };
    const QStringList plainRun = list + QStringList{QStringLiteral("--no-tags")};
    const QStringList tagsRun = list + QStringList{QStringLiteral("--tags")};
    // The kinds of run take turns, so that a load of the machine's that
    // comes and goes falls on each alike. Warm, each timed run follows an
    // untimed one of its kind, which brings the files it reads back into
    // memory where another program's work has pushed them out.
    const auto warmed = [&](const QStringList& command, const auto& before) {
        // The lambda holds the command and the preparation by reference, so both must outlive it;
        // here they are locals of benchLibrary.
        return [&command, &before, cold] {
            before();
            if (!cold) {
                runCommand(command);
                // Needed again, because the untimed run has just written the cache that noCache
                // has to remove for the timed run to count as a first one.
                before();
            }
        };
    };
    runCommand(tagsRun);  // makes the cache
    Measured plain;
    Measured first;
    Measured second;
    for (int i = 0; i < repetitions; ++i) {
        measureOnce(plainRun, plain, warmed(plainRun, nothing));
        measureOnce(tagsRun, first, warmed(tagsRun, noCache));
        // Has to follow the run above, which leaves behind the cache that this one reads.
        measureOnce(tagsRun, second, warmed(tagsRun, nothing));
    }
    std::printf("| %-34s | %10s | %7s | %9s |\n", "run", "median", "ratio", "peak");
    std::printf("|%s|%s|%s|%s|\n", std::string(36, '-').c_str(), std::string(12, '-').c_str(),
                std::string(9, '-').c_str(), std::string(11, '-').c_str());
    // The plain row is divided by its own median and so shows 1.00 x.
    const double base = median(plain.seconds);
    printRow("--list --no-tags", plain, base);
    printRow("--list --tags, first (no cache)", first, base);
    printRow("--list --tags, second (unchanged)", second, base);
    // For comparison, a bare file search over the same library. It runs in cold mode alone, so it
    // needs no warm-up and takes nothing directly.
    if (cold && commandExists(QStringLiteral("fdfind"))) {
        Measured fd;
        for (int i = 0; i < repetitions; ++i) {
            measureOnce({QStringLiteral("fdfind"), QStringLiteral("-u"), QStringLiteral("-t"),
                         QStringLiteral("f"), QStringLiteral("-e"), QStringLiteral("mp3"),
                         QStringLiteral("."), library},
                        fd, nothing);
        }
        printRow("fd -u -t f -e mp3", fd, base);
    }
}

}  // namespace

int main(int argc, char* argv[]) {
    int songs = 100000;
    int repetitions = 5;
    bool pictures = false;
    bool cold = false;
    QString makeOnly;
    // An option that lacks its value falls through to the number test, converts to 0 and ends in
    // the usage message, as does a song count of 0.
    for (int i = 1; i < argc; ++i) {
        const QByteArray argument(argv[i]);
        if (argument == "--make-library" && i + 1 < argc) {
            makeOnly = QString::fromLocal8Bit(argv[++i]);
        } else if (argument == "--pictures") {
            pictures = true;
        } else if (argument == "--cold") {
            cold = true;
        } else if (argument == "--repetitions" && i + 1 < argc) {
            repetitions = QByteArray(argv[++i]).toInt();
        } else if (argument.toInt() > 0) {
            songs = argument.toInt();
        } else {
            std::fprintf(stderr,
                         "Usage: melorack_tags_bench [SONGS] [--pictures] [--cold] "
                         "[--repetitions N] [--make-library FOLDER]\n");
            return 2;
        }
    }
    // This library stays on the disk, and no run is timed.
    if (!makeOnly.isEmpty()) {
        return makeTaggedLibrary(makeOnly, songs, pictures ? TagMix::Pictures : TagMix::Mixed) ? 0
                                                                                               : 1;
    }
    try {
        const QTemporaryDir root(QDir::tempPath() + QStringLiteral("/melorack-tags-XXXXXX"));
        // The runs must find their cache below the temporary folder, where benchLibrary looks for
        // it, so the environment is set before the first of them starts.
        qputenv("XDG_CACHE_HOME", QFile::encodeName(root.path() + QStringLiteral("/cache")));
        qputenv("USERPROFILE", QFile::encodeName(root.path()));
        benchLibrary(root.path(), songs, pictures ? TagMix::Pictures : TagMix::Mixed, repetitions,
                     cold);
    } catch (const std::exception& error) {
        std::fprintf(stderr, "melorack_tags_bench: %s\n", error.what());
        return 1;
    }
    return 0;
}
