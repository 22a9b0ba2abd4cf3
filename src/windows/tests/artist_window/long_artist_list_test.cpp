// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The artist summary of a song list long enough to be tallied on a thread,
// through the main window's controls.
#include "artist_tally_job.h"
#include "artist_window.h"
#include "main_window_captions.h"
#include "main_window_test.h"

#include <QDir>
#include <QFile>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>

namespace melorack::test {
namespace {

// Checks a summary of 22,000 songs from the button click to the written page, and what is left
// when the main window closes first. The fixture fills a folder tree with song files, lists them
// through the main window and clears the messages of that run. Each test then clicks the artist
// list button and follows the job, found as a child of the window. One lets the event loop finish
// the tally, reads the artist window while the message is up, then closes it and compares the
// page; the other closes the main window straight after the click.
constexpr int artistCount = 2000;
constexpr int songsPerArtist = 11;

// Pads the number to four digits with zeros, so artist 7 becomes "Artist 0007".
QString artistName(int artist) {
    return QStringLiteral("Artist %1").arg(artist, 4, 10, QLatin1Char('0'));
}

// What the artist window shows while the message about its tally is open.
struct WindowDuringMessage {
    // mainWindowEnabled and closeEnabled start as the opposite of what the test expects, so a
    // value left unset fails.
    bool visible = false;
    bool mainWindowEnabled = true;
    QStringList artists;
    QString total;
    QString closeCaption;
    bool closeEnabled = true;
};

// A main window after a run over 2,000 artists of 11 songs each, every
// artist in a folder of its own, so that each is one run of songs.
class LongArtistList : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QDir().mkpath(folders.path("out"));
        for (int artist = 0; artist < artistCount; ++artist) {
            const QString folder = music() + '/' + QString::number(artist);
            QDir().mkpath(folder);
            for (int song = 0; song < songsPerArtist; ++song) {
                QFile file(folder + '/' + artistName(artist) +
                           QStringLiteral(" - Song %1.mp3").arg(song));
                // The files stay empty: opening for writing creates them, and the destructor
                // closes each one before the next.
                ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << file.fileName().toStdString();
            }
        }
        openWindow();
        clickCreateList();
        // expectedArtists() steps through this list in strides of 11, so a missing or extra song
        // would shift every later entry.
        ASSERT_EQ(listedSongs().size(), artistCount * songsPerArtist);
        // The tests wait for and count messages, so those of the set-up run must go first.
        platform.messages.shown.clear();
    }

    void TearDown() override { window.reset(); }

    QString artistPage() const { return folders.path("out/mp3s_artists.html"); }
    QPushButton& artistListButton() const { return button(names::cmdArtList); }
    // Null when the window has no job, which the tests use to tell whether a tally still exists.
    ArtistTallyJob* tally() const { return window->findChild<ArtistTallyJob*>(); }

    // The entries in the order the run listed the artists' folders.
    QStringList expectedArtists() const {
        QStringList artists;
        const QStringList songs = listedSongs();
        // Takes the first song of each run, at 0, 11, 22 and so on. "Artist 0007 - Song 0.mp3"
        // gives "Artist 0007 (11)". This holds only while an artist's songs stand together in the
        // list.
        for (qsizetype song = 0; song < songs.size(); song += songsPerArtist) {
            artists.append(songs[song].section(QStringLiteral(" - "), 0, 0) +
                           QStringLiteral(" (%1)").arg(songsPerArtist));
        }
        return artists;
    }

    // Takes entries as expectedArtists() builds them and cuts each at " (" to get the bare name.
    // The 2000 and 11 in the markup are literals, so they must change together with artistCount
    // and songsPerArtist.
    QByteArray expectedPage(const QStringList& artists) const {
        QByteArray page =
            "<html><head><title>\r\nAnn's MP3 Artist List\r\n</title></head><body>\r\n"
            "<table><tr><td>\r\n 2000  Artists\r\n</td><td align=right>\r\n# of Songs\r\n"
            "</td></tr><tr><td colspan=2><hr></td></tr>\r\n";
        for (const QString& entry : artists) {
            page += "<tr><td>" + entry.section(QStringLiteral(" ("), 0, 0).toUtf8() +
                    "</td><td align=right>11</td></tr>\r\n";
        }
        return page + "</table></body></html>\r\n";
    }
};

