// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window_captions.h"
#include "main_window_test.h"

#include <QApplication>
#include <QDir>
#include <QEventLoop>
#include <QTimer>

namespace melorack::test {
namespace {

// Adds a look at the window in mid-run. A test calls snapshotDuringListing() before
// clickCreateList(), which comes back only when the run is over, and reads `during` after it.
class MainWindowRun : public MainWindowTest {
protected:
    // What the window looked like while the listing job ran.
    struct Snapshot {
        QString createListCaption;
        std::vector<bool> inputs;
        bool windowEnabled = false;
        // The text of the count box, kept as text so that a stale count can be told from a new
        // one.
        QString count;
        bool waitCursor = false;
    };

    // Only queues the snapshot: the zero timer fires once the event loop turns, which happens
    // while clickCreateList() waits for the run. Called after the click, it would see the finished
    // window.
    void snapshotDuringListing() {
        // The window is the timer's context object, so the snapshot is dropped if the window is
        // destroyed first.
        QTimer::singleShot(0, window.get(), [this] {
            const QCursor* cursor = QApplication::overrideCursor();
            // overrideCursor() is null when no override is set, so it is tested before its shape
            // is read. The values follow the order of Snapshot's fields.
            during = {button(names::cmdList).text(), inputControlsEnabled(), window->isEnabled(),
                      box(names::txtCount).text(), cursor && cursor->shape() == Qt::WaitCursor};
        });
    }

    // Empty until the timer has fired, so a test asserts has_value() before it reads a field.
    std::optional<Snapshot> during;
};

TEST_F(MainWindowRun, ClickListsTheSongsWritesThePageAndReportsTheTime) {
    // Covers a song in a subfolder, an extension in capitals and a file that is no song. A
    // folder's own songs come before those of its subfolders, so "Let It Be" is last although
    // "Beatles" sorts before "Queen".
    makeSongs({"Beatles - Help.mp3", "Beatles/Beatles - Let It Be.MP3",
               "Queen - Bohemian Rhapsody.mp3", "cover.jpg"});
    // Creates the page's folder without creating the page itself.
    writeFile(report() + ".keep");
    openWindow();
    // A letter outside ASCII shows that the name keeps its encoding in the settings file and in
    // the page.
    box(names::txtName).setText("Zoë");
    // The run reads the clock at its start and at its end: 102.5 - 100.0 gives the 2.5 seconds of
    // the message.
    platform.clock.readings = {100.0, 102.5};
    clickCreateList();

    EXPECT_EQ(listedSongs(),
              QStringList({"Beatles - Help", "Queen - Bohemian Rhapsody", "Beatles - Let It Be"}));
    EXPECT_EQ(box(names::txtCount).text(), "3");
    EXPECT_TRUE(box(names::txtCount).isEnabled());
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].title, "melorack");
    EXPECT_EQ(platform.messages.shown[0].text, "MP3 list completed in 2.5 seconds.");
    EXPECT_EQ(button(names::cmdList).text(), captions::createMp3List);
    EXPECT_EQ(inputControlsEnabled(), allEnabled);
    EXPECT_EQ(readFile(settingsFile()), settingsBytes(music(), report(), "Zoë"));
    const QByteArray page = readFile(report());
    // The name appears twice in the page: here in the indented title line, and below in the
    // heading that ends in <br>.
    EXPECT_TRUE(page.contains("    Zoë's MP3 List\r\n"));
    // One unbroken stretch from the heading to the last byte of the markup, so an extra, missing
    // or misplaced line anywhere in it fails.
    EXPECT_TRUE(
        page.contains("\r\nZoë's MP3 List<br>\r\n 3  total songs<br>\r\n<br>\r\n"
                      "Beatles - Help<br>\r\nQueen - Bohemian Rhapsody<br>\r\n"
                      "Beatles - Let It Be<br>\r\n</body></html>\r\n"));
    // The listing holds full paths with their extensions, in the same order as the list in the
    // window.
    EXPECT_EQ(readFile(folders.listingFile()), (music() + "/Beatles - Help.mp3\r\n" + music() +
                                                "/Queen - Bohemian Rhapsody.mp3\r\n" + music() +
                                                "/Beatles/Beatles - Let It Be.MP3\r\n")
                                                   .toUtf8());
    EXPECT_FALSE(QFile::exists(folders.bodyFile()));
}

