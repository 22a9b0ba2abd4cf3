/*
 * Tests the artist window by driving real windows with mouse and keys, while the fake platform
 * records the messages and supplies the clock readings. The fixture prepares a music folder and
 * settings, has the main window list four songs, and clears the messages of that run. Its tests
 * then open the artist window from the main window and look at the tally, at the page written on
 * closing and at how the main window comes back; a last test builds the window alone.
 */
#include "artists/artist_window.h"
#include "support/fake_platform.h"
#include "support/list_rows.h"
#include "support/run_to_end.h"
#include "support/temp_tree.h"
#include "windows/main_window.h"

#include <QApplication>
#include <QLabel>
#include <QLineEdit>
#include <QListView>
#include <QPointer>
#include <QPushButton>
#include <QStringListModel>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <optional>
#include <ostream>
#include <stdexcept>

namespace melorack {
namespace {

using test::FakePlatform;
using test::readFile;
using test::TestFolders;
using test::writeFile;

// A twip is 1/1440 inch, so at 96 pixels to the inch a pixel takes 1440 / 96 = 15 of them.
constexpr int twipsPerPixel = 15;

// A closed window may still await its deletion among the top-level widgets, so a hidden one is
// passed over and null means that none is showing.
QWidget* openArtistWindow() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String("dlgArtList") && window->isVisible()) {
            return window;
        }
    }
    return nullptr;
}

// findChild() matches the type as well as the object name, so a control of another class counts as
// missing too; throwing ends the test with the name instead of passing on a null pointer.
template <typename Control>
Control& control(QWidget& window, const char* name) {
    auto* found = window.findChild<Control*>(QLatin1String(name));
    if (found == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return *found;
}

QStringList listed(QWidget& window, const char* name) {
    auto* model = qobject_cast<QStringListModel*>(control<QListView>(window, name).model());
    return model == nullptr ? QStringList() : model->stringList();
}

// What the artist window shows while its load message is open.
struct LoadState {
    bool visible = true;
    QString closeCaption;
    bool closeEnabled = true;
    QString total;
};

// A main window after a run over a small music folder.
class ArtistWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // The settings must be in place before the main window starts: music folder, list file and
        // owner's name, on a line each. The ampersand in the name puts the page's escaping to the
        // test.
        writeFile(folders.profile() + "/mp3dir.dat",
                  (music() + "\r\n" + listFile() + "\r\nAnn & Bo\r\n").toUtf8());
        writeFile(folders.path("out/.keep"));
        for (const char* song : {"a/Beatles - Help.mp3", "a/beatles - Let It Be.mp3",
                                 "b/Prince (Live) - Song.mp3", "c/BEATLES - Yesterday.mp3"}) {
            writeFile(music() + '/' + song);
        }
        main = std::make_unique<MainWindow>(platform.services);
        main->show();
        test::runToEnd(*main, [this] {
            QTest::mouseClick(&control<QPushButton>(*main, "cmdList"), Qt::LeftButton);
        });
        ASSERT_EQ(test::shownRows(control<QListView>(*main, "lstList")), songs);
        platform.messages.shown.clear();
    }

    void TearDown() override { main.reset(); }

    QString music() const { return folders.path("music"); }
    QString listFile() const { return folders.path("out/mp3s.html"); }
    QString artistPage() const { return folders.path("out/mp3s_artists.html"); }

    QPushButton& artistListButton() const { return control<QPushButton>(*main, "cmdArtList"); }

    // Clicks "Artist List" and returns the artist window it opened.
    QWidget& clickArtistList() {
        QTest::mouseClick(&artistListButton(), Qt::LeftButton);
        QWidget* window = openArtistWindow();
        if (window == nullptr) {
            throw std::runtime_error("no artist window");
        }
        return *window;
    }

    // QWidget::focusWidget() gives the child that holds the focus within this window, so the check
    // does not need the window to be the active one.
    void expectMainWindowBack() const {
        EXPECT_TRUE(main->isEnabled());
        EXPECT_TRUE(main->isVisible());
        EXPECT_EQ(artistListButton().text(), "Artist List");
        EXPECT_EQ(main->focusWidget(), &artistListButton());
        for (const char* name :
             {"cmdArtList", "cmdList", "cmdFrom", "txtFrom", "txtName", "cmdTo", "txtTo"}) {
            EXPECT_TRUE(control<QWidget>(*main, name).isEnabled()) << name;
        }
    }

    // Runs what a closed window left to be deleted; true when it is gone.
    static bool deleted(const QPointer<QWidget>& window) {
        // A deferred deletion waits for control to return to an event loop, which a test body does
        // not do by itself; a null receiver sends the pending deletions of every object.
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
        return window.isNull();
    }

    const QStringList songs{"Beatles - Help", "beatles - Let It Be", "Prince (Live) - Song",
                            "BEATLES - Yesterday"};
    // Neighbouring songs are tallied together without regard to case, under the first spelling:
    // Beatles and beatles make 2. Prince breaks the row, so BEATLES starts a tally of its own.
    const QStringList artists{"Beatles (2)", "Prince (Live) (1)", "BEATLES (1)"};
    // The heading counts the artists, 3, not the 4 songs; the ampersand in the owner's name is
    // escaped, and the lines end with CR LF.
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

    TestFolders folders;
    FakePlatform platform;
    std::unique_ptr<MainWindow> main;
};

