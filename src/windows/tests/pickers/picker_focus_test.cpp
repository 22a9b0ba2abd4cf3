// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Where the keyboard focus is once a picker has gone: on the button that
// opened it, whichever way the picker closed, so that Enter does not start a
// run the user did not ask for.
#include "picker_fixture.h"

#include <ostream>

namespace melorack::test {
namespace {

struct FocusCase : NamedCase {
    const char* browse;  // the button that opens the picker
    const char* picker;
    const char* way;  // a button of the picker, or closeBox
};

const FocusCase focusCases[] = {
    {"FolderOk", names::cmdFrom, names::dlgCreateFrom, names::okButton},
    {"FolderCancel", names::cmdFrom, names::dlgCreateFrom, names::cancelButton},
    {"FolderCloseBox", names::cmdFrom, names::dlgCreateFrom, closeBox},
    {"FileOk", names::cmdTo, names::dlgSaveTo, names::okButton},
    {"FileCancel", names::cmdTo, names::dlgSaveTo, names::cancelButton},
    {"FileCloseBox", names::cmdTo, names::dlgSaveTo, closeBox},
};

class PickerFocus : public PickerTest, public testing::WithParamInterface<FocusCase> {};

TEST_P(PickerFocus, GoesBackToTheButtonThatOpenedThePicker) {
    const FocusCase& tested = GetParam();
    openWindow();
    QPushButton& browse = button(tested.browse);
    browse.setFocus();
    QWidget* picker = clickBrowse(tested.browse, tested.picker);
    ASSERT_NE(picker, nullptr);
    ASSERT_TRUE(QTest::qWaitFor([picker] { return QApplication::activeWindow() == picker; }));

    if (QByteArray(tested.way) == names::okButton) {
        click(*picker, names::okButton);
        deleteClosedWindows();
    } else {
        closeBy(*picker, tested.way);
    }
    ASSERT_EQ(shownWindow(tested.picker), nullptr);
    ASSERT_TRUE(QTest::qWaitFor([this] { return QApplication::activeWindow() == window.get(); }));

    const QWidget* focused = QApplication::focusWidget();
    ASSERT_NE(focused, nullptr);
    EXPECT_EQ(focused->objectName(), tested.browse);
    EXPECT_EQ(window->focusWidget(), &browse);
}

INSTANTIATE_TEST_SUITE_P(Ways, PickerFocus, testing::ValuesIn(focusCases), caseName<FocusCase>);

}  // namespace
}  // namespace melorack::test
