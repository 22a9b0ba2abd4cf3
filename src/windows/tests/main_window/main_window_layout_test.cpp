// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window_test.h"

#include "case_name.h"
#include "main_window_captions.h"
#include "twips.h"

#include <algorithm>
#include <ostream>

namespace melorack::test {
namespace {

using MainWindowLayout = MainWindowTest;

// The client area that goes with an outer size in twips.
QSize clientFor(int outerWidth, int outerHeight) {
    // QWidget::resize() takes the size without the frame, so the frame is taken off first, while
    // both are still in twips.
    return {pixels(outerWidth - layoutFrameTwips.width()),
            pixels(outerHeight - layoutFrameTwips.height())};
}

// Each number subtracted from 12000 or 9000 is a fixed distance in twips from the outer size, so
// the control moves or grows by as much as the window does.
TEST_F(MainWindowLayout, ControlsFollowTheRightAndBottomEdges) {
    MainWindow& w = openWindow();
    w.resize(clientFor(12000, 9000));
    // Position and height are fixed pixels; only the width follows the window, here 12000 - 3210 =
    // 8790 twips.
    EXPECT_EQ(box(names::txtFrom).geometry(), QRect(104, 8, pixels(12000 - 3210), 25));
    EXPECT_EQ(box(names::txtTo).width(), pixels(12000 - 3210));
    EXPECT_EQ(box(names::txtName).width(), pixels(12000 - 7050));
    // The list is the control that grows both ways, to 11670 by 6930 twips.
    EXPECT_EQ(control<QWidget>(names::lstList).geometry(),
              QRect(8, 104, pixels(12000 - 330), pixels(9000 - 2070)));
    const int rightColumn = pixels(12000 - 1545);
    EXPECT_EQ(button(names::cmdFrom).x(), rightColumn);
    EXPECT_EQ(button(names::cmdTo).x(), rightColumn);
    EXPECT_EQ(button(names::cmdList).x(), rightColumn);
    // The label, the count and the Artist List button keep their widths' distance from the right:
    // their left edges are at 6615, 7575 and 9015 twips.
    EXPECT_EQ(control<QWidget>(names::lblTotal).x(), pixels(12000 - 5385));
    EXPECT_EQ(box(names::txtCount).x(), pixels(12000 - 4425));
    EXPECT_EQ(button(names::cmdArtList).x(), pixels(12000 - 2985));
    // The taller window must not move this button down.
    EXPECT_EQ(button(names::cmdList).y(), 72);
}

TEST_F(MainWindowLayout, NeverSmallerThanTheSmallestSize) {
    MainWindow& w = openWindow();
    // Far below the minimum in both directions, so the window has to stop at its smallest size,
    // 8265 by 2445 twips with the frame.
    w.resize(100, 50);
    EXPECT_EQ(w.size(), clientFor(8265, 2445));
    EXPECT_EQ(box(names::txtCount).x(), pixels(8265 - 4425));
    // Even then the list keeps 2445 - 2070 = 375 twips of height.
    EXPECT_EQ(control<QWidget>(names::lstList).height(), pixels(2445 - 2070));
}

// A control with a caption, and the captions it comes to show besides the one
// it starts with.
struct CaptionCase : NamedCase {
    // Empty for a control whose caption stays the same.
    QStringList laterCaptions;
};

// An empty list gives 0.
int widestOf(const QStringList& captions, const QFontMetrics& metrics) {
    int widest = 0;
    for (const QString& caption : captions) {
        widest = std::max(widest, metrics.horizontalAdvance(caption));
    }
    return widest;
}

class MainWindowCaption : public MainWindowTest, public testing::WithParamInterface<CaptionCase> {};

TEST_P(MainWindowCaption, FitsItsControl) {
    openWindow();
    const QWidget& captioned = control<QWidget>(GetParam().name);
    // Read through the Qt property, because labels and buttons both have a `text` but share no
    // base class that declares it.
    const QStringList captions =
        QStringList(captioned.property("text").toString()) + GetParam().laterCaptions;
    EXPECT_LE(widestOf(captions, captioned.fontMetrics()), captioned.width());
}

INSTANTIATE_TEST_SUITE_P(
    Controls, MainWindowCaption,
    testing::Values(CaptionCase{names::label1, {}}, CaptionCase{names::label2, {}},
                    CaptionCase{names::label4, {}}, CaptionCase{names::lblTotal, {}},
                    CaptionCase{names::cmdFrom, {}}, CaptionCase{names::cmdTo, {}},
                    CaptionCase{names::cmdArtList, {}},
                    CaptionCase{names::cmdList, {captions::pleaseWait, captions::createMp3List}}),
    caseName<CaptionCase>);

}  // namespace
}  // namespace melorack::test
