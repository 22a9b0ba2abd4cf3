// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The song list's context menu: opened by the Menu key, Shift+F10 or a right
// click; "Read Tags", the run it changes, its pages, the artist list it gives
// and the choices file that remembers it; the save entries, enabled once a run
// has filled the list, each asking for a file and writing the last run's songs
// as a playlist or a table, and a failure told with the file and the reason.
#include "song_list_menu.h"
#include "artist_window.h"
#include "case_name.h"
#include "desktop_save_file_dialog.h"
#include "file_faults.h"
#include "main_window_test.h"
#include "song_export_job.h"
#include "tagged_songs.h"

#include <QAccessible>
#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QDialogButtonBox>
#include <QFileDialog>
#include <QListView>
#include <QMenu>
#include <QStringListModel>
#include <QTimer>

#include <ostream>

namespace melorack::test {
namespace {

class SongListMenuTest : public MainWindowTest {
protected:
    QListView& songList() const { return control<QListView>(names::lstList); }

    // The menu as Shift+F10 opens it over the song list, the key coming to
    // the window as the desktop gives it.
    QMenu& openWithShiftF10() {
        window->activateWindow();
        songList().setFocus();
        QTest::keyClick(window->windowHandle(), Qt::Key_F10, Qt::ShiftModifier);
        return shownMenu();
    }

    // The menu as the Menu key opens it: the desktop turns the key into a
    // request for the context menu of the focused control.
    QMenu& openWithMenuKey() {
        songList().setFocus();
        QContextMenuEvent key(QContextMenuEvent::Keyboard, QPoint(4, 4),
                              songList().viewport()->mapToGlobal(QPoint(4, 4)));
        QApplication::sendEvent(songList().viewport(), &key);
        return shownMenu();
    }

    // The menu as a right click in the list opens it.
    QMenu& openWithRightClick() {
        const QPoint place = songList().viewport()->mapTo(window.get(), QPoint(20, 10));
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, place);
        return shownMenu();
    }

    QMenu& shownMenu() {
        auto* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
        if (menu == nullptr || menu->objectName() != QStringLiteral("mnuSongList")) {
            ADD_FAILURE() << "the song list's menu did not open";
            throw std::runtime_error("no menu");
        }
        return *menu;
    }

    static QAction& entry(const QMenu& menu, const char* name) {
        return findControl<QAction>(menu, name);
    }

    // Clicks the entry, as a user does, and waits until its save is over.
    void choose(QMenu& menu, const char* name) {
        QAction& action = entry(menu, name);
        QTest::mouseClick(&menu, Qt::LeftButton, {}, menu.actionGeometry(&action).center());
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return window->findChildren<SongExportJob*>().isEmpty(); }, 60000))
            << "the save did not end";
    }

    void runOverSongs() {
        makeSongs({QStringLiteral("Ann - One, two.mp3"), QStringLiteral("b/#Bo - =Sum.mp3")});
        QDir().mkpath(folders.path(QStringLiteral("out")));
        openWindow();
        clickCreateList();
        ASSERT_EQ(listedSongs().size(), 2)
            << (platform.messages.shown.isEmpty()
                    ? std::string()
                    : platform.messages.shown.last().text.toStdString());
        platform.messages.shown.clear();
    }

    QByteArray musicBytes() const { return QFile::encodeName(music()); }
};

// Before any run the list is empty and both entries are disabled; the menu
// opens from the keyboard all the same.
TEST_F(SongListMenuTest, OffersNothingToSaveBeforeARun) {
    openWindow();
    QMenu& menu = openWithMenuKey();
    EXPECT_FALSE(entry(menu, "mnuSavePlaylist").isEnabled());
    EXPECT_FALSE(entry(menu, "mnuSaveTable").isEnabled());
    menu.close();
    QMenu& clicked = openWithRightClick();
    EXPECT_FALSE(entry(clicked, "mnuSavePlaylist").isEnabled());
    clicked.close();
    QMenu& keyed = openWithShiftF10();
    EXPECT_FALSE(entry(keyed, "mnuSaveTable").isEnabled());
    keyed.close();
    EXPECT_TRUE(platform.saveDialog.asked.isEmpty());
}

