// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artist_window.h"
#include "case_name.h"
#include "file_faults.h"
#include "main_window_captions.h"
#include "main_window_test.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <stdexcept>

#include <unistd.h>

namespace melorack::test {
namespace {

// Drives the artist window mostly through the main window: a run over a small music folder lists
// the songs, a click on the artist list button has them tallied, and closing the artist window
// writes the artist page beside the song list page. The fake message box records the tally's
// message first and a failed or refused write after it, so the tests read them at index 0 and 1.
// The tests of page faults and links prepare the files before opening the window, then compare the
// folder with its earlier state. The last test uses the window with no main window behind it.
constexpr int twipsPerPixel = 15;

QStringList listed(const QWidget& window, const char* name) {
    // A view with another kind of model gives an empty list, so the comparison with the expected
    // entries fails instead of crashing on a null pointer.
    auto* model = qobject_cast<QStringListModel*>(findControl<QListView>(window, name).model());
    return model == nullptr ? QStringList() : model->stringList();
}

// What the artist window shows while the message about its tally is open.
struct LoadState {
    // This and closeEnabled start as the opposite of what the test expects, so a state that was
    // never filled in cannot pass for a recorded one.
    bool visible = true;
    QString closeCaption;
    bool closeEnabled = true;
    QString total;
};

// A main window after a run over a small music folder.
class ArtistWindowTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        writeSettings(folders, music(), report(), "Ann & Bo");
        writeFile(folders.path("out/.keep"));
        makeSongs({"a/Beatles - Help.mp3", "a/beatles - Let It Be.mp3",
                   "b/Prince (Live) - Song.mp3", "c/BEATLES - Yesterday.mp3"});
        openWindow();
        clickCreateList();
        // The tally depends on the order of the songs, so a run that lists them differently stops
        // the test here rather than in a puzzling artist list.
        ASSERT_EQ(listedSongs(), songs);
        // Drops the messages of the run, so that index 0 is the tally's message in the tests that
        // follow.
        platform.messages.shown.clear();
    }

    // The main window goes while the whole fixture still stands, so nothing it does on its way out
    // can reach a fake that is already destroyed.
    void TearDown() override { window.reset(); }

    QString artistPage() const { return folders.path("out/mp3s_artists.html"); }

    QPushButton& artistListButton() const { return button(names::cmdArtList); }

    // Clicks "Artist List" and returns the artist window it opened.
    QWidget& clickArtistList() {
        QTest::mouseClick(&artistListButton(), Qt::LeftButton);
        // The click returns before the tally is done, as that runs on a thread; the window is
        // shown later, from the event loop.
        QWidget* artistWindow = waitForShownWindow(names::dlgArtList);
        if (artistWindow == nullptr) {
            // ASSERT_ macros return without a value and cannot be used in a function that returns
            // one. GoogleTest turns the exception into a failure of the running test.
            throw std::runtime_error("no artist window");
        }
        return *artistWindow;
    }

    void expectMainWindowBack() const {
        EXPECT_TRUE(window->isEnabled());
        EXPECT_TRUE(window->isVisible());
        EXPECT_EQ(artistListButton().text(), ArtistWindow::title);
        // Disabling a window or its button takes the focus away, so this holds only if the focus
        // has been put back on purpose.
        EXPECT_EQ(window->focusWidget(), &artistListButton());
        EXPECT_EQ(inputControlsEnabled(), allEnabled);
    }

    // Runs what a closed window left to be deleted; true when it is gone.
    static bool deleted(const QPointer<QWidget>& closed) {
        deleteClosedWindows();
        // A QPointer turns null when its object is destroyed, so the caller has to make it while
        // the window is still alive.
        return closed.isNull();
    }

