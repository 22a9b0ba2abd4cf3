// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "list_mode_run.h"

#include "artist_report.h"
#include "artist_tally_job.h"
#include "clock.h"
#include "list_exports.h"
#include "own_files.h"
#include "tag_cache.h"
#include "termination_signals.h"

#include <QEventLoop>

namespace melorack {

namespace {
constexpr int progressDelayMilliseconds = 500;
constexpr int progressMilliseconds = 100;  // ten lines a second at most
}  // namespace

ListModeRun::ListModeRun(const ListValues& values, TerminationSignals& termination, Clock& clock,
                         int progressFd)
    : values_(values),
      own_(ownFiles()),
      clock_(clock),
      exports_(values),
      job_({own_, values.boxes.listFile, values.boxes.sourceFolder, values.boxes.ownerName,
            values.readTags ? tagCachePath() : QString(), songsWanted()}) {
    connect(&job_, &ListRunJob::locked, this,
            [this] { lockedAt_ = clock_.secondsSinceMidnight(); });
    connect(&job_, &Job::finished, this, &ListModeRun::finish);
    connect(&termination, &TerminationSignals::received, this, &ListModeRun::stop);
    if (progressFd >= 0) {
        progressLine_.emplace(progressFd);
        progressDelay_.setSingleShot(true);
        progressDelay_.setInterval(progressDelayMilliseconds);
        progressTimer_.setInterval(progressMilliseconds);
        connect(&progressDelay_, &QTimer::timeout, this, [this] {
            showProgress();
            progressTimer_.start();
        });
        connect(&progressTimer_, &QTimer::timeout, this, &ListModeRun::showProgress);
    }
}

SongsWanted ListModeRun::songsWanted() {
    if (!wantsExports(values_)) {
        SongsWanted wanted;
        wanted.keepEntries = values_.artists;  // the artist page is tallied from them
        return wanted;
    }
    return {exports_.keepsPaths(), [this](const ExportedSongs& songs) { exports_.begin(songs); },
            exports_.writesAsSongsCome() ? &exports_ : nullptr, [this] { exports_.pageInPlace(); }};
}

ListOutcome ListModeRun::run() {
    if (values_.artists) {
        if (const QString refusal = artistReportRefusal(values_.boxes.listFile, own_);
            !refusal.isEmpty()) {
            return refusedRun(refusal);
        }
    }
    if (progressLine_) {
        progressDelay_.start();
    }
    job_.start();
    loop_.exec();
    return *outcome_;
}

// A run asked to stop that had put its pages in place before it heard of the
// stop counts as it ended.
void ListModeRun::finish(Job::Outcome outcome) {
    ended_ = true;
    if (outcome == Job::Outcome::Stopped) {
        endProgress();
        outcome_ = stoppedBySignal(stoppedBy_.value_or(0));
    } else {
        outcome_ = outcomeOfRun();
    }
    loop_.quit();
}

void ListModeRun::stop(int signalNumber) {
    if (ended_ || stoppedBy_) {
        return;  // the first signal stops the run; the files are its own after it ended
    }
    stoppedBy_ = signalNumber;
    job_.stop();
}

void ListModeRun::showProgress() {
    if (!stoppedBy_) {
        progressLine_->show(
            progressText({job_.waitingForLock(), job_.foldersRead(), job_.songsFound()}));
    }
}

void ListModeRun::endProgress() {
    progressDelay_.stop();
    progressTimer_.stop();
    if (progressLine_) {
        progressLine_->erase();
    }
}

ListOutcome ListModeRun::outcomeOfRun() {
    endProgress();
    const SongListResult& result = job_.result();
    ListOutcome outcome =
        songListOutcome(result, elapsedSeconds(lockedAt_, clock_.secondsSinceMidnight()));
    if (!songPageIsNew(result)) {
        return exports_.finish(std::move(outcome), {result.songs, result.exportedTags}, false);
    }
    return exports_.finish(withArtistPageOf(std::move(outcome), result),
                           {result.songs, result.exportedTags}, true);
}

ListOutcome ListModeRun::withArtistPageOf(ListOutcome outcome, const SongListResult& result) {
    if (!values_.artists) {
        return outcome;
    }
    // As the main window does for its artist window: the same tally, then
    // the page the window's close writes.
    const double tallyStart = clock_.secondsSinceMidnight();
    ArtistTallyJob tally(result.songs);
    if (result.byTags) {
        tally.tallyByArtist(result.artists);
    }
    tallyToEnd(tally);
    const double tallySeconds = elapsedSeconds(tallyStart, clock_.secondsSinceMidnight());
    const QString error = tally.error().isEmpty()
                              ? writeArtistReport(tally.artists(), values_.boxes.listFile,
                                                  values_.boxes.ownerName, own_)
                              : tally.error();
    return withArtistPage(std::move(outcome), values_.boxes.listFile, error, tallySeconds);
}

// The tally runs on its thread while the events go on, a termination signal
// among them, which finds the run ended and lets the page be written.
void ListModeRun::tallyToEnd(ArtistTallyJob& tally) {
    QEventLoop tallied;
    connect(&tally, &Job::finished, &tallied, &QEventLoop::quit);
    tally.start();
    tallied.exec();
}

}  // namespace melorack