// What a screen reader gets of the menu: its name and each entry's.
TEST_F(SongListMenuTest, NamesTheMenuAndItsEntriesForScreenReaders) {
    runOverSongs();
    QMenu& menu = openWithMenuKey();
    QAccessibleInterface* shown = QAccessible::queryAccessibleInterface(&menu);
    ASSERT_NE(shown, nullptr);
    EXPECT_EQ(shown->text(QAccessible::Name), QStringLiteral("Song list menu"));
    ASSERT_EQ(shown->childCount(), 4);
    EXPECT_EQ(shown->child(0)->text(QAccessible::Name), QStringLiteral("Read Tags"));
    EXPECT_TRUE(shown->child(0)->state().checkable);
    EXPECT_EQ(shown->child(1)->role(), QAccessible::Separator);
    EXPECT_EQ(shown->child(2)->text(QAccessible::Name), QStringLiteral("Save as Playlist…"));
    EXPECT_EQ(shown->child(3)->text(QAccessible::Name), QStringLiteral("Save as Table…"));
    EXPECT_EQ(shown->child(2)->role(), QAccessible::MenuItem);
    EXPECT_FALSE(shown->child(2)->state().disabled);
    EXPECT_FALSE(shown->child(3)->state().disabled);
    menu.close();
}

struct SaveCase : NamedCase {
    const char* entry;
    const char* caption;
    const char* suggestedName;
    QByteArray (*expected)(const QByteArray& music);
};

void PrintTo(const SaveCase& tested, std::ostream* out) {
    *out << tested.name;
}

class SaveEntry : public SongListMenuTest, public testing::WithParamInterface<SaveCase> {};

// The entry asks for a file beside the page and writes the run's songs
// there, by the bytes the list mode writes; the list and the page stay.
TEST_P(SaveEntry, WritesTheLastRunsSongsIntoTheFileChosen) {
    runOverSongs();
    const QByteArray page = readFile(report());
    const QString chosen = music() + QStringLiteral("/saved");
    platform.saveDialog.answers.push_back(chosen);
    const QList<QRect> places = [this] {
        QList<QRect> rects;
        for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
            rects.append(child->geometry());
        }
        return rects;
    }();

    choose(openWithRightClick(), GetParam().entry);
    ASSERT_EQ(platform.saveDialog.asked.size(), 1);
    EXPECT_EQ(platform.saveDialog.asked[0].caption, QString::fromUtf8(GetParam().caption));
    EXPECT_EQ(platform.saveDialog.asked[0].suggested,
              folders.path(QStringLiteral("out/")) + QString::fromUtf8(GetParam().suggestedName));
    EXPECT_EQ(readFile(chosen), GetParam().expected(musicBytes()));
    EXPECT_TRUE(platform.messages.shown.isEmpty());
    EXPECT_EQ(listedSongs(), QStringList({"Ann - One, two", "#Bo - =Sum"}));
    EXPECT_EQ(readFile(report()), page);
    QList<QRect> after;
    for (const QWidget* child : window->findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        after.append(child->geometry());
    }
    EXPECT_EQ(after, places);
}

INSTANTIATE_TEST_SUITE_P(
    Entries, SaveEntry,
    testing::Values(SaveCase{"Playlist", "mnuSavePlaylist", "Save as Playlist", "mp3s.m3u8",
                             [](const QByteArray&) {
                                 return QByteArray(
                                     "#EXTM3U\n"
                                     "#EXTINF:-1,Ann - One, two\n"
                                     "Ann - One, two.mp3\n"
                                     "#EXTINF:-1,#Bo - =Sum\n"
                                     "b/#Bo - =Sum.mp3\n");
                             }},
                    SaveCase{"Table", "mnuSaveTable", "Save as Table", "mp3s.csv",
                             [](const QByteArray& music) {
                                 return "Artist,Title,File\r\n"
                                        "Ann,\"One, two\",\"" +
                                        music + "/Ann - One, two.mp3\"\r\n#Bo,'=Sum," + music +
                                        "/b/#Bo - =Sum.mp3\r\n";
                             }}),
    test::caseName<SaveCase>);

// A cancelled dialog writes nothing and says nothing.
TEST_F(SongListMenuTest, ACancelledDialogWritesNothing) {
    runOverSongs();
    const QStringList before = entriesOf(music());
    choose(openWithShiftF10(), "mnuSaveTable");
    EXPECT_EQ(platform.saveDialog.asked.size(), 1);
    EXPECT_EQ(entriesOf(music()), before);
    EXPECT_TRUE(platform.messages.shown.isEmpty());
}

struct FailedSaveCase : NamedCase {
    // Makes what the chosen path names and gives it.
    QString (*choose)(const SongListMenuTest& test, const TestFolders& folders);
    const char* reason;
};

void PrintTo(const FailedSaveCase& tested, std::ostream* out) {
    *out << tested.name;
}

class FailedSave : public SongListMenuTest, public testing::WithParamInterface<FailedSaveCase> {};