    const QStringList songs{"Beatles - Help", "beatles - Let It Be", "Prince (Live) - Song",
                            "BEATLES - Yesterday"};
    // Neighbouring songs whose artists differ only in case count as one, under the first spelling:
    // "Beatles" and "beatles" stand in rows one and two and give "Beatles (2)". "BEATLES" comes
    // after Prince and starts an entry of its own, so there are 3 entries for 4 songs.
    const QStringList artists{"Beatles (2)", "Prince (Live) (1)", "BEATLES (1)"};
    // Compared byte for byte, so the CR LF line ends, the escaped ampersand of the name and the
    // spaces around the count matter. The counts stand in a column of their own here, without the
    // parentheses of the list.
    const QByteArray expectedPage =
        "<html><head><title>\r\n"
        "Ann &amp; Bo's MP3 Artist List\r\n"
        "</title></head><body>\r\n"
        "<table><tr><td>\r\n"
        " 3  Artists\r\n"
        "</td><td align=right>\r\n"
        "# of Songs\r\n"
        "</td></tr><tr><td colspan=2><hr></td></tr>\r\n"
        "<tr><td>Beatles</td><td align=right>2</td></tr>\r\n"
        "<tr><td>Prince (Live)</td><td align=right>1</td></tr>\r\n"
        "<tr><td>BEATLES</td><td align=right>1</td></tr>\r\n"
        "</table></body></html>\r\n";
};

TEST_F(ArtistWindowTest, TalliesTheSongsAndTellsTheTimeBeforeShowing) {
    // Stays empty if no message comes up while the artist window exists, which the has_value()
    // check below catches.
    std::optional<LoadState> duringMessage;
    platform.messages.onShow = [&](const FakeMessageBox::Shown&) {
        // The lookup has to find the window while it is still hidden: it is filled before the
        // message but shown after it.
        if (const QWidget* loading = topLevelWindow(names::dlgArtList)) {
            auto& close = findControl<QPushButton>(*loading, names::cmdClose);
            duringMessage = LoadState{loading->isVisible(), close.text(), close.isEnabled(),
                                      findControl<QLineEdit>(*loading, names::txtTotal).text()};
        }
    };
    // One reading for the start of the tally and one for its end: 3602.75 - 3600.25 gives the 2.5
    // seconds in the message.
    platform.clock.readings = {3600.25, 3602.75};

    // When this returns, the message has been answered and the window shown, so the state recorded
    // during the message and the state after it can both be checked.
    QWidget& artistWindow = clickArtistList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].title, "melorack");
    EXPECT_EQ(platform.messages.shown[0].text, "Artist list completed in 2.5 seconds.");
    ASSERT_TRUE(duringMessage.has_value());
    EXPECT_FALSE(duringMessage->visible);
    EXPECT_EQ(duringMessage->closeCaption, "Please wait...");
    EXPECT_FALSE(duringMessage->closeEnabled);
    EXPECT_EQ(duringMessage->total, "3");

    EXPECT_EQ(artistWindow.windowTitle(), ArtistWindow::title);
    EXPECT_EQ(listed(artistWindow, names::lstArtList), artists);
    EXPECT_EQ(findControl<QLineEdit>(artistWindow, names::txtTotal).text(), "3");
    auto& close = findControl<QPushButton>(artistWindow, names::cmdClose);
    EXPECT_EQ(close.text(), "Close");
    EXPECT_TRUE(close.isEnabled());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(artistListButton().text(), captions::pleaseWait);
    EXPECT_EQ(inputControlsEnabled(), allDisabled);
    EXPECT_FALSE(QFile::exists(artistPage()));  // written only on closing
    artistWindow.close();
}

enum class CloseBy { Button, CloseBox };

// GoogleTest finds this by argument-dependent lookup and uses it to name the parameter in its
// output.
void PrintTo(CloseBy way, std::ostream* out) {
    *out << (way == CloseBy::Button ? "Close button" : "close box");
}

class ArtistWindowClosing : public ArtistWindowTest, public testing::WithParamInterface<CloseBy> {};