TEST_F(ArtistWindowTest, TalliesTheSongsAndTellsTheTimeBeforeShowing) {
    std::optional<LoadState> duringMessage;
    // Runs while the load message is being shown. The window is still hidden then, so
    // openArtistWindow() would miss it and the search goes by name alone.
    platform.messages.onShow = [&](const test::FakeMessageBox::Shown&) {
        for (QWidget* window : QApplication::topLevelWidgets()) {
            if (window->objectName() == QLatin1String("dlgArtList")) {
                auto& close = control<QPushButton>(*window, "cmdClose");
                duringMessage = LoadState{window->isVisible(), close.text(), close.isEnabled(),
                                          control<QLineEdit>(*window, "txtTotal").text()};
            }
        }
    };
    // One reading for the start and one for the end: 3602.75 - 3600.25 = 2.5 seconds, the figure
    // in the message.
    platform.clock.readings = {3600.25, 3602.75};

    QWidget& window = clickArtistList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].title, "melorack");
    EXPECT_EQ(platform.messages.shown[0].text, "Artist list completed in 2.5 seconds.");
    ASSERT_TRUE(duringMessage.has_value());
    EXPECT_FALSE(duringMessage->visible);
    EXPECT_EQ(duringMessage->closeCaption, "Please wait...");
    EXPECT_FALSE(duringMessage->closeEnabled);
    EXPECT_EQ(duringMessage->total, "3");

    EXPECT_EQ(window.windowTitle(), "Artist List");
    EXPECT_EQ(listed(window, "lstArtList"), artists);
    EXPECT_EQ(control<QLineEdit>(window, "txtTotal").text(), "3");
    auto& close = control<QPushButton>(window, "cmdClose");
    EXPECT_EQ(close.text(), "Close");
    EXPECT_TRUE(close.isEnabled());
    EXPECT_FALSE(main->isEnabled());
    EXPECT_EQ(artistListButton().text(), "Please wait..");
    // Qt reports a child of a disabled window as disabled, so these follow from the main window's
    // own state.
    for (const char* name :
         {"cmdArtList", "cmdList", "cmdFrom", "txtFrom", "txtName", "cmdTo", "txtTo"}) {
        EXPECT_FALSE(control<QWidget>(*main, name).isEnabled()) << name;
    }
    EXPECT_FALSE(QFile::exists(artistPage()));  // written only on closing
    window.close();
}

enum class CloseBy { Button, CloseBox };

void PrintTo(CloseBy way, std::ostream* out) {
    *out << (way == CloseBy::Button ? "Close button" : "close box");
}

// The fixture already derives from testing::Test, so the parameter comes from WithParamInterface;
// TestWithParam would bring in a second testing::Test.
class ArtistWindowClosing : public ArtistWindowTest, public testing::WithParamInterface<CloseBy> {};

TEST_P(ArtistWindowClosing, WritesTheReportAndGivesTheMainWindowBack) {
    QWidget& window = clickArtistList();
    // Set before the close, as the window is deleted after it: the guard turns null then, while
    // the reference would dangle.
    const QPointer<QWidget> guard(&window);
    if (GetParam() == CloseBy::Button) {
        QTest::mouseClick(&control<QPushButton>(window, "cmdClose"), Qt::LeftButton);
    } else {
        EXPECT_TRUE(window.close());
    }
    EXPECT_EQ(openArtistWindow(), nullptr);
    EXPECT_TRUE(deleted(guard));
    EXPECT_EQ(readFile(artistPage()), expectedPage);
    EXPECT_EQ(platform.messages.shown.size(), 1);  // only the load message
    expectMainWindowBack();
}

INSTANTIATE_TEST_SUITE_P(Ways, ArtistWindowClosing,
                         testing::Values(CloseBy::Button, CloseBy::CloseBox),
                         [](const testing::TestParamInfo<CloseBy>& tested) {
                             return tested.param == CloseBy::Button ? "Button" : "CloseBox";
                         });

TEST_F(ArtistWindowTest, OpenedTwiceGivesTheSameListAndReport) {
    // The second pass would show a tally added to the old one, such as Beatles (4), or a page
    // appended to the first instead of replacing it.
    for (int opening = 1; opening <= 2; ++opening) {
        QWidget& window = clickArtistList();
        EXPECT_EQ(listed(window, "lstArtList"), artists) << "opening " << opening;
        EXPECT_EQ(control<QLineEdit>(window, "txtTotal").text(), "3") << "opening " << opening;
        QTest::mouseClick(&control<QPushButton>(window, "cmdClose"), Qt::LeftButton);
        EXPECT_EQ(readFile(artistPage()), expectedPage) << "opening " << opening;
        expectMainWindowBack();
    }
    EXPECT_EQ(platform.messages.shown.size(), 2);
}

