// The main window's way into the artist summary.
#include "windows/main_window.h"

#include "artists/artist_window.h"
#include "windows/dialog_guard.h"

#include <QPushButton>

namespace melorack {

// The main window waits, disabled, until the artist window gives it back.
void MainWindow::openArtistList() {
    cmdArtList_->setText(QStringLiteral("Please wait.."));
    setInputControlsEnabled(false);
    setEnabled(false);
    auto* window = new ArtistWindow(platform_, *this);
    window->show();
    dialogGuard_->waitFor(*window);
}

}  // namespace melorack
