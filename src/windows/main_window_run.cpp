// The list creation run of the main window.
#include "windows/main_window.h"

#include "platform/memory_use.h"
#include "platform/profile_folder.h"
#include "songlist/list_run_job.h"
#include "songlist/unread_note.h"
#include "windows/main_window_captions.h"
#include "windows/song_list_model.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QTimer>

namespace melorack {

namespace {
constexpr int progressMilliseconds = 100;
const QString idleCaption = QStringLiteral("Melorack");
const QString bodyFileName = QStringLiteral("mp3s_tmp.html");
}  // namespace

void MainWindow::startListFromBox() {
    cmdList_->setFocus();
    createList();
}

// Starts the run and returns to the event loop; the job's end finishes it.
void MainWindow::createList() {
    const QString folderText = txtFrom_->text();
    RunStart start{songModel_->songs(), cmdArtList_->isEnabled(), 0.0};
    songModel_->setSongs({});
    saveFile();
    cmdList_->setText(captions::pleaseWait);
    setInputControlsEnabled(false);
    start.time = platform_.clock.secondsSinceMidnight();

    const QString listingPath = profileFile(QStringLiteral("mp3s.txt"));
    auto* job = new ListRunJob(
        {{listingPath, txtTo_->text(), QDir::current().absoluteFilePath(bodyFileName)},
         folderText,
         txtName_->text(),
         listingPath + QStringLiteral(".lock")},
        this);
    auto* progress = new QTimer(job);
    run_ = {job, progress, std::move(start)};
    connect(job, &ListRunJob::finished, this, &MainWindow::finishRun);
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
        restoreBeforeRun(start);
        platform_.messages.show(applicationTitle, result.error, MessageBox::Icon::Warning);
        endRun(start.artistListEnabled);
        return;
    }
    songModel_->setSongs(result.songs);
    txtCount_->setEnabled(true);
    txtCount_->setText(QString::number(result.songs.size()));
    const double elapsed = elapsedSeconds(start.time, platform_.clock.secondsSinceMidnight());
    QString message = QStringLiteral("MP3 list completed in ") + secondsText(elapsed) +
                      QStringLiteral(" seconds.");
    if (const QString note = unreadFoldersNote(result.unread); !note.isEmpty()) {
        message += QStringLiteral("\n\n") + note;
    }
    platform_.messages.show(applicationTitle, message, MessageBox::Icon::None);
    endRun(true);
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

// Closing the window ends a run at once, as if it had not been started.
void MainWindow::stopRun() {
    if (!run_) {
        return;
    }
    const RunStart start = std::move(run_->start);
    delete run_->job;
    run_.reset();
    endBusyLook();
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
