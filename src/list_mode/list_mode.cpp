#include "list_mode.h"

#include "choices_file.h"
#include "clock.h"
#include "list_mode_run.h"
#include "list_values.h"
#include "memory_use.h"
#include "path_bytes.h"
#include "qt_notes.h"
#include "settings.h"
#include "termination_signals.h"

#include <QCoreApplication>

#include <cstdio>

#include <unistd.h>

namespace melorack {

namespace {

bool print(const QString& text, std::FILE* stream) {
    if (text.isEmpty()) {
        return true;
    }
    const QByteArray bytes = encodePathBytes(text);
    return std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream) ==
               static_cast<size_t>(bytes.size()) &&
           std::fflush(stream) == 0;
}

int report(const ListOutcome& outcome) {
    const bool printed =
        print(outcome.standardOutput, stdout) && print(outcome.standardError, stderr);
    return printed || outcome.exitStatus != 0 ? outcome.exitStatus : listFailedStatus;
}

}  // namespace

int runListMode(int argc, char* argv[], const ListRequest& request) {
    returnLargeBlocksWhenFreed();
    TerminationSignals termination;
    keepQtNotesOffStandardError();
    QCoreApplication application(argc, argv);
    termination.listen();
    const ResolvedList resolved = resolveListValues(request, settingsPath(), choicesPath());
    if (!resolved.values) {
        return report(settingsFailure(resolved.error));
    }
    SystemClock clock;
    ListModeRun run(*resolved.values, termination, clock,
                    isatty(STDERR_FILENO) ? STDERR_FILENO : -1);
    return report(run.run());
}

}  // namespace melorack