// A file that cannot be written is named in a message with the reason; the
// node at its path, the list and the page stay as they were.
TEST_P(FailedSave, TellsTheFileAndTheReason) {
    runOverSongs();
    const QString path = GetParam().choose(*this, folders);
    const QString nodeBefore = nodeAt(path);
    const QByteArray page = readFile(report());
    platform.saveDialog.answers.push_back(path);

    choose(openWithMenuKey(), "mnuSavePlaylist");
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].icon, MessageBox::Icon::Warning);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith(
        QStringLiteral("Could not write the playlist\n") + path + QStringLiteral("\n\n")))
        << platform.messages.shown[0].text.toStdString();
    EXPECT_TRUE(platform.messages.shown[0].text.contains(QLatin1String(GetParam().reason)))
        << platform.messages.shown[0].text.toStdString();
    EXPECT_EQ(nodeAt(path), nodeBefore);
    EXPECT_EQ(readFile(report()), page);
    EXPECT_EQ(listedSongs().size(), 2);
    // The entries work again after it.
    QMenu& menu = openWithMenuKey();
    EXPECT_TRUE(entry(menu, "mnuSavePlaylist").isEnabled());
    menu.close();
}

INSTANTIATE_TEST_SUITE_P(
    Files, FailedSave,
    testing::Values(FailedSaveCase{"FolderNotThere",
                                   [](const SongListMenuTest&, const TestFolders& folders) {
                                       return folders.path(QStringLiteral("none/p.m3u8"));
                                   },
                                   "No such file or directory"},
                    FailedSaveCase{"Fifo",
                                   [](const SongListMenuTest&, const TestFolders& folders) {
                                       const QString fifo = folders.path(QStringLiteral("fifo"));
                                       makeFifo(fifo);
                                       return fifo;
                                   },
                                   "Not a regular file"},
                    FailedSaveCase{"ThePage",
                                   [](const SongListMenuTest&, const TestFolders& folders) {
                                       return folders.path(QStringLiteral("out/mp3s.html"));
                                   },
                                   "which the run writes too"},
                    FailedSaveCase{"LinkToTheSettings",
                                   [](const SongListMenuTest&, const TestFolders& folders) {
                                       const QString link = folders.path(QStringLiteral("s.m3u8"));
                                       makeLink(folders.settingsFile(), link);
                                       return link;
                                   },
                                   "This is Melorack's own settings file"}),
    test::caseName<FailedSaveCase>);

// A full disk keeps the old playlist byte for byte.
TEST_F(SongListMenuTest, AFullDiskKeepsTheOldFile) {
    const QString full = folders.path(QStringLiteral("full"));
    QDir().mkpath(full);
    SmallTmpfs disk(full);
    if (!disk.isMounted()) {
        GTEST_SKIP() << tmpfsSkipMessage;
    }
    runOverSongs();
    const QString playlist = full + QStringLiteral("/p.m3u8");
    writeFile(playlist, "#EXTM3U\nold\n");
    ASSERT_TRUE(disk.fill());
    platform.saveDialog.answers.push_back(playlist);
    choose(openWithMenuKey(), "mnuSavePlaylist");
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.contains(QStringLiteral("No space left on device")))
        << platform.messages.shown[0].text.toStdString();
    EXPECT_EQ(readFile(playlist), QByteArray("#EXTM3U\nold\n"));
}

// The desktop's own dialog: Qt's save dialog, with the suggested file, whose
// answer a user gives by typing a name and pressing Enter.
TEST(DesktopSaveFileDialog, SuggestsTheFileAndGivesTheOneTyped) {
#if defined(__SANITIZE_THREAD__)
    // The dialog reads its folder on a thread inside Qt, whose library the
    // thread sanitizer does not see into: it takes Qt's own hand-over for a race.
    GTEST_SKIP() << "Qt's file dialog runs a thread of Qt's own: skipped under the thread "
                    "sanitizer";
#endif
    TestFolders folders;
    QWidget window;
    window.show();
    const QString suggested = folders.path(QStringLiteral("mp3s.m3u8"));
    const QString typed = folders.path(QStringLiteral("mine.m3u8"));
    QString shownName;
    QTimer::singleShot(0, [&] {
        auto* dialog = qobject_cast<QFileDialog*>(QApplication::activeModalWidget());
        ASSERT_NE(dialog, nullptr);
        auto* name = dialog->findChild<QLineEdit*>(QStringLiteral("fileNameEdit"));
        ASSERT_NE(name, nullptr);
        shownName = name->text();
        name->setText(typed);
        QTest::keyClick(name, Qt::Key_Return);
    });
    DesktopSaveFileDialog dialog;
    EXPECT_EQ(dialog.askForFile(window, QStringLiteral("Save as Playlist"), suggested,
                                QStringLiteral("Playlists (*.m3u8)")),
              typed);
    EXPECT_EQ(shownName, QStringLiteral("mp3s.m3u8"));
}