TEST_P(ArtistWindowClosing, WritesTheReportAndGivesTheMainWindowBack) {
    QWidget& artistWindow = clickArtistList();
    // Taken before the close: the window deletes itself afterwards, and `artistWindow` must not be
    // used once deleted() has run.
    const QPointer<QWidget> guard(&artistWindow);
    if (GetParam() == CloseBy::Button) {
        QTest::mouseClick(&findControl<QPushButton>(artistWindow, names::cmdClose), Qt::LeftButton);
    } else {
        // close() sends the window a close event as the box in its title bar does, and returns
        // true because the window accepts it.
        EXPECT_TRUE(artistWindow.close());
    }
    // Checked before deleted() runs the deferred deletion, so it is the close itself that has to
    // take the window off the screen.
    EXPECT_EQ(shownWindow(names::dlgArtList), nullptr);
    EXPECT_TRUE(deleted(guard));
    EXPECT_EQ(readFile(artistPage()), expectedPage);
    EXPECT_EQ(platform.messages.shown.size(), 1);  // only the load message
    expectMainWindowBack();
}

INSTANTIATE_TEST_SUITE_P(Ways, ArtistWindowClosing,
                         testing::Values(CloseBy::Button, CloseBy::CloseBox),
                         [](const testing::TestParamInfo<CloseBy>& tested) {
                             // Names of parameterised tests may hold only letters, digits and
                             // underscores, so the texts of PrintTo(), which contain spaces,
                             // cannot serve here.
                             return tested.param == CloseBy::Button ? "Button" : "CloseBox";
                         });

TEST_F(ArtistWindowTest, OpenedTwiceGivesTheSameListAndReport) {
    // The second round would show anything left over from the first: counts added to the old ones,
    // a page appended to instead of replaced, or a main window not fully given back.
    for (int opening = 1; opening <= 2; ++opening) {
        QWidget& artistWindow = clickArtistList();
        EXPECT_EQ(listed(artistWindow, names::lstArtList), artists) << "opening " << opening;
        EXPECT_EQ(findControl<QLineEdit>(artistWindow, names::txtTotal).text(), "3")
            << "opening " << opening;
        QTest::mouseClick(&findControl<QPushButton>(artistWindow, names::cmdClose), Qt::LeftButton);
        EXPECT_EQ(readFile(artistPage()), expectedPage) << "opening " << opening;
        expectMainWindowBack();
    }
    // One tally message a round; a third would tell of a page that could not be written.
    EXPECT_EQ(platform.messages.shown.size(), 2);
}

TEST_F(ArtistWindowTest, AReportThatCannotBeWrittenIsToldAndTheMainWindowComesBack) {
    // Changed after the run, so the artist page follows the box rather than the page the run
    // wrote: missing/mp3s.html leads to missing/mp3s_artists.html, in a folder that does not
    // exist.
    box(names::txtTo).setText(folders.path("missing/mp3s.html"));
    QWidget& artistWindow = clickArtistList();
    const QPointer<QWidget> guard(&artistWindow);
    QTest::mouseClick(&findControl<QPushButton>(artistWindow, names::cmdClose), Qt::LeftButton);

    ASSERT_EQ(platform.messages.shown.size(), 2);
    const auto& failure = platform.messages.shown[1];
    EXPECT_EQ(failure.title, "melorack");
    EXPECT_TRUE(failure.text.contains(folders.path("missing/mp3s_artists.html")))
        << failure.text.toStdString();
    EXPECT_TRUE(failure.text.contains("No such file or directory")) << failure.text.toStdString();
    EXPECT_TRUE(deleted(guard));
    expectMainWindowBack();
}

enum class PageFault { FolderAtItsName, FullDisk };

struct PageFaultCase {
    const char* name;
    PageFault fault;
    // The system's own text for the error, which has to end the message.
    const char* reason;
};

// Without this GoogleTest would print the bytes of the struct, pointers included, which tell
// nothing and can change from run to run.
void PrintTo(const PageFaultCase& faultCase, std::ostream* out) {
    *out << faultCase.name;
}

class ArtistPageFault : public ArtistWindowTest,
                        public testing::WithParamInterface<PageFaultCase> {};