TEST_F(LongArtistList, IsTalliedWhileTheMainWindowAnswersThenShownAndWrittenOnClose) {
    // Stays empty if no message is shown or the artist window does not exist by then, which the
    // later has_value() check reports.
    std::optional<WindowDuringMessage> duringMessage;
    // Set before the click, since this state can be read only while the message is up; afterwards
    // the window is shown and its button changes.
    platform.messages.onShow = [&](const FakeMessageBox::Shown&) {
        if (const QWidget* shown = topLevelWindow(names::dlgArtList)) {
            auto& close = findControl<QPushButton>(*shown, names::cmdClose);
            // A model of another type gives null and so an empty list, which fails the comparison
            // instead of crashing.
            auto* model = qobject_cast<QStringListModel*>(
                findControl<QListView>(*shown, names::lstArtList).model());
            duringMessage =
                WindowDuringMessage{shown->isVisible(),
                                    window->isEnabled(),
                                    model == nullptr ? QStringList() : model->stringList(),
                                    findControl<QLineEdit>(*shown, names::txtTotal).text(),
                                    close.text(),
                                    close.isEnabled()};
        }
    };
    // The start and end of the tally: 7201.75 - 7200.5 gives the 1.25 seconds in the message.
    platform.clock.readings = {7200.5, 7201.75};

    QTest::mouseClick(&artistListButton(), Qt::LeftButton);
    // The click has returned with the tally still to finish.
    ASSERT_NE(tally(), nullptr);
    // These checks must come before qWaitFor, which runs the event loop and so lets the tally
    // finish.
    EXPECT_TRUE(platform.messages.shown.isEmpty());
    EXPECT_EQ(topLevelWindow(names::dlgArtList), nullptr);
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(artistListButton().text(), captions::pleaseWait);
    EXPECT_EQ(inputControlsEnabled(), allDisabled);

    // Returns as soon as a message is recorded; the 60 seconds are only the upper limit.
    ASSERT_TRUE(QTest::qWaitFor([this] { return !platform.messages.shown.isEmpty(); }, 60000));
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].title, "melorack");
    EXPECT_EQ(platform.messages.shown[0].text, "Artist list completed in 1.25 seconds.");
    const QStringList artists = expectedArtists();
    ASSERT_TRUE(duringMessage.has_value());
    EXPECT_FALSE(duringMessage->visible);  // the message comes before the window
    EXPECT_FALSE(duringMessage->mainWindowEnabled);
    EXPECT_EQ(duringMessage->artists, artists);
    EXPECT_EQ(duringMessage->total, "2000");
    EXPECT_EQ(duringMessage->closeCaption, "Please wait...");
    EXPECT_FALSE(duringMessage->closeEnabled);

    QWidget* artistWindow = shownWindow(names::dlgArtList);
    ASSERT_NE(artistWindow, nullptr);
    auto& close = findControl<QPushButton>(*artistWindow, names::cmdClose);
    EXPECT_TRUE(close.isEnabled());
    EXPECT_EQ(close.text(), "Close");
    EXPECT_FALSE(QFile::exists(artistPage()));  // written only on closing

    QTest::mouseClick(&close, Qt::LeftButton);
    EXPECT_EQ(shownWindow(names::dlgArtList), nullptr);
    EXPECT_EQ(readFile(artistPage()), expectedPage(artists));
    // Still the one message from the tally: closing the window adds none.
    EXPECT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(artistListButton().text(), ArtistWindow::title);
    EXPECT_EQ(inputControlsEnabled(), allEnabled);
    deleteClosedWindows();
    EXPECT_EQ(tally(), nullptr);
}

// A close that comes before the tally's end gives the tally up: no artist
// window, no message, no page, and the window goes at once.
TEST_F(LongArtistList, AClosedMainWindowGivesTheTallyUp) {
    // Known old content shows whether the page is left alone; a missing file could not reveal an
    // overwrite.
    writeFile(artistPage(), "old artist page");
    QTest::mouseClick(&artistListButton(), Qt::LeftButton);
    // A QPointer turns null when its object is destroyed, so the check after close() proves that
    // the job was deleted during that call.
    const QPointer<ArtistTallyJob> job(tally());
    ASSERT_FALSE(job.isNull());

    EXPECT_TRUE(window->close());
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(job.isNull());
    // Delivers events still queued, so that a late result of the tally would show up in the checks
    // below.
    QCoreApplication::processEvents();
    deleteClosedWindows();
    EXPECT_EQ(topLevelWindow(names::dlgArtList), nullptr);
    EXPECT_TRUE(platform.messages.shown.isEmpty());
    EXPECT_EQ(readFile(artistPage()), "old artist page");
    // Hidden files are listed too, so a partly written or temporary page left behind would fail
    // here.
    EXPECT_EQ(QDir(folders.path("out")).entryList(QDir::Files | QDir::Hidden),
              QStringList({"mp3s.html", "mp3s_artists.html"}));
    // Destroying the window must not write the page either, so it is read once more.
    window.reset();
    EXPECT_EQ(readFile(artistPage()), "old artist page");
}

}  // namespace
}  // namespace melorack::test
