// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's way into the artist summary.
#include "main_window.h"

#include "artist_report.h"
#include "artist_window.h"
#include "dialog_guard.h"
#include "main_window_captions.h"
#include "main_window_jobs.h"
#include "own_files.h"
#include "song_list_model.h"

#include <QLineEdit>
#include <QPointer>
#include <QPushButton>

namespace melorack {

// The main window waits, disabled, until the artist window has closed. The
// songs are tallied on a thread meanwhile, and the window goes on answering:
// a close then gives the tally up.
void MainWindow::openArtistList() {
    cmdArtList_->setText(captions::pleaseWait);
    setInputControlsEnabled(false);
    setEnabled(false);
    jobs_->startArtistTally(songModel_->songs(), songArtists_);
}

// The tally is over: the message tells how long it took before the artist
// window stands, and once the message is answered the window shows with its
// Close button enabled.
void MainWindow::showArtistList(const QStringList& artists, const QString& completed) {
    auto* window = new ArtistWindow(artists);
    connect(window, &ArtistWindow::closed, this, &MainWindow::writeArtistPage);
    // The artist window has a task-bar button, so no parent; still it must
    // not outlive the window whose songs it shows.
    connect(this, &QObject::destroyed, window, [window] { delete window; });
    const QPointer<ArtistWindow> made(window);
    platform_.messages.show(applicationTitle, completed, MessageBox::Icon::None);
    if (made.isNull()) {
        return;
    }
    made->show();
    dialogGuard_->waitFor(*made);
    made->enableClose();
}

// Every way of closing the artist window writes the page from what it
// showed; a page that cannot be written, or may not be because it is one of
// the program's own files or the song list itself, is told before the main
// window comes back.
void MainWindow::writeArtistPage(const QStringList& artists) {
    const QString error = writeArtistReport(artists, txtTo_->text(), txtName_->text(), ownFiles());
    if (!error.isEmpty()) {
        platform_.messages.show(applicationTitle, error, MessageBox::Icon::Warning);
    }
    endArtistList();
}

// The controls come back as before.
void MainWindow::endArtistList() {
    cmdArtList_->setText(ArtistWindow::title);
    setInputControlsEnabled(true);
    giveBack();
    // Disabling the button took the focus from it; the user comes back to it.
    cmdArtList_->setFocus();
}

// Closing the window during the tally gives it up at once: nothing has been
// shown or written yet, and nothing will be.
void MainWindow::stopArtistTally() {
    if (!jobs_->stopArtistTally()) {
        return;
    }
    cmdArtList_->setText(ArtistWindow::title);
    setInputControlsEnabled(true);
    setEnabled(true);
}

}  // namespace melorack
