// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window_jobs.h"

#include "artist_tally_job.h"
#include "clock.h"
#include "list_run_job.h"
#include "memory_use.h"
#include "song_export_job.h"
#include "unread_note.h"

#include <QApplication>
#include <QLocale>
#include <QScopeGuard>
#include <QTimer>
#include <QWidget>

#include <utility>

namespace melorack {

namespace {
// Carries out the main window's long work, a list run, an artist tally or a save of the songs, as
// job objects, and reports the outcome by signals. A run passes through beginRun(), startRun() and
// finishRun(), or is cut short by stopRun(); run_ holds its state and is emptied before runOver
// goes out. The songs listed earlier wait in run_ and go back through runUndone when a run is
// stopped or fails before its page is new. A close asked for while showMessage() has a message up
// is kept until closeIfHeld().
constexpr int progressMilliseconds = 100;
const QString idleCaption = QStringLiteral("Melorack");
}  // namespace

MainWindowJobs::MainWindowJobs(QWidget& window, PlatformServices& platform)
    : QObject(&window), window_(window), platform_(platform) {}

void MainWindowJobs::beginRun(Before before) {
    // There is no job yet, but what was there before is already kept, so a stopRun() that comes
    // before startRun() can still restore it. startRun() relies on run_ being filled here.
    run_ = RunUnderWay{std::move(before), nullptr, nullptr, 0.0};
}

void MainWindowJobs::startRun(RunRequest request) {
    auto* job = new ListRunJob(std::move(request), this);
    auto* progress = new QTimer(job);
    run_->job = job;
    run_->progress = progress;
    // The clock starts when the job has its lock, so time spent waiting for another list is not
    // counted in the seconds shown at the end.
    connect(job, &ListRunJob::locked, this,
            [this] { run_->time = platform_.clock.secondsSinceMidnight(); });
    connect(job, &Job::finished, this, &MainWindowJobs::finishRun);
    // What the job kept for its run is freed only with the job, after its end.
    connect(job, &QObject::destroyed, this, [] { returnFreedMemory(); });
    connect(progress, &QTimer::timeout, this, [this, job] { showProgress(*job); });
    progress->start(progressMilliseconds);
    // Qt stacks override cursors, so this one needs exactly one restore. endBusyLook() does it,
    // from finishRun() or, if a job was started, from stopRun().
    QApplication::setOverrideCursor(Qt::WaitCursor);
    job->start();
}

void MainWindowJobs::finishRun() {
    // Once the user has answered, and the list put aside is gone too.
    const auto freed = qScopeGuard([] { returnFreedMemory(); });
    const SongListResult result = run_->job->result();
    // Moved out because run_ is emptied before any message shows. Declared after `freed`, it is
    // also destroyed before that guard returns the memory.
    Before before = std::move(run_->before);
    const double start = run_->time;
    run_->progress->stop();  // the job itself goes only once its signal is over
    run_->job->deleteLater();
    run_.reset();
    endBusyLook();
    if (!result.error.isEmpty()) {
        // A failure after the page became new still lists the new songs, as they match the page;
        // an earlier failure puts the old ones back. Either way the list is right before the
        // message appears, and runOver waits for the answer.
        if (result.pageIsNew) {
            emit runListed(result);
        } else {
            emit runUndone(before.songs.takeBack());
        }
        showMessage(result.error, MessageBox::Icon::Warning);
        emit runOver(result.pageIsNew || before.artistListEnabled);
        closeIfHeld();
        return;
    }
    emit runListed(result);
    // Read after the listing signal and before the message, so the user's time to answer is not
    // counted.
    const double elapsed = elapsedSeconds(start, platform_.clock.secondsSinceMidnight());
    QString message = QStringLiteral("MP3 list completed in ") + secondsText(elapsed) +
                      QStringLiteral(" seconds.");
    if (const QString note = unreadNotes(result); !note.isEmpty()) {
        message += QStringLiteral("\n\n") + note;
    }
    showMessage(message, MessageBox::Icon::None);
    emit runOver(true);
    closeIfHeld();
}

// The job winds down on its own threads, which the program's end waits for:
// a write under way on a slow disk holds up the end of the process, not the
// window.
void MainWindowJobs::stopRun() {
    if (!run_) {
        return;
    }
    Before before = std::move(run_->before);
    if (ListRunJob* job = run_->job) {
        run_->progress->stop();
        // Keeps finishRun() from being called for this job once run_ is empty. It must come before
        // the connections below, as it would also cut the one to stoppedRunEnded; those in turn
        // come before stop(), so that the end is not missed.
        disconnect(job, nullptr, this, nullptr);
        connect(job, &Job::finished, job, &QObject::deleteLater);
        connect(job, &Job::finished, this, &MainWindowJobs::stoppedRunEnded);
        job->stop();
        endBusyLook();
    }
    run_.reset();
    emit runUndone(before.songs.takeBack());
    emit runOver(before.artistListEnabled);
}

void MainWindowJobs::endBusyLook() {
    QApplication::restoreOverrideCursor();
    emit captionChanged(idleCaption);
}

void MainWindowJobs::showProgress(const ListRunJob& job) {
    if (job.waitingForLock()) {
        emit captionChanged(idleCaption + QStringLiteral(" — waiting for another Melorack's list"));
        return;
    }
    // The locale groups the digits: 12345 reads "12,345" in US English.
    emit captionChanged(
        idleCaption +
        QStringLiteral(" — %1 songs found").arg(QLocale().toString(job.songsFound())));
}

void MainWindowJobs::startArtistTally(const SongList& songs,
                                      const std::optional<SongList>& artists) {
    artistTally_ = new ArtistTallyJob(songs, this);
    // Only a list named by tags brings its own artists; they must be handed over before start().
    if (artists) {
        artistTally_->tallyByArtist(*artists);
    }
    connect(artistTally_, &Job::finished, this, &MainWindowJobs::finishArtistTally);
    artistTallyStart_ = platform_.clock.secondsSinceMidnight();
    artistTally_->start();
}

void MainWindowJobs::finishArtistTally() {
    const double elapsed =
        elapsedSeconds(artistTallyStart_, platform_.clock.secondsSinceMidnight());
    // Cleared first, so a stopArtistTally() during the message finds nothing to stop. The job is
    // still read below: deleteLater() frees it only once control is back in the event loop.
    ArtistTallyJob* job = std::exchange(artistTally_, nullptr);
    job->deleteLater();  // once its signal is over
    if (!job->error().isEmpty()) {
        platform_.messages.show(applicationTitle, job->error(), MessageBox::Icon::Warning);
        emit artistTallyFailed();
        return;
    }
    emit artistsTallied(job->artists(), QStringLiteral("Artist list completed in ") +
                                            secondsText(elapsed) + QStringLiteral(" seconds."));
}

bool MainWindowJobs::stopArtistTally() {
    if (artistTally_ == nullptr) {
        return false;
    }
    // Deleting the job also removes its connections, so finishArtistTally() cannot be called for
    // it afterwards.
    delete std::exchange(artistTally_, nullptr);
    return true;
}

void MainWindowJobs::startSave(ExportKind kind, ExportedSongs songs, const QString& path,
                               const QString& refusal) {
    // Replaces the pointer without a check, so no save may be under way; saveSongsAs() asks
    // saving() first.
    songExport_ = new SongExportJob(kind, std::move(songs), path, refusal, this);
    connect(songExport_, &Job::finished, this, &MainWindowJobs::finishSave);
    songExport_->start();
}

void MainWindowJobs::finishSave() {
    SongExportJob* job = std::exchange(songExport_, nullptr);
    job->deleteLater();
    // Sent before the error message, so the menu is not held up by an unanswered one. A save that
    // succeeds shows no message.
    emit saveEnded();
    if (!job->error().isEmpty()) {
        showMessage(job->error(), MessageBox::Icon::Warning);
        closeIfHeld();
    }
}

void MainWindowJobs::showMessage(const QString& text, MessageBox::Icon icon) {
    messageUp_ = true;
    // A guard, so the flag is cleared even if showing the message throws; left set, it would hold
    // back every later close.
    const auto answered = qScopeGuard([this] { messageUp_ = false; });
    platform_.messages.showOver(window_, applicationTitle, text, icon);
}

bool MainWindowJobs::holdCloseDuringMessage() {
    if (messageUp_) {
        closeAfterMessage_ = true;
    }
    return messageUp_;
}

void MainWindowJobs::closeIfHeld() {
    if (closeAfterMessage_) {
        // Cleared before close(), which leads back into holdCloseDuringMessage(), so that one held
        // close is carried out once.
        closeAfterMessage_ = false;
        window_.close();
    }
}

}  // namespace melorack
