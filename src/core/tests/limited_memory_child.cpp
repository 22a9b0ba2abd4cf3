// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A list creation run in a process whose memory is limited from its start,
// as `ulimit -v` limits a program, for the low memory tests:
//
//   melorack_limited_memory_child SPARE_KIB FOLDER
//
// limits the process to what it holds and SPARE_KIB more, then lists
// FOLDER/music into FOLDER/mp3s.html with the listing FOLDER/mp3s.txt, and
// writes "completed", or the run's error, into FOLDER/outcome.
#include "file_faults.h"
#include "list_run.h"
#include "run_listing.h"

#include <QCoreApplication>
#include <QFile>

#include <cstdio>

int main(int argc, char* argv[]) {
    const qint64 spareKiB = argc == 3 ? QByteArray(argv[1]).toLongLong() : 0;
    if (spareKiB <= 0) {
        std::fputs("usage: melorack_limited_memory_child SPARE_KIB FOLDER\n", stderr);
        return 2;
    }
    const QString folder = QFile::decodeName(argv[2]);
    const QCoreApplication application(argc, argv);
    if (!melorack::test::limitMemoryToSpare(spareKiB * 1024)) {
        std::fputs("could not limit the memory\n", stderr);
        return 1;
    }
    const melorack::SongListResult result = melorack::test::runListing(
        {folder + "/mp3s.txt", folder + "/mp3s.html", folder + "/mp3s_tmp.html"},
        folder + "/music");
    QFile outcome(folder + "/outcome");
    if (!outcome.open(QIODevice::WriteOnly) ||
        outcome.write((result.error.isEmpty() ? QString("completed") : result.error).toUtf8()) <
            0) {
        std::fputs("the run's outcome could not be written\n", stderr);
        return 1;
    }
    return 0;
}
