// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs_fixture.h"

#include <QSignalSpy>

namespace melorack::test {
namespace {

// Sends Return, keypad Enter and Space to focused controls and counts the resulting clicks with
// signal spies. A focused button must click exactly once for each of these keys, while Return or
// Enter in a picker's lists, drive box or name box must leave its OK and Cancel alone. Both suites
// are aliases of one fixture, whose parameter pairs a control with a key; its focus step has to
// come before the key is sent.
struct Key {
    Qt::Key key;
    Qt::KeyboardModifiers modifiers;
    const char* name;
};

void PrintTo(const Key& key, std::ostream* out) {
    *out << key.name;
}

const Key returnKey{Qt::Key_Return, Qt::NoModifier, "Return"};
// Qt reports the keypad's Enter as Key_Enter with the keypad modifier, a different key from
// Return, so handling one does not cover the other.
const Key keypadEnter{Qt::Key_Enter, Qt::KeypadModifier, "KeypadEnter"};
const Key space{Qt::Key_Space, Qt::NoModifier, "Space"};

class WindowKeys : public MainWindowWithDialogs,
                   public testing::WithParamInterface<std::tuple<Placed, Key>> {
protected:
    // Shows the control's window and gives the control the focus.
    QWidget& focus(const Placed& placed) {
        QWidget& target = show(placed);
        // The window must be active first, or QApplication::focusWidget() would not return the
        // target. These are EXPECT checks because the ASSERT forms cannot be used in a function
        // that returns a value.
        EXPECT_TRUE(QTest::qWaitForWindowActive(&target));
        target.setFocus();
        EXPECT_EQ(QApplication::focusWidget(), &target);
        return target;
    }
};

// The key's name becomes part of the test name, where GoogleTest accepts only letters, digits and
// underscores; hence "KeypadEnter" in one word.
std::string caseName(const testing::TestParamInfo<WindowKeys::ParamType>& tested) {
    const auto& [placed, key] = tested.param;
    return placedName(placed) + '_' + key.name;
}

using PressingAFocusedButton = WindowKeys;

TEST_P(PressingAFocusedButton, ClicksIt) {
    const auto& [placed, key] = GetParam();
    auto* button = qobject_cast<QPushButton*>(&focus(placed));
    ASSERT_NE(button, nullptr);
    // QPushButton itself takes Return and Enter as a press when it is default or auto-default.
    // With both off, the click counted below has to come about in another way.
    EXPECT_FALSE(button->isDefault());
    EXPECT_FALSE(button->autoDefault());
    QSignalSpy clicked(button, &QPushButton::clicked);
    QTest::keyClick(button, key.key, key.modifiers);
    EXPECT_EQ(clicked.count(), 1);
}

INSTANTIATE_TEST_SUITE_P(Buttons, PressingAFocusedButton,
                         testing::Combine(testing::Values(Placed{std::nullopt, names::cmdList},
                                                          Placed{std::nullopt, names::cmdFrom},
                                                          Placed{std::nullopt, names::cmdTo},
                                                          Placed{std::nullopt, names::cmdArtList},
                                                          Placed{folderPicker, names::okButton},
                                                          Placed{folderPicker, names::cancelButton},
                                                          Placed{filePicker, names::okButton},
                                                          Placed{filePicker, names::cancelButton},
                                                          Placed{artistWindow, names::cmdClose}),
                                          testing::Values(returnKey, keypadEnter, space)),
                         caseName);

// A picker has no default button: Enter in its lists and its name box
// presses neither OK nor Cancel.
using EnterInAPicker = WindowKeys;

TEST_P(EnterInAPicker, PressesNoButton) {
    const auto& [placed, key] = GetParam();
    QWidget& target = focus(placed);
    QWidget& picker = *target.window();
    QSignalSpy okClicked(&findControl<QPushButton>(picker, names::okButton), &QPushButton::clicked);
    QSignalSpy cancelClicked(&findControl<QPushButton>(picker, names::cancelButton),
                             &QPushButton::clicked);
    // A key the control ignores travels up to the dialog, where Qt would press a default button,
    // so both spies have to be connected by now.
    QTest::keyClick(&target, key.key, key.modifiers);
    EXPECT_EQ(okClicked.count(), 0);
    EXPECT_EQ(cancelClicked.count(), 0);
    // Catches a picker that closes without a button click, for instance because a list handled
    // Enter itself.
    EXPECT_TRUE(picker.isVisible());
}

INSTANTIATE_TEST_SUITE_P(Lists, EnterInAPicker,
                         testing::Combine(testing::Values(Placed{folderPicker, names::dir1},
                                                          Placed{folderPicker, names::drive1},
                                                          Placed{filePicker, names::dir1},
                                                          Placed{filePicker, names::file1},
                                                          Placed{filePicker, names::txtFileName},
                                                          Placed{filePicker, names::drive1}),
                                          testing::Values(returnKey, keypadEnter)),
                         caseName);

}  // namespace
}  // namespace melorack::test
