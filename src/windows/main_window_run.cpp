// The list creation run of the main window.
#include "windows/main_window.h"

#include "platform/listing_job.h"
#include "platform/profile_folder.h"
#include "songlist/list_run.h"

#include <QApplication>
#include <QLineEdit>
#include <QLocale>
#include <QPushButton>
#include <QScopeGuard>
#include <QStringListModel>

namespace melorack {

namespace {
constexpr int pollMilliseconds = 100;
const QString idleCaption = QStringLiteral("Melorack");
const QString bodyFileName = QStringLiteral("mp3s_tmp.html");
}  // namespace

void MainWindow::startListFromBox() {
    cmdList_->setFocus();
    createList();
}

void MainWindow::createList() {
    const QString folderText = txtFrom_->text();
    const QString folder = workingFolder(folderText);
    songModel_->setStringList({});
    saveFile();
    cmdList_->setText(QStringLiteral("Please wait.."));
    setInputControlsEnabled(false);
    const double startTime = platform_.clock.secondsSinceMidnight();

    const QString listingPath = profileFile(QStringLiteral("mp3s.txt"));
    ListingJob listing(folder, listingPath);
    if (!runAndWait(listing)) {
        return;  // the window was closed: the program is ending
    }
    SongListResult result;
    if (const QString error = listing.errorString(); !error.isEmpty()) {
        result.error =
            QStringLiteral("Could not write the listing file\n%1\n\n%2").arg(listingPath, error);
    } else {
        result = writeSongList({listingPath, txtTo_->text(), bodyFileName}, folderText,
                               txtName_->text());
    }
    if (!result.error.isEmpty()) {
        platform_.messages.show(applicationTitle, result.error, MessageBox::Icon::Warning);
        endRun();
        return;
    }

    txtCount_->setEnabled(true);
    txtCount_->setText(QString::number(result.songs.size()));
    songModel_->setStringList(result.songs);
    const double elapsed = elapsedSeconds(startTime, platform_.clock.secondsSinceMidnight());
    platform_.messages.show(applicationTitle,
                            QStringLiteral("MP3 list completed in ") + secondsText(elapsed) +
                                QStringLiteral(" seconds."),
                            MessageBox::Icon::None);
    endRun();
}

void MainWindow::endRun() {
    cmdList_->setText(QStringLiteral("Create MP3 List"));
    setInputControlsEnabled(true);
    // Disabling the focused button moved the focus away; a run always starts
    // from the button, so that is where it goes back.
    cmdList_->setFocus();
}

bool MainWindow::runAndWait(ListingJob& job) {
    QApplication::setOverrideCursor(Qt::WaitCursor);
    const auto restore = qScopeGuard([this] {
        QApplication::restoreOverrideCursor();
        setWindowTitle(idleCaption);
    });
    job.start();
    bool finished = false;
    do {
        QApplication::processEvents();
        if (!isVisible()) {
            job.cancel();
            return false;
        }
        finished = job.waitForFinished(pollMilliseconds);
        showProgress(job.filesFound());
    } while (!finished);
    return true;
}

void MainWindow::showProgress(qint64 filesFound) {
    setWindowTitle(idleCaption +
                   QStringLiteral(" — %1 songs found").arg(QLocale().toString(filesFound)));
}

}  // namespace melorack
