// The song list's context menu: "Read Tags", the run it changes, its pages,
// the artist list it gives and the choices file that remembers it.
#include "song_list_menu.h"
#include "artist_window.h"
#include "main_window_test.h"
#include "tagged_songs.h"

#include <QAction>
#include <QApplication>
#include <QContextMenuEvent>
#include <QListView>
#include <QMenu>
#include <QStringListModel>

namespace melorack::test {
namespace {

QStringList artistRows(const QWidget& window) {
    return shownRows(findControl<QListView>(window, names::lstArtList));
}

class SongListMenuTest : public MainWindowTest {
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

TEST_F(SongListMenuTest, ReadTagsNamesTheNextRunsSongsByTheirTags) {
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
TEST_F(SongListMenuTest, TheMenuKeyOpensItToo) {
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

TEST_F(SongListMenuTest, IsRememberedForTheNextStart) {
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
TEST_F(SongListMenuTest, ThatCannotBeReadMeansTheDefaultsAndAMessage) {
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

TEST_F(SongListMenuTest, ThatIsNotAChoiceMeansTheDefaultsAndAMessage) {
    writeFile(choicesFile(), "[General]\nReadTags=often\n");
    openWindow();
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.contains("neither true nor false"));
    EXPECT_FALSE(readTagsChecked());
    EXPECT_EQ(readFile(choicesFile()), "[General]\nReadTags=often\n");
}

}  // namespace
}  // namespace melorack::test
