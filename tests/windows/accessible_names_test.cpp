/*
 * Checks that controls of the main window, the pickers and the artist window carry the name a
 * screen reader speaks. Each row of the table becomes one test, which reads the name from the
 * widget and, except for drop-downs, from Qt's accessibility interface too.
 */
#include "dialogs_fixture.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>

namespace melorack::test {
namespace {

struct Named {
    Placed placed;
    // The label beside the control whose caption names it, if any.
    const char* label;
    QString name;
};

// GoogleTest finds this by argument-dependent lookup and prints a failing parameter as its place,
// not as raw bytes.
void PrintTo(const Named& named, std::ostream* out) {
    PrintTo(named.placed, out);
}

class AccessibleName : public MainWindowWithDialogs, public testing::WithParamInterface<Named> {};

TEST_P(AccessibleName, IsWhatAScreenReaderSays) {
    const Named& named = GetParam();
    QWidget& control = show(named.placed);
    EXPECT_EQ(control.accessibleName(), named.name);
    // Qt on Linux gives a drop-down its current text as its name, whatever name
    // it was given.
    if (qobject_cast<QComboBox*>(&control) == nullptr) {
        // Assistive technology asks this interface, so the name has to arrive here and not only be
        // stored in the widget.
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), named.name);
    }
    // Label names repeat between windows, label1 in three of them, so the label is sought in the
    // control's own window.
    if (named.label != nullptr) {
        EXPECT_EQ(findControl<QLabel>(*control.window(), named.label).text(), named.name)
            << "the caption stays as it is";
    }
}

const Named namedControls[] = {
    {{std::nullopt, names::txtFrom}, names::label1, "Create List From:"},
    {{std::nullopt, names::txtTo}, names::label2, "Save List To:"},
    {{std::nullopt, names::txtName}, names::label4, "Name:"},
    {{std::nullopt, names::txtCount}, names::lblTotal, "Total:"},
    {{std::nullopt, names::lstList}, nullptr, "Song list"},
    {{folderPicker, names::dir1}, names::label1, "Select Directory:"},
    {{folderPicker, names::drive1}, nullptr, "Drive"},
    {{filePicker, names::dir1}, names::label1, "Select Location:"},
    {{filePicker, names::file1}, nullptr, "Files"},
    {{filePicker, names::txtFileName}, names::label2, "Open File:"},
    {{filePicker, names::drive1}, nullptr, "Drive"},
    {{artistWindow, names::lstArtList}, nullptr, "Artist list"},
    {{artistWindow, names::txtTotal}, names::lblTotal, "Total Artists:"},
};

INSTANTIATE_TEST_SUITE_P(Controls, AccessibleName, testing::ValuesIn(namedControls),
                         [](const testing::TestParamInfo<Named>& tested) {
                             // Test names must be unique within the suite, so two rows may not
                             // have the same place.
                             return placedName(tested.param.placed);
                         });

}  // namespace
}  // namespace melorack::test
