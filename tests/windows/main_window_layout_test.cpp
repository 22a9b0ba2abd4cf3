/*
 * Checks the main window's geometry after resizing, the smallest size it accepts and the room for
 * captions. Expected positions are worked out from outer sizes in twips, whereas resize() takes
 * the client area in pixels, so clientFor() stands between them.
 */
#include "main_window_fixture.h"

#include "platform/twips.h"

namespace melorack::test {
namespace {

using MainWindowLayout = MainWindowTest;

// The client area that goes with an outer size in twips.
QSize clientFor(int outerWidth, int outerHeight) {
    return {pixels(outerWidth - designFrameTwips.width()),
            pixels(outerHeight - designFrameTwips.height())};
}

TEST_F(MainWindowLayout, ControlsFollowTheRightAndBottomEdges) {
    MainWindow& w = openWindow();
    w.resize(clientFor(12000, 9000));
    // The box keeps its left edge and height and takes the width that is left: pixels(8790) at an
    // outer width of 12000.
    EXPECT_EQ(box("txtFrom").geometry(), QRect(104, 8, pixels(12000 - 3210), 25));
    EXPECT_EQ(box("txtTo").width(), pixels(12000 - 3210));
    EXPECT_EQ(box("txtName").width(), pixels(12000 - 7050));
    EXPECT_EQ(control<QWidget>("lstList").geometry(),
              QRect(8, 104, pixels(12000 - 330), pixels(9000 - 2070)));
    for (const char* name : {"cmdFrom", "cmdTo", "cmdList"}) {
        EXPECT_EQ(button(name).x(), pixels(12000 - 1545)) << name;
    }
    EXPECT_EQ(control<QWidget>("lblTotal").x(), pixels(12000 - 5385));
    EXPECT_EQ(box("txtCount").x(), pixels(12000 - 4425));
    EXPECT_EQ(button("cmdArtList").x(), pixels(12000 - 2985));
    EXPECT_EQ(button("cmdList").y(), 72);
}

TEST_F(MainWindowLayout, NeverSmallerThanTheSmallestSize) {
    MainWindow& w = openWindow();
    w.resize(100, 50);
    // The request is below the minimum both ways, so the window settles at 8265 by 2445 twips
    // outside, which leaves the list pixels(375) high.
    EXPECT_EQ(w.size(), clientFor(8265, 2445));
    EXPECT_EQ(box("txtCount").x(), pixels(8265 - 4425));
    EXPECT_EQ(control<QWidget>("lstList").height(), pixels(2445 - 2070));
}

TEST_F(MainWindowLayout, EveryCaptionFitsItsControl) {
    openWindow();
    for (const char* name :
         {"Label1", "Label2", "Label4", "lblTotal", "cmdFrom", "cmdTo", "cmdArtList", "cmdList"}) {
        QWidget& c = control<QWidget>(name);
        // Labels and buttons both have a "text" property, so one lookup serves both.
        const QString text = c.property("text").toString();
        for (const QString& caption :
             {text, QString("Please wait.."), QString("Create MP3 List")}) {
            // The two extra captions are tried on cmdList alone; the other controls are measured
            // with their own text.
            if (caption != text && QByteArray(name) != "cmdList") {
                continue;
            }
            EXPECT_LE(c.fontMetrics().horizontalAdvance(caption), c.width()) << name;
        }
    }
}

}  // namespace
}  // namespace melorack::test