// The page is written in the folder "faulty", where it cannot be: the
// message names it and the reason as a song list page's does, comes before
// the main window is given back, and leaves what stands there as it was.
TEST_P(ArtistPageFault, IsToldWithThePathAndLeavesTheFolderAsItWas) {
    const QString folder = folders.path("faulty");
    const QString page = folder + "/mp3s_artists.html";
    QDir().mkpath(folder);
    // Declared outside the branch so that the disk lasts through the checks at the end of the
    // test, which still read the folder.
    std::optional<SmallTmpfs> disk;
    if (GetParam().fault == PageFault::FolderAtItsName) {
        // The entry inside keeps the folder from being removed as an empty one to make room for
        // the page.
        QDir().mkpath(page + "/inside");
    } else {
        disk.emplace(folder);
        // Mounting a file system takes rights that not every machine grants, so the case is
        // skipped there instead of failing.
        if (!disk->isMounted()) {
            GTEST_SKIP() << tmpfsSkipMessage;
        }
        // Written while there is still room: the old page is what has to survive the failed write.
        writeFile(page, "the old artist page\r\n");
        ASSERT_TRUE(disk->fill());
    }
    const QStringList entriesBefore = entriesOf(folder);
    const QString nodeBefore = nodeAt(page);
    box(names::txtTo).setText(folder + "/mp3s.html");
    QWidget& artistWindow = clickArtistList();
    // The tally's message is over at this point, so the hook set below sees the message of the
    // failed write and not that one.
    ASSERT_EQ(platform.messages.shown.size(), 1);
    // Starts as true, the opposite of what is expected, so the check also fails if the hook never
    // runs.
    bool mainWindowEnabled = true;
    platform.messages.onShow = [&](const FakeMessageBox::Shown&) {
        mainWindowEnabled = window->isEnabled();
    };
    QTest::mouseClick(&findControl<QPushButton>(artistWindow, names::cmdClose), Qt::LeftButton);

    ASSERT_EQ(platform.messages.shown.size(), 2);
    const auto& failure = platform.messages.shown[1];
    EXPECT_EQ(failure.title, "melorack");
    EXPECT_EQ(failure.icon, MessageBox::Icon::Warning);
    EXPECT_EQ(failure.text,
              "Could not write the artist list\n" + page + "\n\n" + GetParam().reason);
    EXPECT_FALSE(mainWindowEnabled);
    EXPECT_EQ(nodeAt(page), nodeBefore);
    // A temporary file left behind by the failed write would show up here as an extra entry.
    EXPECT_EQ(entriesOf(folder), entriesBefore);
    expectMainWindowBack();
}

INSTANTIATE_TEST_SUITE_P(
    Faults, ArtistPageFault,
    testing::Values(PageFaultCase{"FolderAtItsName", PageFault::FolderAtItsName, "Is a directory"},
                    PageFaultCase{"FullDisk", PageFault::FullDisk, "No space left on device"}),
    caseName<PageFaultCase>);

struct ArtistPageClashCase : NamedCase {
    bool hardLink;  // else a symbolic link
    // The file the artist page's name is made to stand for.
    QString (*target)(const TestFolders& folders, const QString& songPage);
    // What the message calls it: "" for the song list itself.
    const char* ownFile;
};

// A function and not a path, like those below: the test parameters are made before a fixture with
// its folders exists.
QString settingsTarget(const TestFolders& folders, const QString&) {
    return folders.settingsFile();
}
QString listingTarget(const TestFolders& folders, const QString&) {
    return folders.listingFile();
}
QString lockTarget(const TestFolders& folders, const QString&) {
    return folders.listingFile() + ".lock";
}
QString songPageTarget(const TestFolders&, const QString& songPage) {
    return songPage;
}

class ArtistPageAtAnOwnFile : public ArtistWindowTest,
                              public testing::WithParamInterface<ArtistPageClashCase> {};

