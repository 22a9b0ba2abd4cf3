#pragma once

#include <QStringList>

namespace melorack::bench {

// Runs a program (searched in PATH) with its output sent to /dev/null and
// returns the seconds from its start to its end, or a negative number when it
// could not be started or failed.
double timeCommand(const QStringList& command);

// True when `program` is found in PATH.
bool commandExists(const QString& program);

}  // namespace melorack::bench
