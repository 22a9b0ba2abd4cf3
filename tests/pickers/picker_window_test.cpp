/*
 * Holds both pickers, the folder one and the save one, to a table of how their windows must look:
 * caption, size, window type, tab order and room for their captions. One test opens each picker in
 * turn from the main window, compares it with its table entry and cancels it before the next. The
 * sizes are kept in twips and converted with the program's own pixels().
 */
#include "picker_fixture.h"

#include "platform/twips.h"

#include <QLabel>

namespace melorack::test {
namespace {

struct PickerFrame {
    const char* button;
    const char* picker;
    QString caption;
    // A twip is 1/1440 inch. At 96 dots an inch 15 twips make a pixel, so 6030 by 3195 would be
    // 402 by 213.
    QSize clientTwips;
    // The two buttons must come first: the font check below skips them with mid(2).
    QStringList tabOrder;
    QStringList captioned;
};

const QList<PickerFrame> pickerFrames{
    {"cmdFrom",
     "dlgCreateFrom",
     "Select Folder to List..",
     {6030, 3195},
     {"OKButton", "CancelButton", "Dir1", "Drive1"},
     {"Label1", "OKButton", "CancelButton"}},
    {"cmdTo",
     "dlgSaveTo",
     "Save To File...",
     {6705, 3555},
     {"OKButton", "CancelButton", "Dir1", "txtFileName", "Drive1", "File1"},
     {"Label1", "Label2", "OKButton", "CancelButton"}},
};

using PickerWindowTest = PickerTest;

TEST_F(PickerWindowTest, FixedDialogOverTheMainWindowAtItsPlaceInTabOrder) {
    openMain();
    for (const PickerFrame& frame : pickerFrames) {
        QWidget* picker = clickBrowse(frame.button, frame.picker);
        ASSERT_NE(picker, nullptr) << frame.picker;
        const Qt::WindowFlags flags = picker->windowFlags();

        EXPECT_EQ(picker->windowTitle(), frame.caption);
        EXPECT_TRUE(picker->isWindow());
        EXPECT_EQ(picker->parentWidget(), window.get()) << "owned: no task-bar button";
        // The mask leaves only the window type, so the hint bits tested next cannot upset the
        // comparison.
        EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
        EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
        EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
        EXPECT_FALSE(picker->isModal());
        const QRect client(pixels(2760), pixels(3750), pixels(frame.clientTwips.width()),
                           pixels(frame.clientTwips.height()));
        EXPECT_EQ(picker->geometry(), client) << frame.picker;
        // Equal smallest and largest sizes are what keep the user from resizing the window.
        EXPECT_EQ(picker->minimumSize(), client.size());
        EXPECT_EQ(picker->maximumSize(), client.size());

        QStringList order;
        // The focus chain is a ring that also runs through labels, inner widgets and the window
        // itself. The walk collects names until it is back at OK, and the limit of 20 ends it
        // should the ring never return there.
        QWidget* next = &find<QWidget>(*picker, "OKButton");
        do {
            order.append(next->objectName());
            next = next->nextInFocusChain();
        } while (next != &find<QWidget>(*picker, "OKButton") && order.size() < 20);
        // Keeps direct children that can take the focus, which leaves the stops a user meets with
        // Tab.
        order.removeIf([picker](const QString& name) {
            const QWidget* w = picker->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
            return w == nullptr || w->focusPolicy() == Qt::NoFocus;
        });
        EXPECT_EQ(order, frame.tabOrder) << frame.picker;

        for (const QString& name : frame.captioned) {
            const QWidget& control = find<QWidget>(*picker, name.toLatin1().constData());
            // Read as a property because labels and buttons share no base class that offers
            // text().
            const QString text = control.property("text").toString();
            EXPECT_LE(control.fontMetrics().horizontalAdvance(text), control.width())
                << frame.picker << ' ' << name.toStdString();
            if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
                // A default button could answer Enter for the whole dialog, while Enter in the
                // folder list has to open the row.
                EXPECT_FALSE(button->autoDefault()) << name.toStdString();
                EXPECT_FALSE(button->isDefault()) << name.toStdString();
            }
        }
        for (const QString& name : frame.tabOrder.mid(2)) {
            const QWidget& control = find<QWidget>(*picker, name.toLatin1().constData());
            EXPECT_EQ(control.font().pointSizeF(), QApplication::font().pointSizeF())
                << name.toStdString() << ": lists and boxes keep the default size";
        }
        // A picker left open would keep the main window disabled, and the next browse click would
        // do nothing.
        QTest::mouseClick(&find<QPushButton>(*picker, "CancelButton"), Qt::LeftButton);
    }
}

}  // namespace
}  // namespace melorack::test