// The artist page's name stands for one of the program's own files or the
// song list page: closing the artist window tells so where the page would be
// written, leaves every file as it was, and still closes the window.
TEST_P(ArtistPageAtAnOwnFile, IsRefusedAndTheArtistWindowStillCloses) {
    const QString target = GetParam().target(folders, report());
    if (GetParam().hardLink) {
        // A hard link has no target that could be followed. Only the identity of the file tells
        // that the two names stand for the same one, so comparing paths is not enough to pass
        // these cases.
        ASSERT_EQ(link(QFile::encodeName(target).constData(),
                       QFile::encodeName(artistPage()).constData()),
                  0);
    } else {
        // A symbolic link may point to a name where no file stands, as a lock file's name can be;
        // link() would fail there.
        makeLink(target, artistPage());
    }
    // Holds the link as well as the files it may stand for, so both a write through the link and a
    // replacement of the link itself would show.
    const QStringList paths{artistPage(), report(), settingsFile(), folders.listingFile(),
                            folders.listingFile() + ".lock"};
    QStringList before;
    for (const QString& path : paths) {
        before << nodeAt(path);
    }
    // Taken once the link is in place, so the link counts as an entry that was there before and
    // any other new entry is a difference.
    const QStringList outBefore = entriesOf(folders.path("out"));
    QWidget& artistWindow = clickArtistList();
    const QPointer<QWidget> guard(&artistWindow);
    QTest::mouseClick(&findControl<QPushButton>(artistWindow, names::cmdClose), Qt::LeftButton);

    ASSERT_EQ(platform.messages.shown.size(), 2);
    const auto& refusal = platform.messages.shown[1];
    EXPECT_EQ(refusal.icon, MessageBox::Icon::Warning);
    // An empty ownFile selects the wording for the song list page. Otherwise "settings file", for
    // example, gives "This is Melorack's own settings file, " followed by the path of the target,
    // not that of the link.
    const QString what = *GetParam().ownFile == '\0' ? "This is the song list itself, " + report()
                                                     : QString("This is Melorack's own ") +
                                                           GetParam().ownFile + ", " + target;
    EXPECT_EQ(refusal.text, "Could not write the artist list\n" + artistPage() + "\n\n" + what +
                                ": choose another file for the song list, whose artist list is "
                                "written beside it.");
    QStringList after;
    for (const QString& path : paths) {
        after << nodeAt(path);
    }
    EXPECT_EQ(after, before);
    EXPECT_EQ(entriesOf(folders.path("out")), outBefore);
    EXPECT_TRUE(deleted(guard));
    expectMainWindowBack();
}

INSTANTIATE_TEST_SUITE_P(
    Files, ArtistPageAtAnOwnFile,
    testing::Values(
        ArtistPageClashCase{{"LinkToTheSettings"}, false, settingsTarget, "settings file"},
        ArtistPageClashCase{{"HardLinkToTheSettings"}, true, settingsTarget, "settings file"},
        ArtistPageClashCase{{"LinkToTheListing"}, false, listingTarget, "listing file"},
        ArtistPageClashCase{{"LinkToTheRunLockNotThere"}, false, lockTarget, "run lock"},
        ArtistPageClashCase{{"LinkToTheSongList"}, false, songPageTarget, ""},
        ArtistPageClashCase{{"HardLinkToTheSongList"}, true, songPageTarget, ""}),
    caseName<ArtistPageClashCase>);

