// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picker_fixture.h"

#include <QFile>

namespace melorack::test {
namespace {

// Drives the folder picker with simulated clicks and keys over the fixture's temporary drives,
// then checks what the main window's source box and the settings file hold. The source box sets
// where the picker starts, and only OK carries the chosen folder back to it. Each test calls
// openWindow() before openPicker(), which also waits for the picker's lists, so their rows can be
// read straight away. The two derived fixtures rerun one test body over the ways of closing and
// over start folders that cannot be opened.
class FolderPickerTest : public PickerTest {
protected:
    QWidget* openPicker() { return clickBrowse(names::cmdFrom, names::dlgCreateFrom); }
    FolderList& dir1(const QWidget& picker) const {
        return findControl<FolderList>(picker, names::dir1);
    }
    DriveList& drive1(const QWidget& picker) const {
        return findControl<DriveList>(picker, names::drive1);
    }
};

TEST_F(FolderPickerTest, StartsAtTheSourceFolderAndOkWritesItBackInItsOwnForm) {
    openWindow();
    // The doubled and the trailing slash are deliberate: the picker shows and writes back
    // driveA/Music without them.
    box(names::txtFrom).setText(driveA() + "//Music/");
    QPointer<QWidget> picker = openPicker();
    ASSERT_TRUE(picker);

    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(drive1(*picker).drive(), driveA());
    EXPECT_EQ(dir1(*picker).path(), driveA() + "/Music");
    // Only the folders leading to the open one and its own subfolders are listed, so "lists",
    // beside Music, is missing. Subfolders sort without regard to case, and .hidden is left out.
    EXPECT_EQ(rows(dir1(*picker)),
              QStringList({driveA(), "  Music", "    blues", "    Jazz", "    Rock"}));
    EXPECT_EQ(dir1(*picker).currentItem()->text(), "Music");
    EXPECT_EQ(picker->focusWidget(), &findControl<QPushButton>(*picker, names::okButton));

    // Typed while the picker is open, so finding Zoe in the file shows that OK saves the other
    // boxes too.
    box(names::txtName).setText("Zoe");
    click(*picker, names::okButton);
    deleteClosedWindows();

    EXPECT_TRUE(picker.isNull());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(box(names::txtFrom).text(), driveA() + "/Music");
    EXPECT_EQ(savedSettings(),
              settingsBytes(driveA() + "/Music", driveA() + "/lists/mp3s.html", "Zoe"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FolderPickerTest, OpensFoldersByDoubleClickOrEnterAndJumpsToADrivesRoot) {
    openWindow();
    QWidget* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    FolderList& list = dir1(*picker);

    doubleClickRow(list, "Rock");
    EXPECT_EQ(list.path(), driveA() + "/Music/Rock");
    // Rock has no subfolders, and its siblings blues and Jazz drop out once it is the open folder.
    EXPECT_EQ(rows(list), QStringList({driveA(), "  Music", "    Rock"}));

    clickRow(list, "Music");
    EXPECT_EQ(list.path(), driveA() + "/Music/Rock") << "a single click only highlights";
    EXPECT_EQ(list.currentItem()->text(), "Music");
    QTest::keyClick(&list, Qt::Key_Enter);
    // Unlike doubleClickRow(), keyClick() does not wait for the lists to be filled again.
    waitForPickerLists(*picker);
    EXPECT_EQ(list.path(), driveA() + "/Music");
    EXPECT_EQ(rows(list).size(), 5);

    doubleClickRow(list, driveA());
    EXPECT_EQ(rows(list), QStringList({driveA(), "  lists", "  Music"}));

    chooseDrive(drive1(*picker), driveB());
    EXPECT_EQ(list.path(), driveB());
    EXPECT_EQ(rows(list), QStringList({driveB(), "  Songs"}));

    chooseDrive(drive1(*picker), "/");
    EXPECT_EQ(list.path(), "/");
    EXPECT_EQ(rows(list).front(), "/");
    // The path starts with a slash, so field 0 is empty and field 1 is the top folder: "/tmp/x"
    // gives "tmp". Only this row is checked, since the rest of the root differs between machines.
    const QString topFolderOfTheTree = folders.root().section('/', 1, 1);
    EXPECT_TRUE(rows(list).contains("  " + topFolderOfTheTree));

    click(*picker, names::okButton);
    EXPECT_EQ(box(names::txtFrom).text(), "/");
    EXPECT_TRUE(messages().isEmpty());
}

class FolderPickerClosing : public FolderPickerTest,
                            public testing::WithParamInterface<ClosingWay> {};

TEST_P(FolderPickerClosing, ChangesNothingAndEscapeDoesNotClose) {
    openWindow();
    const QByteArray before = savedSettings();
    // An unsaved edit, so that a save on closing would change the file's bytes.
    box(names::txtName).setText("Not saved");
    QPointer<QWidget> picker = openPicker();
    ASSERT_TRUE(picker);
    QTest::keyClick(picker, Qt::Key_Escape);
    QTest::keyClick(&dir1(*picker), Qt::Key_Escape);
    EXPECT_TRUE(picker->isVisible()) << "Escape does not stand for Cancel";
    // Moves the picker off Music; otherwise the source box would read the same whether or not the
    // choice was dropped.
    doubleClickRow(dir1(*picker), "Jazz");

    closeBy(*picker, GetParam().way);

    EXPECT_TRUE(picker.isNull());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(box(names::txtFrom).text(), driveA() + "/Music");
    EXPECT_EQ(savedSettings(), before);
    EXPECT_TRUE(messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, FolderPickerClosing, testing::ValuesIn(closingWays),
                         caseName<ClosingWay>);

class FolderPickerStart : public FolderPickerTest,
                          public testing::WithParamInterface<UnopenableStart> {};

TEST_P(FolderPickerStart, ThatCannotBeOpenedGivesAnErrorInsteadOfThePicker) {
    openWindow();
    const QByteArray before = savedSettings();
    const QString folder = useDrivesOf(GetParam());
    box(names::txtFrom).setText(folder);
    // Starts false, so the check below also fails if no message is shown.
    bool enabledDuringMessage = false;
    platform.messages.onShow = [&](const FakeMessageBox::Shown&) {
        enabledDuringMessage = window->isEnabled();
    };

    EXPECT_EQ(openPicker(), nullptr);
    deleteClosedWindows();

    EXPECT_EQ(messages(), QStringList("ERROR|Error opening " + folder));
    EXPECT_TRUE(enabledDuringMessage) << "its owner answers the message";
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(box(names::txtFrom).text(), folder);
    EXPECT_EQ(savedSettings(), before);
    EXPECT_EQ(window->findChild<QWidget*>(names::dlgCreateFrom), nullptr);
}

// In the first two cases "/" is a listed drive, so the path itself is at fault. In the last,
// driveB/Songs exists, but driveA is the only drive listed.
INSTANTIATE_TEST_SUITE_P(
    Folders, FolderPickerStart,
    testing::Values(UnopenableStart{"NoSuchFolder", "no such folder", true, "driveA/Nowhere"},
                    UnopenableStart{"AFileNotAFolder", "a file, not a folder", true,
                                    "driveA/lists/notes.txt"},
                    UnopenableStart{"OnNoDrive", "on no drive", false, "driveB/Songs"}),
    caseName<UnopenableStart>);

TEST_F(FolderPickerTest, ADriveNotReadyOrAVanishedFolderIsReportedAndThePickerStaysUsable) {
    openWindow();
    QPointer<QWidget> picker = openPicker();
    ASSERT_TRUE(picker);

    chooseDrive(drive1(*picker), driveC());
    EXPECT_EQ(messages(), QStringList("ERROR|Error opening " + driveC()));
    EXPECT_EQ(drive1(*picker).drive(), driveA()) << "the drive list goes back to the shown drive";
    EXPECT_EQ(dir1(*picker).path(), driveA() + "/Music");

    // Removed after the list was filled, so the row is still there to double-click.
    ASSERT_TRUE(QDir(driveA() + "/Music/Rock").removeRecursively());
    doubleClickRow(dir1(*picker), "Rock");
    EXPECT_EQ(messages().last(), "ERROR|Error opening " + driveA() + "/Music/Rock");
    EXPECT_EQ(dir1(*picker).path(), driveA() + "/Music");
    // The path is unchanged but the rows were read again: Rock is gone.
    EXPECT_EQ(rows(dir1(*picker)), QStringList({driveA(), "  Music", "    blues", "    Jazz"}));
    EXPECT_TRUE(picker->isVisible());

    doubleClickRow(dir1(*picker), "Jazz");
    click(*picker, names::okButton);
    EXPECT_EQ(box(names::txtFrom).text(), driveA() + "/Music/Jazz");
    EXPECT_TRUE(window->isEnabled());
    // One message for drive C and one for Rock; opening Jazz and pressing OK added none.
    EXPECT_EQ(messages().size(), 2);
}

}  // namespace
}  // namespace melorack::test