// Looks at the window twice: while the listing runs, through `during`, and when the message is
// shown, through `atMessage`.
TEST_F(MainWindowRun, ControlsAreBusyWhileTheListingRuns) {
    makeSongs({"a.mp3"});
    writeFile(report() + ".keep");
    openWindow();
    // One song can never give 41, so the old count and the new one cannot be mixed up.
    box(names::txtCount).setText("41");
    snapshotDuringListing();
    std::optional<Snapshot> atMessage;
    platform.messages.onShow = [&](const FakeMessageBox::Shown&) {
        // The cursor is not looked at here; the false only fills the last field.
        atMessage = Snapshot{button(names::cmdList).text(), inputControlsEnabled(),
                             window->isEnabled(), box(names::txtCount).text(), false};
    };
    clickCreateList();

    ASSERT_TRUE(during.has_value());
    EXPECT_EQ(during->createListCaption, captions::pleaseWait);
    EXPECT_EQ(during->inputs, allDisabled);
    // Only the inputs are disabled. The window itself stays enabled, so it can still be closed
    // during a run.
    EXPECT_TRUE(during->windowEnabled);
    EXPECT_EQ(during->count, "41");  // the previous count stays until the new one is known
    EXPECT_TRUE(during->waitCursor);
    ASSERT_TRUE(atMessage.has_value());
    // The inputs stay disabled until the message has been answered, though the count is already
    // the new one.
    EXPECT_EQ(atMessage->inputs, allDisabled);
    EXPECT_EQ(atMessage->count, "1");
    // Null means that the override set for the run has been taken off again.
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->windowTitle(), "Melorack");
}

TEST_F(MainWindowRun, MessageComesOnceTheListAndTheCountAreFilled) {
    makeSongs({"a.mp3", "b.mp3"});
    writeFile(report() + ".keep");
    openWindow();
    // Taken inside the message callback: after clickCreateList() the list and the count would look
    // right whichever came first.
    QStringList songsAtMessage;
    QString countAtMessage;
    platform.messages.onShow = [&](const FakeMessageBox::Shown&) {
        songsAtMessage = listedSongs();
        countAtMessage = box(names::txtCount).text();
    };
    clickCreateList();
    EXPECT_EQ(songsAtMessage, QStringList({"a", "b"}));
    EXPECT_EQ(countAtMessage, "2");
}

// The run is whole by its message; closing the window then keeps the message
// up until it is answered, and ends the program with every file written and
// nothing left over.
TEST_F(MainWindowRun, ClosingAtTheMessageKeepsTheWholeRun) {
    makeSongs({"a.mp3"});
    writeFile(report() + ".keep");
    openWindow();
    bool shownAfterTheClose = false;
    platform.messages.onShow = [&](const FakeMessageBox::Shown&) {
        // The close comes while the message is still being shown, so the window must remain
        // visible here and go only after the callback has returned.
        window->close();
        shownAfterTheClose = window->isVisible();
    };
    clickCreateList();
    EXPECT_TRUE(shownAfterTheClose);
    EXPECT_FALSE(window->isVisible());
    EXPECT_TRUE(readFile(report()).contains("\r\na<br>\r\n</body></html>\r\n"));
    EXPECT_EQ(readFile(folders.listingFile()), (music() + "/a.mp3\r\n").toUtf8());
    EXPECT_FALSE(QFile::exists(folders.bodyFile()));
    // Hidden files are included, so a lock or temporary file left in the profile folder would show
    // up. The settings and the listing are all that may remain.
    EXPECT_EQ(QDir(folders.profile()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"mp3dir.dat", "mp3s.txt"}));
}

// The message box waits for the user in an event loop of its own, in which
// the window goes on handling its events.
TEST_F(MainWindowRun, CaptionStaysIdleWhileTheMessageWaits) {
    makeSongs({"a.mp3"});
    writeFile(report() + ".keep");
    openWindow();
    QString captionAtOk;
    platform.messages.onShow = [&](const FakeMessageBox::Shown&) {
        QEventLoop answering;  // as a modal box waits: deferred deletions wait too
        QTimer::singleShot(300, &answering, &QEventLoop::quit);  // longer than the updates
        answering.exec();
        // Read after 300 ms of event handling, so a late caption update from the run would have
        // arrived by now.
        captionAtOk = window->windowTitle();
    };
    clickCreateList();
    EXPECT_EQ(captionAtOk, "Melorack");
    EXPECT_EQ(window->windowTitle(), "Melorack");
}

// The parameter is the name of the box in which Enter is pressed.
class EnterInBox : public MainWindowRun, public testing::WithParamInterface<const char*> {};

TEST_P(EnterInBox, StartsTheRunFromCreateList) {
    makeSongs({"a.mp3"});
    writeFile(report() + ".keep");
    openWindow();
    QLineEdit& start = box(GetParam());
    start.setFocus();
    ASSERT_EQ(window->focusWidget(), &start);
    // The key press starts the run in place of a click, and runToEnd() waits for its end.
    runToEnd(*window, [&] { QTest::keyClick(&start, Qt::Key_Return); });
    EXPECT_EQ(listedSongs(), QStringList({"a"}));
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith("MP3 list completed in "));
    // The focus ends on the button, not on the box that had it when Enter was pressed.
    EXPECT_EQ(window->focusWidget(), &button(names::cmdList));
}

