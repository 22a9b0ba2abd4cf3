// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The windows on a screen of 1024 x 600 pixels at a scale of 1.5, that is
// 683 x 400 logical pixels: smaller than the main window, the artist window
// and the pickers at the places their layout gives them. Every frame stays within the
// screen's available area. The program runs offscreen on such a screen
// (small_screen.json, QT_SCALE_FACTOR=1.5; see CMakeLists.txt).
#include "dialogs_fixture.h"
#include "message_box_probe.h"

#include "outer_size.h"
#include "twips.h"

#include <QScreen>

namespace melorack::test {
namespace {

QRect availableArea() {
    return QGuiApplication::primaryScreen()->availableGeometry();
}

void expectOnScreen(QWidget& shown) {
    ASSERT_TRUE(QTest::qWaitForWindowExposed(&shown));
    QApplication::processEvents();
    EXPECT_TRUE(availableArea().contains(shown.frameGeometry()))
        << shown.objectName().toStdString() << ": frame at " << shown.frameGeometry().x() << ","
        << shown.frameGeometry().y() << " " << shown.frameGeometry().width() << "x"
        << shown.frameGeometry().height() << " on " << availableArea().width() << "x"
        << availableArea().height();
}

using SmallScreen = MainWindowWithDialogs;

TEST_F(SmallScreen, IsTheOneTheseTestsMeant) {
    EXPECT_DOUBLE_EQ(QGuiApplication::primaryScreen()->devicePixelRatio(), 1.5);
    // The main window's outer height of 5850 twips, frame included.
    EXPECT_LT(availableArea().height(), pixels(5850 + layoutFrameTwips.height()));
}

// The centred main window with its frame is taller than the screen: its
// caption would stand above the top. It moves down onto the screen, as little
// as it can, with its list following its bottom edge as the resize rules say.
TEST_F(SmallScreen, MainWindowFitsWithItsCaptionOnTheScreen) {
    expectOnScreen(*window);
    EXPECT_EQ(window->frameGeometry().bottom(), availableArea().bottom());
    const QWidget& songs = control<QWidget>(names::lstList);
    EXPECT_EQ(songs.height(), pixels(outerTwips(*window).height() - 2070));
    EXPECT_LE(songs.geometry().bottom(), window->height());
}

class SmallScreenDialog : public MainWindowWithDialogs,
                          public testing::WithParamInterface<DialogOpener> {};

// A dialog at its fixed place would reach below the screen: it moves up as
// far as needed, and no further, and keeps its left edge.
TEST_P(SmallScreenDialog, MovesTheLeastDistanceOntoTheScreen) {
    QWidget& dialog = openDialog(GetParam());
    expectOnScreen(dialog);
    EXPECT_EQ(dialog.frameGeometry().bottom(), availableArea().bottom());
    const int laidOutLeft = GetParam().dialog == artistWindow.dialog ? 2775 : 2760;
    EXPECT_EQ(dialog.geometry().left(), pixels(laidOutLeft));
    dialog.close();
}

INSTANTIATE_TEST_SUITE_P(Dialogs, SmallScreenDialog,
                         testing::Values(folderPicker, filePicker, artistWindow),
                         [](const testing::TestParamInfo<DialogOpener>& tested) {
                             return std::string(tested.param.dialog);
                         });

// A message naming a path of 100,000 characters fits the small screen too,
// its OK button on it.
TEST(SmallScreenMessage, FitsWithItsOkButton) {
    QString path;
    for (int folder = 0; path.size() < 100000; ++folder) {
        path += QStringLiteral("/folder%1").arg(folder);
    }
    const SeenBox seen = showAndAnswer("Error opening " + path);
    ASSERT_TRUE(seen.shown);
    EXPECT_TRUE(seen.available.contains(seen.frame));
    EXPECT_TRUE(seen.available.contains(seen.ok));
    EXPECT_TRUE(seen.text.startsWith("Error opening /folder0/"));
    EXPECT_TRUE(seen.text.endsWith(path.right(20)));
}

}  // namespace
}  // namespace melorack::test
