// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QStringList>
#include <QtGlobal>

namespace melorack::bench {

// A program's run as a whole process.
struct ProcessRun {
    double seconds = -1.0;  // from its start to its end; negative when it failed
    qint64 peakKiB = -1;    // its peak resident memory (ru_maxrss)
};

// Runs a program (searched in PATH) with its output sent to /dev/null: how
// long it took and its peak memory, or a negative time when it could not be
// started or did not exit with status 0.
// With `quiet`, its standard error goes to /dev/null too.
ProcessRun runCommand(const QStringList& command, bool quiet = false);

// The same, its time alone.
double timeCommand(const QStringList& command, bool quiet = false);

// True when `program` is found in PATH.
bool commandExists(const QString& program);

}  // namespace melorack::bench