// Read Tags

QStringList artistRows(const QWidget& window) {
    return shownRows(findControl<QListView>(window, names::lstArtList));
}

class ReadTagsEntry : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        writeFile(folders.path("out/.keep"));
        ASSERT_TRUE(writeTaggedSong(music() + "/Ann/Best/01 - x.mp3", "Ann", "One <1>"));
        ASSERT_TRUE(writeTaggedSong(music() + "/Bo/Live/02 - y.mp3", "", ""));
        ASSERT_TRUE(writeTaggedSong(music() + "/c/Old - z.mp3", "ann", "Three"));
    }

    QString choicesFile() const { return folders.profile() + "/melorack.conf"; }
    QListView& songList() const { return control<QListView>(names::lstList); }

    // Opens the song list's context menu as a right click does, through the
    // window, and gives the menu that popped up.
    QMenu* rightClickSongList() const {
        const QPoint at = songList().viewport()->mapTo(window.get(), QPoint(10, 10));
        QTest::mouseClick(window->windowHandle(), Qt::RightButton, {}, at);
        return qobject_cast<QMenu*>(QApplication::activePopupWidget());
    }
    static QAction* readTagsIn(QMenu& menu) {
        for (QAction* action : menu.actions()) {
            if (action->text() == SongListMenu::readTagsText) {
                return action;
            }
        }
        return nullptr;
    }
    // Clicks "Read Tags" in the song list's context menu.
    void clickReadTags() const {
        QMenu* menu = rightClickSongList();
        ASSERT_NE(menu, nullptr) << "no context menu";
        QAction* readTags = readTagsIn(*menu);
        ASSERT_NE(readTags, nullptr);
        ASSERT_TRUE(readTags->isCheckable());
        QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(readTags).center());
        EXPECT_FALSE(menu->isVisible());
    }
    bool readTagsChecked() const {
        QMenu* menu = rightClickSongList();
        EXPECT_NE(menu, nullptr);
        const bool checked = menu != nullptr && readTagsIn(*menu)->isChecked();
        if (menu != nullptr) {
            menu->close();
        }
        return checked;
    }
};

TEST_F(ReadTagsEntry, ReadTagsNamesTheNextRunsSongsByTheirTags) {
    openWindow();
    EXPECT_FALSE(readTagsChecked());
    clickCreateList();
    EXPECT_EQ(listedSongs(), QStringList({"01 - x", "02 - y", "Old - z"}));

    clickReadTags();
    EXPECT_TRUE(readTagsChecked());
    EXPECT_EQ(readFile(choicesFile()), "[General]\nReadTags=true\n");
    platform.messages.shown.clear();
    clickCreateList();
    EXPECT_EQ(listedSongs(), QStringList({"Ann - One <1>", "Bo - y", "ann - Three"}));
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith("MP3 list completed in "));
    EXPECT_TRUE(
        readFile(report()).endsWith(" 3  total songs<br>\r\n<br>\r\n"
                                    "Ann - One &lt;1&gt;<br>\r\n"
                                    "Bo - y<br>\r\n"
                                    "ann - Three<br>\r\n"
                                    "</body></html>\r\n"));
    EXPECT_EQ(readFile(settingsFile()), settingsBytes(music(), report(), "Ann"));

    // One row an artist, in the window and on its page.
    QTest::mouseClick(&button(names::cmdArtList), Qt::LeftButton);
    QWidget* artistWindow = waitForShownWindow(names::dlgArtList);
    ASSERT_NE(artistWindow, nullptr);
    EXPECT_EQ(artistRows(*artistWindow), QStringList({"Ann (2)", "Bo (1)"}));
    EXPECT_EQ(findControl<QLineEdit>(*artistWindow, names::txtTotal).text(), "2");
    QTest::mouseClick(&findControl<QPushButton>(*artistWindow, names::cmdClose), Qt::LeftButton);
    EXPECT_TRUE(readFile(folders.path("out/mp3s_artists.html"))
                    .contains(" 2  Artists\r\n</td><td align=right>\r\n# of Songs\r\n"
                              "</td></tr><tr><td colspan=2><hr></td></tr>\r\n"
                              "<tr><td>Ann</td><td align=right>2</td></tr>\r\n"
                              "<tr><td>Bo</td><td align=right>1</td></tr>\r\n"
                              "</table></body></html>\r\n"));

    clickReadTags();
    EXPECT_FALSE(readTagsChecked());
    EXPECT_EQ(readFile(choicesFile()), "[General]\nReadTags=false\n");
    clickCreateList();
    EXPECT_EQ(listedSongs(), QStringList({"01 - x", "02 - y", "Old - z"}));
}

