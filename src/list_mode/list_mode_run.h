// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "list_exports.h"
#include "list_outcome.h"
#include "list_run_job.h"
#include "list_values.h"
#include "own_files.h"
#include "progress_line.h"

#include <QEventLoop>
#include <QObject>
#include <QTimer>

#include <optional>

namespace melorack {

class ArtistTallyJob;
class Clock;
class TerminationSignals;

// A list creation run with no window, as a click of Create Mp3 List starts it
// but for saving the settings: the same job, lock, files and pages. A
// termination signal stops it as closing the window does; one that comes
// once the run has ended changes nothing. On a terminal, a progress line
// shows from half a second on.
class ListModeRun final : public QObject {
    Q_OBJECT

public:
    // `progressFd` is the terminal that shows the progress line, or -1.
    ListModeRun(const ListValues& values, TerminationSignals& termination, Clock& clock,
                int progressFd);

    // Runs until the run and the artist page after it are over. An artist
    // page that may not be written refuses the run before anything is.
    ListOutcome run();

private:
    void finish(Job::Outcome outcome);
    void stop(int signalNumber);
    void showProgress();
    void endProgress();
    // The outcome of the run that ended, the artist page written after it.
    ListOutcome outcomeOfRun();
    SongsWanted songsWanted();
    ListOutcome withArtistPageOf(ListOutcome outcome, const SongListResult& result);
    static void tallyToEnd(ArtistTallyJob& tally);

    const ListValues values_;
    const OwnFiles own_;
    Clock& clock_;
    ListExports exports_;  // before the job, whose run's thread begins them
    ListRunJob job_;
    double lockedAt_ = 0.0;
    std::optional<int> stoppedBy_;
    bool ended_ = false;
    std::optional<ProgressLine> progressLine_;
    QTimer progressDelay_;
    QTimer progressTimer_;
    std::optional<ListOutcome> outcome_;
    QEventLoop loop_;
};

}  // namespace melorack
