// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs_fixture.h"

#include <QFile>
#include <QTimer>
#include <QWindow>

#include <algorithm>

namespace melorack::test {
namespace {

// What a dialog writes when it closes.
enum class Writes { Nothing, Settings, ArtistPage };

// One row of the table behind the waiting tests: how to open the dialog, the object name of the
// button that closes it, and which file that closing writes. The last field selects both the path
// from written() and the content from expectedBytes().
struct WaitingCase {
    DialogOpener opener;
    const char* closeButton;
    Writes writes;
};

// GoogleTest finds this by argument-dependent lookup and prints the dialog's name in failure
// output instead of the raw bytes of the struct.
void PrintTo(const WaitingCase& waiting, std::ostream* out) {
    *out << waiting.opener.dialog;
}

const WaitingCase waitingCases[] = {
    {folderPicker, names::cancelButton, Writes::Nothing},
    {filePicker, names::cancelButton, Writes::Settings},
    {artistWindow, names::cmdClose, Writes::ArtistPage},
};

// The result becomes part of the test's name, so each opener's dialog name has to be unique in the
// table and made of characters GoogleTest accepts there.
std::string dialogName(const testing::TestParamInfo<WaitingCase>& tested) {
    return tested.param.opener.dialog;
}

class MainWindowWaiting : public MainWindowWithDialogs,
                          public testing::WithParamInterface<WaitingCase> {
protected:
    // Anything but Settings gives the artist page, Nothing included, so the test checks for
    // Nothing before it asks.
    QString written(Writes what) const {
        return what == Writes::Settings ? settingsFile() : folders.path("out/mp3s_artists.html");
    }

    // Whole file contents, line ends included. The artist page is for a list of one song by one
    // artist, hence the count of 1 in both places.
    QByteArray expectedBytes(Writes what) const {
        if (what == Writes::Settings) {
            return settingsBytes(music(), report(), "Ann");
        }
        return "<html><head><title>\r\n"
               "Ann's MP3 Artist List\r\n"
               "</title></head><body>\r\n"
               "<table><tr><td>\r\n"
               " 1  Artists\r\n"
               "</td><td align=right>\r\n"
               "# of Songs\r\n"
               "</td></tr><tr><td colspan=2><hr></td></tr>\r\n"
               "<tr><td>Beatles</td><td align=right>1</td></tr>\r\n"
               "</table></body></html>\r\n";
    }

    // The close box of the main window, as the window system reports it.
    bool requestMainWindowClose() const { return window->windowHandle()->close(); }

    // The values travel as exit codes of the event loop. ProgramEnded has to stay first, because
    // its value 0 is the code Qt quits with when the last window closes.
    enum class EndOfLoop { ProgramEnded, CloseRefused, WindowsLeft };

    // Presses the close box from within the program's event loop, which ends
    // only as the program would end, or at once when nothing ended it.
    EndOfLoop closeBoxInEventLoop() const {
        // The call is queued because QApplication::exit() does nothing before exec() has started.
        // Naming the window as context drops the call if the window is destroyed first.
        QTimer::singleShot(0, window.get(), [this] {
            if (!requestMainWindowClose()) {
                QApplication::exit(static_cast<int>(EndOfLoop::CloseRefused));
            } else if (anyWindowShown()) {
                // The close was accepted but something is still on screen, so Qt would not quit by
                // itself and exec() would never return.
                QApplication::exit(static_cast<int>(EndOfLoop::WindowsLeft));
            }
        });
        return static_cast<EndOfLoop>(QApplication::exec());
    }

    // topLevelWidgets() lists hidden windows too, so visibility has to be asked of each one.
    static bool anyWindowShown() {
        const QWidgetList windows = QApplication::topLevelWidgets();
        return std::any_of(windows.begin(), windows.end(),
                           [](const QWidget* shown) { return shown->isVisible(); });
    }
};

TEST_P(MainWindowWaiting, RefusesToCloseUntilTheDialogHasClosed) {
    const WaitingCase& waiting = GetParam();
    QWidget& dialog = openDialog(waiting.opener);
    // Turns null when the dialog is deleted, which lets the test ask about it later without
    // touching a dangling reference.
    const QPointer<QWidget> open(&dialog);
    if (waiting.writes != Writes::Nothing) {
        // With the file gone beforehand, its presence later can only come from the dialog's
        // closing.
        QFile::remove(written(waiting.writes));
    }

    EXPECT_FALSE(requestMainWindowClose());
    QApplication::processEvents();
    EXPECT_TRUE(window->isVisible());
    EXPECT_FALSE(window->isEnabled());
    // Fatal on failure, since the lines below use the dialog itself.
    ASSERT_FALSE(open.isNull());
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_EQ(QApplication::activeWindow(), &dialog);
    ASSERT_NE(QApplication::focusWidget(), nullptr);
    EXPECT_EQ(QApplication::focusWidget()->window(), &dialog);
    if (waiting.writes != Writes::Nothing) {
        EXPECT_FALSE(QFile::exists(written(waiting.writes))) << "the dialog has not closed";
    }

    QTest::mouseClick(&findControl<QPushButton>(dialog, waiting.closeButton), Qt::LeftButton);
    deleteClosedWindows();
    EXPECT_TRUE(open.isNull());
    EXPECT_TRUE(window->isEnabled());
    if (waiting.writes != Writes::Nothing) {
        EXPECT_EQ(readFile(written(waiting.writes)), expectedBytes(waiting.writes));
    }

    // The same request that was refused above must now be accepted and also end the program.
    EXPECT_EQ(closeBoxInEventLoop(), EndOfLoop::ProgramEnded);
    EXPECT_FALSE(window->isVisible());
}

INSTANTIATE_TEST_SUITE_P(Dialogs, MainWindowWaiting, testing::ValuesIn(waitingCases), dialogName);

// How the user turns to the greyed main window.
enum class TurnTo { Activate, ClickSong };

void PrintTo(TurnTo way, std::ostream* out) {
    *out << (way == TurnTo::Activate ? "activate" : "click a song");
}

class TurningToTheMainWindow
    : public MainWindowWithDialogs,
      public testing::WithParamInterface<std::tuple<DialogOpener, TurnTo>> {};

TEST_P(TurningToTheMainWindow, BringsTheDialogForward) {
    const auto [opener, way] = GetParam();
    QWidget& dialog = openDialog(opener);
    // The user comes from another program's window.
    QWidget elsewhere;
    // A window without a parent takes the activation away from the dialog, so that turning back to
    // the main window is a real change of active window.
    elsewhere.show();
    elsewhere.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&elsewhere));
    QListView& songs = control<QListView>(names::lstList);
    if (way == TurnTo::Activate) {
        window->activateWindow();
    } else {
        const QModelIndex song = songs.model()->index(0, 0);
        // Item views take mouse input on their viewport. The click is aimed at the middle of the
        // first song, which it would select if the main window accepted it.
        QTest::mouseClick(songs.viewport(), Qt::LeftButton, {}, songs.visualRect(song).center());
    }
    QApplication::processEvents();