TEST_F(ArtistWindowTest, StandsAtItsPlaceWithTheLayoutFollowingItsSize) {
    QWidget& artistWindow = clickArtistList();
    // At 15 twips to the pixel, 2775 / 15 = 185 and 3765 / 15 = 251.
    EXPECT_EQ(artistWindow.geometry().topLeft(), QPoint(2775, 3765) / twipsPerPixel);
    // The outer size less the frame of the design: (3405 - 120) / 15 = 219 wide and (1410 - 360) /
    // 15 = 70 high.
    EXPECT_EQ(artistWindow.minimumSize(), QSize(3405 - 120, 1410 - 360) / twipsPerPixel);

    auto& list = findControl<QListView>(artistWindow, names::lstArtList);
    auto& close = findControl<QPushButton>(artistWindow, names::cmdClose);
    auto& label = findControl<QLabel>(artistWindow, names::lblTotal);
    auto& total = findControl<QLineEdit>(artistWindow, names::txtTotal);
    // Outer size 6120 x 7860 twips, the design frame included.
    artistWindow.resize(400, 500);
    // 400 x 500 pixels are 6000 x 7500 twips; the frame's 120 and 360 make up the outer size
    // above. The list keeps 8 pixels free on either side: 400 - 2 * 8 = 384.
    EXPECT_EQ(list.geometry(), QRect(8, 8, 384, 447));
    EXPECT_EQ(close.geometry(), QRect(8, 456, 81, 25));
    // The label ends where the total begins: 231 + 81 = 312.
    EXPECT_EQ(label.geometry(), QRect(231, 464, 81, 17));
    EXPECT_EQ(total.geometry(), QRect(312, 456, 81, 27));
    EXPECT_TRUE(total.alignment() & Qt::AlignRight);
    EXPECT_TRUE(label.alignment() & Qt::AlignRight);

    EXPECT_EQ(list.font().family(), "Arial");
    EXPECT_DOUBLE_EQ(list.font().pointSizeF(), 9.75);
    EXPECT_EQ(total.font().family(), "Arial");
    EXPECT_DOUBLE_EQ(total.font().pointSizeF(), 9.75);
    const QFontMetrics captionFont(close.font());
    // "Please wait..." is longer than "Close", the other caption of this button, so it is the one
    // that decides whether the font fits.
    EXPECT_LE(captionFont.horizontalAdvance("Please wait..."), close.width());

    artistWindow.activateWindow();
    // QApplication::focusWidget() speaks for the active window, so the focus checks below mean
    // nothing until this window is active.
    ASSERT_TRUE(QTest::qWaitForWindowActive(&artistWindow));
    EXPECT_EQ(QApplication::focusWidget(), &close);
    QTest::keyClick(&close, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &list);
    QTest::keyClick(&list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &total);
    artistWindow.close();
}

TEST_F(ArtistWindowTest, TotalIsOutputOnly) {
    QWidget& artistWindow = clickArtistList();
    auto& total = findControl<QLineEdit>(artistWindow, names::txtTotal);
    EXPECT_TRUE(total.isReadOnly());
    QTest::mouseClick(&total, Qt::LeftButton);
    QTest::keyClick(&total, Qt::Key_End);
    QTest::keyClicks(&total, "9");
    // In an editable box the keys would turn "3" into "39", then "3", then nothing. The second
    // Backspace is needed, as after the first the text would look untouched.
    QTest::keyClick(&total, Qt::Key_Backspace);
    QTest::keyClick(&total, Qt::Key_Backspace);
    EXPECT_EQ(total.text(), "3");
    artistWindow.close();
}

// Files copied from different systems spell "Björk" with a composed "ö" or
// with "o" and a combining diaeresis; the two look alike and are one artist.
using ArtistWindowOverCopiedFiles = MainWindowTest;

TEST_F(ArtistWindowOverCopiedFiles, CountsCanonicallyEqualArtistsAsOne) {
    const QString composed = QStringLiteral("Bj\u00f6rk");
    const QString decomposed = QStringLiteral("Bjo\u0308rk");
    makeSongs({composed + " - Army of Me.mp3", decomposed + " - Hyperballad.mp3"});
    writeFile(folders.path("out/.keep"));
    openWindow();
    clickCreateList();
    const QStringList songs = listedSongs();
    ASSERT_EQ(songs.size(), 2);
    // The test does not rely on which file the run lists first: the expected entry takes the
    // spelling of the song in the first row.
    const QString firstSpelling = songs[0].startsWith(composed) ? composed : decomposed;

    QTest::mouseClick(&button(names::cmdArtList), Qt::LeftButton);
    QWidget* artistWindow = waitForShownWindow(names::dlgArtList);
    ASSERT_NE(artistWindow, nullptr);
    EXPECT_EQ(listed(*artistWindow, names::lstArtList), QStringList({firstSpelling + " (2)"}));
    EXPECT_EQ(findControl<QLineEdit>(*artistWindow, names::txtTotal).text(), "1");
    artistWindow->close();
    EXPECT_TRUE(
        readFile(folders.path("out/mp3s_artists.html"))
            .contains("<tr><td>" + firstSpelling.toUtf8() + "</td><td align=right>2</td></tr>"));
}

