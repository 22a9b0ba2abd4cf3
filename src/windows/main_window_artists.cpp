// The main window's way into the artist summary.
#include "main_window.h"

#include "artist_window.h"
#include "dialog_guard.h"
#include "main_window_captions.h"
#include "song_list_model.h"

#include <QLineEdit>
#include <QPushButton>

namespace melorack {

// The main window waits, disabled, until the artist window has closed.
void MainWindow::openArtistList() {
    cmdArtList_->setText(captions::pleaseWait);
    setInputControlsEnabled(false);
    setEnabled(false);
    auto* window =
        new ArtistWindow(platform_, songModel_->songs(), txtTo_->text(), txtName_->text());
    connect(window, &ArtistWindow::closed, this, &MainWindow::endArtistList);
    // The artist window has a task-bar button, so no parent; still it must
    // not outlive the window whose songs it shows.
    connect(this, &QObject::destroyed, window, [window] { delete window; });
    window->show();
    dialogGuard_->waitFor(*window);
}

// The artist window has written its page: the controls come back as before.
void MainWindow::endArtistList() {
    cmdArtList_->setText(ArtistWindow::title);
    setInputControlsEnabled(true);
    giveBack();
    // Disabling the button took the focus from it; the user comes back to it.
    cmdArtList_->setFocus();
}

}  // namespace melorack