// Without a name generator the cases are numbered: /0 is From, /1 is To and /2 is Name.
INSTANTIATE_TEST_SUITE_P(Boxes, EnterInBox,
                         testing::Values(names::txtFrom, names::txtTo, names::txtName));

TEST_F(MainWindowRun, SecondRunReplacesTheFirst) {
    makeSongs({"a.mp3", "b.mp3"});
    writeFile(report() + ".keep");
    openWindow();
    clickCreateList();
    ASSERT_EQ(listedSongs().size(), 2);
    // With one song gone, results added to the old ones instead of replacing them would still show
    // "a".
    QFile::remove(music() + "/a.mp3");
    clickCreateList();
    EXPECT_EQ(listedSongs(), QStringList({"b"}));
    // No other line of the page ends in "a<br>", so this finds only the removed song.
    EXPECT_FALSE(readFile(report()).contains("a<br>"));
    EXPECT_EQ(readFile(folders.listingFile()), (music() + "/b.mp3\r\n").toUtf8());
}

TEST_F(MainWindowRun, FolderWithoutSongsOrRelativeFolderCompletes) {
    writeFile(report() + ".keep");
    // The relative "here/" typed below is resolved against the current directory, which is
    // folders.work().
    writeFile(folders.work() + "/here/x - y.mp3");
    writeFile(folders.path("no songs/cover.jpg"));
    openWindow();
    box(names::txtFrom).setText(folders.path("no songs"));
    clickCreateList();
    EXPECT_EQ(box(names::txtCount).text(), "0");
    // With no songs the page closes straight after the empty line that follows the total.
    EXPECT_TRUE(readFile(report()).contains("\r\n 0  total songs<br>\r\n<br>\r\n</body></html>"));

    box(names::txtFrom).setText("here/");
    clickCreateList();
    EXPECT_EQ(listedSongs(), QStringList({"x - y"}));
    ASSERT_EQ(platform.messages.shown.size(), 2);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith("MP3 list completed in "));
    // A completed run over an empty folder gives a one-line message, with no further text below
    // it.
    EXPECT_FALSE(platform.messages.shown[0].text.contains("\n"));
}

TEST_F(MainWindowRun, ReportThatCannotBeWrittenStopsWithAMessage) {
    makeSongs({"a.mp3"});
    openWindow();  // the report's folder does not exist
    clickCreateList();
    ASSERT_EQ(platform.messages.shown.size(), 1);
    const QString text = platform.messages.shown[0].text;
    EXPECT_EQ(platform.messages.shown[0].title, "melorack");
    EXPECT_TRUE(text.contains(report())) << text.toStdString();
    EXPECT_TRUE(text.contains("No such file or directory")) << text.toStdString();
    EXPECT_FALSE(text.contains("completed"));
    EXPECT_EQ(inputControlsEnabled(), allButArtistListEnabled);  // no run has completed yet
    EXPECT_EQ(button(names::cmdList).text(), captions::createMp3List);
    EXPECT_FALSE(QFile::exists(folders.bodyFile()));
}

TEST_F(MainWindowRun, UnwritableBodyFileKeepsThePreviousReport) {
    makeSongs({"a.mp3"});
    writeFile(report(), "previous");
    // A folder of that name makes opening the body file for writing fail.
    QDir().mkpath(folders.bodyFile());  // in the way of the body file
    openWindow();
    clickCreateList();
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.contains("mp3s_tmp.html"));
    // The old page survives because the run fails at the body file, before it touches the page.
    EXPECT_EQ(readFile(report()), "previous");
    EXPECT_EQ(inputControlsEnabled(), allButArtistListEnabled);
}

TEST_F(MainWindowRun, RunAcrossMidnightTakesPositiveTime) {
    writeFile(report() + ".keep");
    openWindow();
    // The readings are seconds since midnight. 0.25 - 86399.5 is -86399.25, and adding the 86400
    // seconds of a day gives 0.75.
    platform.clock.readings = {86399.5, 0.25};
    clickCreateList();
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].text, "MP3 list completed in 0.75 seconds.");
}

TEST_F(MainWindowRun, ClosingWhileListingEndsTheRunWithoutWriting) {
    makeSongs({"a.mp3"});
    writeFile(report() + ".keep");
    openWindow();
    // Queued before the click, so the close arrives while clickCreateList() is waiting for the
    // run.
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
    clickCreateList();
    EXPECT_FALSE(window->isVisible());
    // The window is hidden before the stopped run has wound up. The files are checked only after
    // that, when nothing more can be written.
    waitForStoppedRun();
    EXPECT_TRUE(platform.messages.shown.isEmpty());
    EXPECT_FALSE(QFile::exists(report()));
    EXPECT_FALSE(QFile::exists(folders.bodyFile()));
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
}

}  // namespace
}  // namespace melorack::test