// Latin-1 file names that differ in a byte that is not UTF-8 are two artists,
// though the list and the pages show both bytes as U+FFFD.
TEST_F(ArtistWindowOverCopiedFiles, KeepsArtistsThatDifferInUndecodableBytesApart) {
    // Written by raw bytes, since a QString could not carry the name: 0xf6 and 0xfc are not valid
    // UTF-8 here, so both would decode to the same text.
    writeRawNamedFile(music(), "Bj\xf6rk - a.mp3");
    writeRawNamedFile(music(), "Bj\xfcrk - b.mp3");
    writeFile(folders.path("out/.keep"));
    openWindow();
    clickCreateList();
    const QString shown = QStringLiteral("Bj\uFFFDrk");
    QStringList songs = listedSongs();
    // The run may find the two files in either order; sorted, they differ only in the "a" and "b"
    // at their ends.
    songs.sort();
    ASSERT_EQ(songs, QStringList({shown + " - a", shown + " - b"}));
    const QByteArray songPage = readFile(folders.path("out/mp3s.html"));
    // The bytes ef bf bd are U+FFFD in UTF-8. The leading line feed makes sure that the song
    // starts its line.
    for (const QByteArray line :
         {"\nBj\xef\xbf\xbdrk - a<br>\r\n", "\nBj\xef\xbf\xbdrk - b<br>\r\n"}) {
        EXPECT_TRUE(songPage.contains(line)) << songPage.toStdString();
    }

    QTest::mouseClick(&button(names::cmdArtList), Qt::LeftButton);
    QWidget* artistWindow = waitForShownWindow(names::dlgArtList);
    ASSERT_NE(artistWindow, nullptr);
    EXPECT_EQ(listed(*artistWindow, names::lstArtList),
              QStringList({shown + " (1)", shown + " (1)"}));
    EXPECT_EQ(findControl<QLineEdit>(*artistWindow, names::txtTotal).text(), "2");
    artistWindow->close();
    const QByteArray row = "<tr><td>Bj\xef\xbf\xbdrk</td><td align=right>1</td></tr>\r\n";
    const QByteArray artistPage = readFile(folders.path("out/mp3s_artists.html"));
    EXPECT_TRUE(artistPage.contains(" 2  Artists\r\n")) << artistPage.toStdString();
    // The rows are identical, so looking for one would succeed with a single artist; the doubled
    // text needs both, one right after the other.
    EXPECT_TRUE(artistPage.contains(row + row)) << artistPage.toStdString();
}

// On its own, the window shows the entries it is given, keeps its Close
// button disabled until told, and reports each close once.
TEST(ArtistWindowOnItsOwn, ShowsWhatItIsGivenAndReportsItsClose) {
    // "A" comes twice with "B" between: the window has to show the entries as they come, neither
    // merging nor sorting them, and to count 3.
    const QStringList artists{"A (2)", "B (1)", "A (1)"};
    // Has no parent and is not deleted by the test: the window deletes itself once closed, which
    // the guard confirms below.
    auto* window = new ArtistWindow(artists);
    const QPointer<QWidget> guard(window);
    window->show();
    int closes = 0;
    QObject::connect(window, &ArtistWindow::closed, [&] { ++closes; });

    EXPECT_EQ(listed(*window, names::lstArtList), artists);
    EXPECT_EQ(findControl<QLineEdit>(*window, names::txtTotal).text(), "3");
    auto& close = findControl<QPushButton>(*window, names::cmdClose);
    EXPECT_FALSE(close.isEnabled());
    EXPECT_EQ(close.text(), "Please wait...");
    window->enableClose();
    EXPECT_TRUE(close.isEnabled());
    EXPECT_EQ(close.text(), "Close");
    // enableClose() changes the button and must not count as a close.
    EXPECT_EQ(closes, 0);

    QTest::mouseClick(&close, Qt::LeftButton);
    EXPECT_EQ(closes, 1);
    deleteClosedWindows();
    EXPECT_TRUE(guard.isNull());
    // Checked again after the deletion, because destroying the window must not report a second
    // close.
    EXPECT_EQ(closes, 1);
}

}  // namespace
}  // namespace melorack::test
