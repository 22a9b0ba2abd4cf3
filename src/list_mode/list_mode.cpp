// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "list_mode.h"

#include "choices_file.h"
#include "clock.h"
#include "list_exports.h"
#include "list_mode_run.h"
#include "list_values.h"
#include "memory_use.h"
#include "own_files.h"
#include "page_on_standard_output.h"
#include "path_bytes.h"
#include "printed_text.h"
#include "qt_notes.h"
#include "settings.h"
#include "termination_signals.h"

#include <QCoreApplication>

#include <cerrno>
#include <csignal>
#include <cstdio>
#include <optional>

#include <unistd.h>

namespace melorack {

namespace {

// Writes `text` with its control characters escaped; 0, or the system's
// error number when it could not be written.
int print(const QString& text, std::FILE* stream) {
    if (text.isEmpty()) {
        return 0;
    }
    const QByteArray bytes = encodePathBytes(printedText(text));
    errno = 0;
    if (std::fwrite(bytes.constData(), 1, static_cast<size_t>(bytes.size()), stream) ==
            static_cast<size_t>(bytes.size()) &&
        std::fflush(stream) == 0) {
        return 0;
    }
    return errno != 0 ? errno : EIO;
}

bool usesStandardOutput(const ListValues& values) {
    return values.playlist == standardOutputName || values.table == standardOutputName;
}

// Standard output holds a file: the closing message goes before the errors.
ListOutcome withMessagesOnStandardError(ListOutcome outcome) {
    outcome.standardError = outcome.standardOutput + outcome.standardError;
    outcome.standardOutput.clear();
    return outcome;
}

// A closing message that could not be written (standard output on a full
// disk, /dev/full) is said on standard error: the pages were written all
// the same.
int report(const ListOutcome& outcome) {
    if (const int error = print(outcome.standardOutput, stdout); error != 0) {
        print(QStringLiteral("melorack: could not write the closing message: ") +
                  qt_error_string(error) + QLatin1Char('\n') + outcome.standardError,
              stderr);
        return outcome.exitStatus != 0 ? outcome.exitStatus : listFailedStatus;
    }
    const bool printed = print(outcome.standardError, stderr) == 0;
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
    ListValues values = *resolved.values;
    if (const QString refusal = exportRefusal(values, ownFiles()); !refusal.isEmpty()) {
        return report(settingsFailure(refusal));
    }
    if (usesStandardOutput(values) || values.boxes.listFile == standardOutputName) {
        // A reader that goes away early (head) makes the write fail with its
        // reason, so that the run ends with its message and leaves nothing behind.
        std::signal(SIGPIPE, SIG_IGN);
    }
    std::optional<PageOnStandardOutput> pageOut;
    if (values.boxes.listFile == standardOutputName) {
        pageOut.emplace();
        if (!pageOut->error().isEmpty()) {
            return report(settingsFailure(pageOut->error()));
        }
        values.boxes.listFile = pageOut->path();
    }
    SystemClock clock;
    ListModeRun run(values, termination, clock, isatty(STDERR_FILENO) ? STDERR_FILENO : -1);
    ListOutcome outcome = run.run();
    if (pageOut && (outcome.exitStatus == 0 || outcome.exitStatus == someFoldersUnreadStatus)) {
        if (const QString error = pageOut->copyTo(STDOUT_FILENO); !error.isEmpty()) {
            outcome = settingsFailure(error);
        }
    }
    if (pageOut || usesStandardOutput(values)) {
        outcome = withMessagesOnStandardError(std::move(outcome));
    }
    return report(outcome);
}

}  // namespace melorack
