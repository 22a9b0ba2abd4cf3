// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picker_fixture.h"

#include "twips.h"

#include <QLabel>

#include <optional>
#include <utility>

#include <ostream>

namespace melorack::test {
namespace {

// One table describes both pickers, and the tests check them through the main window's own
// buttons. The first test compares the finished window with its row: title, flags, size, tab order
// and captions that fit. The second follows the opening, where the picker exists hidden while its
// lists fill and is shown afterwards, with the main window enabled until then. The last closes the
// main window during that filling. Sizes are in twips and are turned into pixels when compared.
struct PickerFrame : NamedCase {
    const char* button;
    const char* picker;
    QString caption;
    QSize clientTwips;
    // The two buttons must come first: the font check skips two entries to reach the lists and
    // boxes.
    QStringList tabOrder;
    QStringList captioned;
};

// GoogleTest finds this by its name and argument type, and prints the picker's name for a failed
// case.
void PrintTo(const PickerFrame& frame, std::ostream* out) {
    *out << frame.picker;
}

const PickerFrame pickerFrames[] = {
    {"FolderPicker",
     names::cmdFrom,
     names::dlgCreateFrom,
     "Select Folder to List..",
     {6030, 3195},
     {names::okButton, names::cancelButton, names::dir1, names::drive1},
     {names::label1, names::okButton, names::cancelButton}},
    {"FilePicker",
     names::cmdTo,
     names::dlgSaveTo,
     "Save To File...",
     {6705, 3555},
     {names::okButton, names::cancelButton, names::dir1, names::txtFileName, names::drive1,
      names::file1},
     {names::label1, names::label2, names::okButton, names::cancelButton}},
};

class PickerWindowTest : public PickerTest, public testing::WithParamInterface<PickerFrame> {};

TEST_P(PickerWindowTest, FixedDialogOverTheMainWindowAtItsPlaceInTabOrder) {
    const PickerFrame& frame = GetParam();
    openWindow();
    QWidget* picker = clickBrowse(frame.button, frame.picker);
    ASSERT_NE(picker, nullptr) << frame.picker;
    const Qt::WindowFlags flags = picker->windowFlags();

    EXPECT_EQ(picker->windowTitle(), frame.caption);
    EXPECT_TRUE(picker->isWindow());
    EXPECT_EQ(picker->parentWidget(), window.get()) << "owned: no task-bar button";
    // The mask strips the hint bits and leaves the window type, so the hints can be checked one by
    // one below.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    // Not modal in Qt's sense: the main window is held back by being disabled, as the next test
    // checks.
    EXPECT_FALSE(picker->isModal());
    // Both pickers share the same corner, and only the size comes from the table.
    const QRect client(pixels(2760), pixels(3750), pixels(frame.clientTwips.width()),
                       pixels(frame.clientTwips.height()));
    EXPECT_EQ(picker->geometry(), client) << frame.picker;
    // Equal minimum and maximum sizes are what keep the user from resizing the window.
    EXPECT_EQ(picker->minimumSize(), client.size());
    EXPECT_EQ(picker->maximumSize(), client.size());

    QStringList order;
    QWidget* next = &findControl<QWidget>(*picker, names::okButton);
    // The focus chain is a ring, so the walk starts at OK and ends on coming back to it. The limit
    // of 20 stops a chain that does not lead back from hanging the test.
    do {
        order.append(next->objectName());
        next = next->nextInFocusChain();
    } while (next != &findControl<QWidget>(*picker, names::okButton) && order.size() < 20);
    // The ring also holds widgets Tab does not stop at, such as labels and the inner parts of
    // lists. Dropping them leaves the picker's own controls that take the focus.
    order.removeIf([picker](const QString& name) {
        const QWidget* w = picker->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        return w == nullptr || w->focusPolicy() == Qt::NoFocus;
    });
    EXPECT_EQ(order, frame.tabOrder) << frame.picker;

    for (const QString& name : frame.captioned) {
        const QWidget& control = findControl<QWidget>(*picker, name.toLatin1().constData());
        // Labels and buttons share no base class with a text() method, so the caption is read as a
        // property.
        const QString text = control.property("text").toString();
        EXPECT_LE(control.fontMetrics().horizontalAdvance(text), control.width())
            << frame.picker << ' ' << name.toStdString();
        if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
            // Qt makes a push button in a dialog an auto-default one unless told otherwise, and
            // Enter could then press it.
            EXPECT_FALSE(button->autoDefault()) << name.toStdString();
            EXPECT_FALSE(button->isDefault()) << name.toStdString();
        }
    }
    // Leaves out OK and Cancel. For the folder picker that leaves dir1 and drive1.
    for (const QString& name : frame.tabOrder.mid(2)) {
        const QWidget& control = findControl<QWidget>(*picker, name.toLatin1().constData());
        EXPECT_EQ(control.font().pointSizeF(), QApplication::font().pointSizeF())
            << name.toStdString() << ": lists and boxes keep the default size";
    }
    QTest::mouseClick(&findControl<QPushButton>(*picker, names::cancelButton), Qt::LeftButton);
}

// What a picker's lists hold at the moment it is shown.
class ListsAtShow : public QObject {
public:
    // A filter sees the event before the picker does, so the counts are those at the moment of
    // showing. Returning false lets the event go on to the picker.
    bool eventFilter(QObject* watched, QEvent* event) override {
        if (event->type() == QEvent::Show) {
            const auto* picker = static_cast<QWidget*>(watched);
            const auto* files = picker->findChild<FileList*>();
            // -1 stands for a picker without a file list, to tell it from one whose file list is
            // empty.
            rows = {picker->findChild<FolderList*>()->count(), files ? files->count() : -1};
        }
        return false;
    }
    // Stays empty until a show event arrives, so a picker that was not shown cannot pass for one
    // with empty lists.
    std::optional<std::pair<int, int>> rows;
};

// A folder read at once shows with its names from the picker's first frame:
// the picker is shown only once its lists hold them, with no empty list
// before. Meanwhile the main window stays as it was, and a second click
// opens no second picker.
TEST_P(PickerWindowTest, ShowsWithItsListsFilledAndOpensOnce) {
    const PickerFrame& frame = GetParam();
    openWindow();
    deleteClosedWindows();
    // A plain click, without the wait for the picker, leaves the test in the moment when the
    // picker exists but is still hidden.
    QTest::mouseClick(&button(frame.button), Qt::LeftButton);
    QWidget* opening = topLevelWindow(frame.picker);
    ASSERT_NE(opening, nullptr);
    EXPECT_FALSE(opening->isVisible()) << "shown once its lists show the folder";
    EXPECT_TRUE(window->isEnabled());
    ListsAtShow atShow;
    // Must be in place before the event loop runs again, or the show event would be missed.
    opening->installEventFilter(&atShow);
    // The main window is still enabled, so this click does reach the button.
    QTest::mouseClick(&button(frame.button), Qt::LeftButton);

    QWidget* picker = waitForPicker(frame.picker);
    // The picker that shows is the one the first click made, not a replacement.
    ASSERT_EQ(picker, opening);
    ASSERT_TRUE(atShow.rows.has_value());
    // driveA/Music: the root, Music and its three visible subfolders; in
    // driveA/lists, its three pages.
    const bool files = QByteArray(frame.picker) == names::dlgSaveTo;
    EXPECT_EQ(*atShow.rows, (files ? std::pair{3, 3} : std::pair{5, -1}));
    int pickers = 0;
    // Hidden windows are in this list too, so a second picker still filling its lists would be
    // counted.
    for (QWidget* shown : QApplication::topLevelWidgets()) {
        pickers += shown->objectName() == QLatin1String(frame.picker) ? 1 : 0;
    }
    EXPECT_EQ(pickers, 1);
    EXPECT_FALSE(window->isEnabled());
    QTest::mouseClick(&findControl<QPushButton>(*picker, names::cancelButton), Qt::LeftButton);
}

INSTANTIATE_TEST_SUITE_P(Pickers, PickerWindowTest, testing::ValuesIn(pickerFrames),
                         caseName<PickerFrame>);

// A main window closed while its picker's lists are still being filled
// takes the picker along, never shown.
TEST_F(PickerTest, AWindowClosedBeforeItsPickerShowsTakesThePickerAlong) {
    openWindow();
    QTest::mouseClick(&button(names::cmdFrom), Qt::LeftButton);
    // Watches the hidden picker without owning it, so its deletion can be waited for below.
    const QPointer<QWidget> opening = topLevelWindow(names::dlgCreateFrom);
    ASSERT_FALSE(opening.isNull());
    ASSERT_FALSE(opening->isVisible());
    EXPECT_TRUE(window->close());
    EXPECT_TRUE(QTest::qWaitFor([&opening] { return opening.isNull(); }));
    EXPECT_EQ(shownWindow(names::dlgCreateFrom), nullptr);
    EXPECT_TRUE(messages().isEmpty());
}

}  // namespace
}  // namespace melorack::test
