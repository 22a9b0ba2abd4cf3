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
        QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
        ASSERT_NE(accessible, nullptr);
        EXPECT_EQ(accessible->text(QAccessible::Name), named.name);
    }
    if (named.label != nullptr) {
        auto* label = control.window()->findChild<QLabel*>(QLatin1String(named.label));
        ASSERT_NE(label, nullptr);
        EXPECT_EQ(label->text(), named.name) << "the caption stays as it is";
    }
}

const Named namedControls[] = {
    {{std::nullopt, "txtFrom"}, "Label1", "Create List From:"},
    {{std::nullopt, "txtTo"}, "Label2", "Save List To:"},
    {{std::nullopt, "txtName"}, "Label4", "Name:"},
    {{std::nullopt, "txtCount"}, "lblTotal", "Total:"},
    {{std::nullopt, "lstList"}, nullptr, "Song list"},
    {{folderPicker, "Dir1"}, "Label1", "Select Directory:"},
    {{folderPicker, "Drive1"}, nullptr, "Drive"},
    {{filePicker, "Dir1"}, "Label1", "Select Location:"},
    {{filePicker, "File1"}, nullptr, "Files"},
    {{filePicker, "txtFileName"}, "Label2", "Open File:"},
    {{filePicker, "Drive1"}, nullptr, "Drive"},
    {{artistWindow, "lstArtList"}, nullptr, "Artist list"},
    {{artistWindow, "txtTotal"}, "lblTotal", "Total Artists:"},
};

INSTANTIATE_TEST_SUITE_P(Controls, AccessibleName, testing::ValuesIn(namedControls),
                         [](const testing::TestParamInfo<Named>& tested) {
                             return placedName(tested.param.placed);
                         });

}  // namespace
}  // namespace melorack::test
