// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialogs_fixture.h"

#include "folder_list.h"

#include <QAccessible>
#include <QComboBox>
#include <QLabel>
#include <QListWidget>

namespace melorack::test {
namespace {

// Checks what assistive technology is told about the main window, the two pickers and the artist
// window. One table pairs controls with the exact name they must carry, a second pairs windows
// with their role, and a last test walks the rows of each picker's folder list. A case with no
// dialog opener means the main window; otherwise the dialog is opened first. The checks go through
// QAccessible's interfaces, the route a screen reader takes, as well as through widget properties.
struct Named {
    Placed placed;
    // The label beside the control whose caption names it, if any.
    const char* label;
    QString name;
};

// GoogleTest prints a failing parameter through this overload; the placement alone identifies the
// row.
void PrintTo(const Named& named, std::ostream* out) {
    PrintTo(named.placed, out);
}

class AccessibleName : public MainWindowWithDialogs, public testing::WithParamInterface<Named> {};

TEST_P(AccessibleName, IsWhatAScreenReaderSays) {
    const Named& named = GetParam();
    QWidget& control = show(named.placed);
    // The property is compared on its own because Qt's interface can fall back on other text, such
    // as a buddy label's, when no accessible name is set; the interface check alone could then
    // pass without one.
    EXPECT_EQ(control.accessibleName(), named.name);
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&control);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->text(QAccessible::Name), named.name);
    // A drop-down is named for what it chooses; the drive it shows is its value.
    if (const auto* dropDown = qobject_cast<QComboBox*>(&control)) {
        EXPECT_EQ(accessible->role(), QAccessible::ComboBox);
        EXPECT_EQ(accessible->text(QAccessible::Value), dropDown->currentText());
        // Without this, the value check above would also pass with two empty strings.
        EXPECT_FALSE(dropDown->currentText().isEmpty());
    }
    // Rows without a label skip this. The label is looked up from the control's own window because
    // the table uses names::label1 for the main window and for both pickers, each time with a
    // different caption.
    if (named.label != nullptr) {
        EXPECT_EQ(findControl<QLabel>(*control.window(), named.label).text(), named.name)
            << "the caption stays as it is";
    }
}

// For {folderPicker, names::dir1}, the folder picker is opened, and both the list's accessible
// name and the caption of label1 must read "Select Directory:", colon included.
const Named namedControls[] = {
    {{std::nullopt, names::txtFrom}, names::label1, "Create List From:"},
    {{std::nullopt, names::txtTo}, names::label2, "Save List To:"},
    {{std::nullopt, names::txtName}, names::label4, "Name:"},
    {{std::nullopt, names::txtCount}, names::lblTotal, "Total:"},
    {{std::nullopt, names::lstList}, nullptr, "Song list"},
    {{std::nullopt, names::cmdFrom}, nullptr, "Browse for the folder to list"},
    {{std::nullopt, names::cmdTo}, nullptr, "Browse for the file to save the list to"},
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
                             // GoogleTest needs a distinct name for each case of a suite; dir1 and
                             // drive1 are listed under both pickers, so the control's name alone
                             // would not do.
                             return placedName(tested.param.placed);
                         });

using BrowseButtons = MainWindowWithDialogs;

// The two buttons read "Browse.." on the screen but are told apart by a
// screen reader.
TEST_F(BrowseButtons, KeepTheirCaptions) {
    for (const char* browse : {names::cmdFrom, names::cmdTo}) {
        EXPECT_EQ(button(browse).text(), "Browse..") << browse;
    }
    EXPECT_NE(button(names::cmdFrom).accessibleName(), button(names::cmdTo).accessibleName());
}

struct RoleCase {
    std::optional<DialogOpener> opener;
    QAccessible::Role role;
};

void PrintTo(const RoleCase& tested, std::ostream* out) {
    *out << (tested.opener ? tested.opener->dialog : names::frmMelorack);
}

class WindowRole : public MainWindowWithDialogs, public testing::WithParamInterface<RoleCase> {};

// A screen reader announces the main and the artist window as frames and the
// pickers as dialogs, each by its caption.
TEST_P(WindowRole, IsAFrameOrADialog) {
    const RoleCase& tested = GetParam();
    QWidget& shown = tested.opener ? openDialog(*tested.opener) : *window;
    QAccessibleInterface* accessible = QAccessible::queryAccessibleInterface(&shown);
    ASSERT_NE(accessible, nullptr);
    EXPECT_EQ(accessible->role(), tested.role);
    EXPECT_EQ(accessible->text(QAccessible::Name), shown.windowTitle());
    EXPECT_GT(accessible->childCount(), 0);
    if (tested.opener) {
        shown.close();
    }
}

const RoleCase roleCases[] = {
    {std::nullopt, QAccessible::Window},
    {folderPicker, QAccessible::Dialog},
    {filePicker, QAccessible::Dialog},
    {artistWindow, QAccessible::Window},
};

INSTANTIATE_TEST_SUITE_P(Windows, WindowRole, testing::ValuesIn(roleCases),
                         [](const testing::TestParamInfo<RoleCase>& tested) {
                             return std::string(tested.param.opener ? tested.param.opener->dialog
                                                                    : names::frmMelorack);
                         });

class FolderListLevels : public MainWindowWithDialogs,
                         public testing::WithParamInterface<DialogOpener> {};

// The folder list shows each folder's level by its indent; a screen reader
// is told it in each row's description.
TEST_P(FolderListLevels, AreToldForEveryRow) {
    QWidget& picker = openDialog(GetParam());
    auto& dir1 = findControl<FolderList>(picker, names::dir1);
    QAccessibleInterface* list = QAccessible::queryAccessibleInterface(&dir1);
    ASSERT_NE(list, nullptr);
    ASSERT_NE(list->tableInterface(), nullptr);
    // An empty list would let the loop below pass without checking a row.
    ASSERT_GT(dir1.count(), 0);
    for (int row = 0; row < dir1.count(); ++row) {
        const int depth = dir1.item(row)->data(FolderList::depthRole).toInt();
        // Rows up to and including the current one count as open. With the current row at 2 in a
        // list of 5, rows 0 to 2 must end in ", open" and rows 3 and 4 must not.
        const bool opened = row <= dir1.currentRow();
        QAccessibleInterface* cell = list->tableInterface()->cellAt(row, 0);
        ASSERT_NE(cell, nullptr) << row;
        EXPECT_EQ(cell->text(QAccessible::Name), dir1.item(row)->text()) << row;
        // The stored depth counts from 0 and the spoken level from 1: an open row of depth 2 must
        // read "level 3, open".
        EXPECT_EQ(cell->text(QAccessible::Description),
                  QString("level %1").arg(depth + 1) + (opened ? ", open" : ""))
            << row;
    }
    picker.close();
}

INSTANTIATE_TEST_SUITE_P(Pickers, FolderListLevels, testing::Values(folderPicker, filePicker),
                         [](const testing::TestParamInfo<DialogOpener>& tested) {
                             return std::string(tested.param.dialog);
                         });

}  // namespace
}  // namespace melorack::test
