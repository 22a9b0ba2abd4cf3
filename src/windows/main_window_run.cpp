// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's side of the list creation run: the settings saved and
// the controls disabled at its start, its songs shown and the controls
// given back at its end. The run itself is in MainWindowJobs.
#include "main_window.h"

#include "main_window_captions.h"
#include "main_window_jobs.h"
#include "own_files.h"
#include "song_list_menu.h"
#include "song_list_model.h"
#include "tag_cache.h"

#include <QLineEdit>
#include <QPushButton>

namespace melorack {

void MainWindow::startListFromBox() {
    cmdList_->setFocus();
    createList();
}

// Starts the run and returns to the event loop; the job's end finishes it.
void MainWindow::createList() {
    const QString folderText = txtFrom_->text();
    jobs_->beginRun({SetAsideSongs(songModel_->songs()), cmdArtList_->isEnabled()});
    songModel_->setSongs({});
    const QStringList settingsWarnings = writeSettings();
    cmdList_->setText(captions::pleaseWait);
    setInputControlsEnabled(false);
    for (const QString& warning : settingsWarnings) {
        jobs_->showMessage(warning, MessageBox::Icon::Warning);
        if (jobs_->closeHeld()) {
            jobs_->closeIfHeld();  // the run ends with the window, unstarted
            return;
        }
    }
    // The songs keep their files, which a save as a playlist or a table needs.
    jobs_->startRun({ownFiles(),
                     txtTo_->text(),
                     folderText,
                     txtName_->text(),
                     songListMenu_->readTags() ? tagCachePath() : QString(),
                     {true, {}}});
}

// Before the run's message: a run that failed once its page had taken the
// old one's place shows the page's songs too.
void MainWindow::showRunSongs(const SongListResult& result) {
    songModel_->setSongs(result.songs);
    txtCount_->setEnabled(true);
    txtCount_->setText(QString::number(result.songs.size()));
    songArtists_ = result.byTags ? std::optional(result.artists) : std::nullopt;
    exportedTags_ = result.exportedTags;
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

}  // namespace melorack
