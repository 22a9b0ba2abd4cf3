/*
 * Opens each picker from its browse button on the main window and checks how it is built: window
 * flags, place and fixed size, tab order, room for the captions, and fonts. A table row holds what
 * differs between the two pickers, and one parameterized test runs once per row. The row's tab
 * order and caption lists also pick the controls for the later checks, so a control missing from
 * them escapes those checks.
 */
#include "picker_fixture.h"

#include "twips.h"

#include <QLabel>

#include <ostream>

namespace melorack::test {
namespace {

struct PickerFrame : NamedCase {
    const char* button;
    const char* picker;
    QString caption;
    QSize clientTwips;
    QStringList tabOrder;
    QStringList captioned;
};

// GoogleTest finds this by argument-dependent lookup and names the picker with it, instead of
// dumping the row's bytes.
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
    // The window type is a value spread over several bits, and Qt::Dialog contains the bit of
    // Qt::Window, so it is masked out and compared whole rather than tested as a flag.
    EXPECT_EQ(flags & Qt::WindowType_Mask, Qt::Dialog);
    EXPECT_TRUE(flags.testFlag(Qt::WindowCloseButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMinimizeButtonHint));
    EXPECT_FALSE(flags.testFlag(Qt::WindowMaximizeButtonHint));
    EXPECT_FALSE(picker->isModal());
    const QRect client(pixels(2760), pixels(3750), pixels(frame.clientTwips.width()),
                       pixels(frame.clientTwips.height()));
    EXPECT_EQ(picker->geometry(), client) << frame.picker;
    // Equal minimum and maximum sizes are what keep the user from resizing the dialog.
    EXPECT_EQ(picker->minimumSize(), client.size());
    EXPECT_EQ(picker->maximumSize(), client.size());

    QStringList order;
    // The focus chain is a ring, so the walk starts at OK and ends on coming back to it. The limit
    // of 20 names ends the loop if the chain never returns there.
    QWidget* next = &findControl<QWidget>(*picker, names::okButton);
    do {
        order.append(next->objectName());
        next = next->nextInFocusChain();
    } while (next != &findControl<QWidget>(*picker, names::okButton) && order.size() < 20);
    // The chain also runs through widgets that Tab does not stop at, such as labels, and through
    // the inner parts of compound controls. Only direct children of the picker that accept focus
    // are kept.
    order.removeIf([picker](const QString& name) {
        const QWidget* w = picker->findChild<QWidget*>(name, Qt::FindDirectChildrenOnly);
        return w == nullptr || w->focusPolicy() == Qt::NoFocus;
    });
    EXPECT_EQ(order, frame.tabOrder) << frame.picker;

    for (const QString& name : frame.captioned) {
        const QWidget& control = findControl<QWidget>(*picker, name.toLatin1().constData());
        const QString text = control.property("text").toString();
        EXPECT_LE(control.fontMetrics().horizontalAdvance(text), control.width())
            << frame.picker << ' ' << name.toStdString();
        // Qt turns autoDefault on for a push button inside a QDialog, and Enter could then press
        // it, so both properties are checked.
        if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
            EXPECT_FALSE(button->autoDefault()) << name.toStdString();
            EXPECT_FALSE(button->isDefault()) << name.toStdString();
        }
    }
    // Skips the first two names, OK and Cancel in both rows, which leaves dir1 and drive1 for the
    // folder picker.
    for (const QString& name : frame.tabOrder.mid(2)) {
        const QWidget& control = findControl<QWidget>(*picker, name.toLatin1().constData());
        EXPECT_EQ(control.font().pointSizeF(), QApplication::font().pointSizeF())
            << name.toStdString() << ": lists and boxes keep the default size";
    }
    QTest::mouseClick(&findControl<QPushButton>(*picker, names::cancelButton), Qt::LeftButton);
}

INSTANTIATE_TEST_SUITE_P(Pickers, PickerWindowTest, testing::ValuesIn(pickerFrames),
                         caseName<PickerFrame>);

}  // namespace
}  // namespace melorack::test
