// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list creation run of the main window.
#include "main_window.h"

#include "list_run_job.h"
#include "main_window_captions.h"
#include "memory_use.h"
#include "own_files.h"
#include "song_list_menu.h"
#include "song_list_model.h"
#include "tag_cache.h"
#include "unread_note.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace melorack {

namespace {
constexpr int progressMilliseconds = 100;
const QString idleCaption = QStringLiteral("Melorack");
}  // namespace

void MainWindow::startListFromBox() {
    cmdList_->setFocus();
    createList();
}

// Starts the run and returns to the event loop; the job's end finishes it.
void MainWindow::createList() {
    const QString folderText = txtFrom_->text();
    run_ = RunUnderWay{nullptr, nullptr, {songModel_->songs(), cmdArtList_->isEnabled(), 0.0}};
    songModel_->setSongs({});
    const QStringList settingsWarnings = saveSettingsNow();
    cmdList_->setText(captions::pleaseWait);
    setInputControlsEnabled(false);
    for (const QString& warning : settingsWarnings) {
        showRunMessage(warning, MessageBox::Icon::Warning);
        if (closeAfterMessage_) {
            closeIfAskedDuringMessage();  // the run ends with the window, unstarted
            return;
        }
    }
    startJob(folderText);
}

void MainWindow::startJob(const QString& folderText) {
    // The songs keep their files, which a save as a playlist or a table needs.
    auto* job = new ListRunJob({ownFiles(),
                                txtTo_->text(),
                                folderText,
                                txtName_->text(),
                                songListMenu_->readTags() ? tagCachePath() : QString(),
                                {true, {}}},
                               this);
    auto* progress = new QTimer(job);
    run_->job = job;
    run_->progress = progress;
    connect(job, &ListRunJob::locked, this,
            [this] { run_->start.time = platform_.clock.secondsSinceMidnight(); });
    connect(job, &Job::finished, this, &MainWindow::finishRun);
    connect(progress, &QTimer::timeout, this, [this, job] { showProgress(*job); });
    progress->start(progressMilliseconds);
    QApplication::setOverrideCursor(Qt::WaitCursor);
    job->start();
}

void MainWindow::finishRun() {
    const SongListResult result = run_->job->result();
    const RunStart start = std::move(run_->start);
    run_->progress->stop();  // the job itself goes only once its signal is over
    run_->job->deleteLater();
    run_.reset();
    endBusyLook();
    const auto freed = qScopeGuard([] { returnFreedMemory(); });  // once the user has answered
    if (!result.error.isEmpty()) {
        if (result.pageIsNew) {
            showFilledList(result.songs);
            songArtists_ = result.byTags ? std::optional(result.artists) : std::nullopt;
            exportedTags_ = result.exportedTags;
        } else {
            restoreBeforeRun(start);
        }
        showRunMessage(result.error, MessageBox::Icon::Warning);
        endRun(result.pageIsNew || start.artistListEnabled);
        closeIfAskedDuringMessage();
        return;
    }
    showFilledList(result.songs);
    songArtists_ = result.byTags ? std::optional(result.artists) : std::nullopt;
    exportedTags_ = result.exportedTags;
    const double elapsed = elapsedSeconds(start.time, platform_.clock.secondsSinceMidnight());
    QString message = QStringLiteral("MP3 list completed in ") + secondsText(elapsed) +
                      QStringLiteral(" seconds.");
    if (const QString note = unreadNotes(result); !note.isEmpty()) {
        message += QStringLiteral("\n\n") + note;
    }
    showRunMessage(message, MessageBox::Icon::None);
    endRun(true);
    closeIfAskedDuringMessage();
}

void MainWindow::showFilledList(const SongList& songs) {
    songModel_->setSongs(songs);
    txtCount_->setEnabled(true);
    txtCount_->setText(QString::number(songs.size()));
}

void MainWindow::showRunMessage(const QString& text, MessageBox::Icon icon) {
    runMessageUp_ = true;
    const auto answered = qScopeGuard([this] { runMessageUp_ = false; });
    platform_.messages.showOver(*this, applicationTitle, text, icon);
}

void MainWindow::closeIfAskedDuringMessage() {
    if (closeAfterMessage_) {
        closeAfterMessage_ = false;
        close();
    }
}

void MainWindow::endRun(bool artistListEnabled) {
    cmdList_->setText(captions::createMp3List);
    setInputControlsEnabled(true);
    cmdArtList_->setEnabled(artistListEnabled);
    // Disabling the focused button moved the focus away; a run always starts
    // from the button, so that is where it goes back.
    cmdList_->setFocus();
    emit runEnded();
}

// A failed or stopped run leaves the window as it was before the run.
void MainWindow::restoreBeforeRun(const RunStart& start) {
    songModel_->setSongs(start.songs);
}

// Closing the window ends a run at once, as if it had not been started. The
// job winds down on its own threads, which the window's end waits for: a
// write under way on a slow disk holds up the end of the process, not the
// window.
void MainWindow::stopRun() {
    if (!run_) {
        return;
    }
    const RunStart start = std::move(run_->start);
    if (ListRunJob* job = run_->job) {
        run_->progress->stop();
        disconnect(job, nullptr, this, nullptr);
        connect(job, &Job::finished, job, &QObject::deleteLater);
        connect(job, &Job::finished, this, &MainWindow::stoppedRunEnded);
        job->stop();
        endBusyLook();
    }
    run_.reset();
    restoreBeforeRun(start);
    endRun(start.artistListEnabled);
}

void MainWindow::endBusyLook() {
    QApplication::restoreOverrideCursor();
    setWindowTitle(idleCaption);
}

void MainWindow::showProgress(const ListRunJob& job) {
    if (job.waitingForLock()) {
        setWindowTitle(idleCaption + QStringLiteral(" — waiting for another Melorack's list"));
        return;
    }
    setWindowTitle(idleCaption +
                   QStringLiteral(" — %1 songs found").arg(QLocale().toString(job.songsFound())));
}

}  // namespace melorack