// The Menu key: the window system turns it into a context menu event for the
// window, which goes to the focused control (the offscreen platform, which
// has no keyboard of its own, does not make it).
TEST_F(ReadTagsEntry, TheMenuKeyOpensItToo) {
    openWindow();
    window->activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(window.get()));
    songList().setFocus();
    ASSERT_EQ(QApplication::focusWidget(), &songList());
    QContextMenuEvent menuKey(QContextMenuEvent::Keyboard, QPoint(5, 5),
                              window->mapToGlobal(QPoint(5, 5)));
    QApplication::sendEvent(window->windowHandle(), &menuKey);
    QMenu* menu = qobject_cast<QMenu*>(QApplication::activePopupWidget());
    ASSERT_NE(menu, nullptr);
    EXPECT_NE(readTagsIn(*menu), nullptr);
    menu->close();
}

// A table saved from a list named by the songs' tags has their album, track
// and year too, empty where the tags have none.
TEST_F(ReadTagsEntry, GivesASavedTableTheTagsColumns) {
    ASSERT_TRUE(writeTaggedSong(
        QFile::encodeName(music() + "/Bo/Live/02 - y.mp3"),
        {TagsToWrite::Kind::Id3v24, TagsToWrite::Encoding::Utf8, "", "", "Live", 2, 1987, 0}));
    writeFile(choicesFile(), "[General]\nReadTags=true\n");
    openWindow();
    clickCreateList();
    ASSERT_EQ(listedSongs(), QStringList({"Ann - One <1>", "Bo - y", "ann - Three"}));
    const QString table = folders.path("out/t.csv");
    platform.saveDialog.answers.push_back(table);
    QMenu* menu = rightClickSongList();
    ASSERT_NE(menu, nullptr);
    QAction& save = findControl<QAction>(*menu, "mnuSaveTable");
    QTest::mouseClick(menu, Qt::LeftButton, {}, menu->actionGeometry(&save).center());
    ASSERT_TRUE(QTest::qWaitFor([this] { return window->findChildren<SongExportJob*>().isEmpty(); },
                                60000));
    const QByteArray path = QFile::encodeName(music());
    const QByteArray expected =
        "Artist,Title,File,Album,Track,Year\r\n"
        "Ann,One <1>," +
        path +
        "/Ann/Best/01 - x.mp3,,,\r\n"
        "Bo,y," +
        path +
        "/Bo/Live/02 - y.mp3,Live,2,1987\r\n"
        "ann,Three," +
        path + "/c/Old - z.mp3,,,\r\n";
    EXPECT_EQ(readFile(table), expected) << readFile(table).toStdString();
}

TEST_F(ReadTagsEntry, IsRememberedForTheNextStart) {
    writeFile(choicesFile(), "[General]\nReadTags=true\n");
    openWindow();
    EXPECT_TRUE(readTagsChecked());
    EXPECT_TRUE(platform.messages.shown.isEmpty());
    clickCreateList();
    EXPECT_EQ(listedSongs(), QStringList({"Ann - One <1>", "Bo - y", "ann - Three"}));
}

// A choices file that cannot be read means the defaults and a message; it
// stays as it is, and one that cannot be written is told when the choice
// changes.
TEST_F(ReadTagsEntry, ThatCannotBeReadMeansTheDefaultsAndAMessage) {
    QDir().mkpath(choicesFile());
    openWindow();
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith(
        "Could not read the choices, so Read Tags is off\n" + choicesFile() + "\n\n"));
    EXPECT_FALSE(readTagsChecked());
    platform.messages.shown.clear();
    clickReadTags();
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(
        platform.messages.shown[0].text.startsWith("Could not keep the choice of Read Tags\n"));
    EXPECT_TRUE(QFileInfo(choicesFile()).isDir());
}

TEST_F(ReadTagsEntry, ThatIsNotAChoiceMeansTheDefaultsAndAMessage) {
    writeFile(choicesFile(), "[General]\nReadTags=often\n");
    openWindow();
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.contains("neither true nor false"));
    EXPECT_FALSE(readTagsChecked());
    EXPECT_EQ(readFile(choicesFile()), "[General]\nReadTags=often\n");
}

}  // namespace
}  // namespace melorack::test