TEST_F(ArtistWindowTest, AReportThatCannotBeWrittenIsToldAndTheMainWindowComesBack) {
    // Changed after the run, so the page's path follows the box as it now stands:
    // missing/mp3s.html gives missing/mp3s_artists.html, in a folder that does not exist.
    control<QLineEdit>(*main, "txtTo").setText(folders.path("missing/mp3s.html"));
    QWidget& window = clickArtistList();
    const QPointer<QWidget> guard(&window);
    QTest::mouseClick(&control<QPushButton>(window, "cmdClose"), Qt::LeftButton);

    ASSERT_EQ(platform.messages.shown.size(), 2);
    const auto& failure = platform.messages.shown[1];
    EXPECT_EQ(failure.title, "melorack");
    EXPECT_TRUE(failure.text.contains(folders.path("missing/mp3s_artists.html")))
        << failure.text.toStdString();
    EXPECT_TRUE(failure.text.contains("No such file or directory")) << failure.text.toStdString();
    EXPECT_TRUE(deleted(guard));
    expectMainWindowBack();
}

TEST_F(ArtistWindowTest, StandsAtItsPlaceWithTheLayoutFollowingItsSize) {
    QWidget& window = clickArtistList();
    EXPECT_EQ(window.geometry().topLeft(), QPoint(2775, 3765) / twipsPerPixel);
    // The frame, 120 by 360 twips, is taken off the outer size, since minimumSize() leaves the
    // frame out: 3285 / 15 = 219 and 1050 / 15 = 70.
    EXPECT_EQ(window.minimumSize(), QSize(3405 - 120, 1410 - 360) / twipsPerPixel);

    auto& list = control<QListView>(window, "lstArtList");
    auto& close = control<QPushButton>(window, "cmdClose");
    auto& label = control<QLabel>(window, "lblTotal");
    auto& total = control<QLineEdit>(window, "txtTotal");
    // Outer size 6120 x 7860 twips, the design frame included.
    window.resize(400, 500);
    EXPECT_EQ(list.geometry(), QRect(8, 8, 384, 447));
    EXPECT_EQ(close.geometry(), QRect(8, 456, 81, 25));
    EXPECT_EQ(label.geometry(), QRect(231, 464, 81, 17));
    EXPECT_EQ(total.geometry(), QRect(312, 456, 81, 27));
    EXPECT_TRUE(total.alignment() & Qt::AlignRight);
    EXPECT_TRUE(label.alignment() & Qt::AlignRight);

    for (QWidget* boxed : {static_cast<QWidget*>(&list), static_cast<QWidget*>(&total)}) {
        EXPECT_EQ(boxed->font().family(), "Arial");
        EXPECT_DOUBLE_EQ(boxed->font().pointSizeF(), 9.75);
    }
    const QFontMetrics captionFont(close.font());
    EXPECT_LE(captionFont.horizontalAdvance("Please wait..."), close.width());

    // QApplication::focusWidget() is null unless a window of the program is active, so the window
    // is activated before the tab order is followed: button, list, total.
    window.activateWindow();
    ASSERT_TRUE(QTest::qWaitForWindowActive(&window));
    EXPECT_EQ(QApplication::focusWidget(), &close);
    QTest::keyClick(&close, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &list);
    QTest::keyClick(&list, Qt::Key_Tab);
    EXPECT_EQ(QApplication::focusWidget(), &total);
    window.close();
}

// On its own, the window is given the songs, the page and the owner's name,
// writes its page on closing and only then reports closed().
TEST(ArtistWindowOnItsOwn, WritesItsPageBeforeItReportsClosed) {
    TestFolders folders;
    FakePlatform platform;
    const QString listFile = folders.path("mp3s.html");
    const QString artistPage = folders.path("mp3s_artists.html");
    // Made with new because the window deletes itself once closed; the guard shows that it did.
    auto* window =
        new ArtistWindow(platform.services, SongList({"A - x", "B - y", "A - z"}), listFile, "Ann");
    const QPointer<QWidget> guard(window);
    window->show();
    // Collects the page as it stands at each closed(): one entry proves a single signal, and its
    // text proves that the page was written by then.
    QList<QByteArray> pageWhenClosed;
    QObject::connect(window, &ArtistWindow::closed,
                     [&] { pageWhenClosed.append(readFile(artistPage)); });

    // The two A songs are parted by B, so they count as two entries: A, B, A makes 3.
    EXPECT_EQ(control<QLineEdit>(*window, "txtTotal").text(), "3");
    EXPECT_FALSE(QFile::exists(artistPage));
    EXPECT_TRUE(window->close());
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);

    EXPECT_TRUE(guard.isNull());
    ASSERT_EQ(pageWhenClosed.size(), 1);
    EXPECT_TRUE(pageWhenClosed[0].contains("<title>\r\nAnn's MP3 Artist List\r\n</title>"))
        << pageWhenClosed[0].toStdString();
    EXPECT_TRUE(pageWhenClosed[0].contains("<tr><td>B</td><td align=right>1</td></tr>"));
    EXPECT_EQ(readFile(artistPage), pageWhenClosed[0]);
}

}  // namespace
}  // namespace melorack