    EXPECT_EQ(QApplication::activeWindow(), &dialog);
    EXPECT_TRUE(dialog.isVisible());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_FALSE(songs.selectionModel()->hasSelection()) << "the main window took no input";
}

// Joins both parameters, since the dialog's name alone would occur twice: three dialogs by two
// ways make six tests.
std::string turningName(const testing::TestParamInfo<TurningToTheMainWindow::ParamType>& tested) {
    const auto& [opener, way] = tested.param;
    return std::string(opener.dialog) + (way == TurnTo::Activate ? "Activate" : "ClickSong");
}

INSTANTIATE_TEST_SUITE_P(Dialogs, TurningToTheMainWindow,
                         testing::Combine(testing::Values(folderPicker, filePicker, artistWindow),
                                          testing::Values(TurnTo::Activate, TurnTo::ClickSong)),
                         turningName);

using MinimisedArtistWindow = MainWindowWithDialogs;

// Minimising the artist window hands the activation to the main window; only
// turning to the main window again brings the artist window back.
TEST_F(MinimisedArtistWindow, StaysMinimisedUntilTheMainWindowIsClicked) {
    QWidget& artists = openDialog(artistWindow);
    artists.showMinimized();
    window->activateWindow();
    QApplication::processEvents();
    // Activation alone must not restore the artist window; the click below is what does.
    EXPECT_TRUE(artists.isMinimized());

    QListView& songs = control<QListView>(names::lstList);
    // Given no position, the click lands in the centre of the viewport, whether or not a song is
    // there.
    QTest::mouseClick(songs.viewport(), Qt::LeftButton);
    QApplication::processEvents();
    EXPECT_FALSE(artists.isMinimized());
    EXPECT_EQ(QApplication::activeWindow(), &artists);
}

}  // namespace
}  // namespace melorack::test
