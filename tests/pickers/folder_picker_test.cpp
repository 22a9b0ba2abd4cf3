/*
 * Drives the folder picker through the main window with simulated clicks and keys, and judges it
 * by the picker's rows, the source box, the settings file and the messages shown. Each test opens
 * the main window before the picker, because the picker is looked up as that window's child. A
 * closed picker is deleted later, so the pending deletions are flushed before a QPointer is
 * expected to be null. The starting source folder is the one the fixture writes into the settings,
 * driveA/Music.
 */
#include "picker_fixture.h"

#include <QFile>

namespace melorack::test {
namespace {

class FolderPickerTest : public PickerTest {
protected:
    QWidget* openPicker() { return clickBrowse("cmdFrom", "dlgCreateFrom"); }
    FolderList& dir1(const QWidget& picker) const { return find<FolderList>(picker, "Dir1"); }
    DriveList& drive1(const QWidget& picker) const { return find<DriveList>(picker, "Drive1"); }
};

TEST_F(FolderPickerTest, StartsAtTheSourceFolderAndOkWritesItBackInItsOwnForm) {
    openMain();
    // The doubled and the trailing slash are deliberate input: the picker must show, and OK must
    // write back, the plain form driveA/Music.
    mainBox("txtFrom").setText(driveA() + "//Music/");
    QPointer<QWidget> picker = openPicker();
    ASSERT_TRUE(picker);

    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(drive1(*picker).drive(), driveA());
    EXPECT_EQ(dir1(*picker).path(), driveA() + "/Music");
    // Only the chain from the drive to the open folder and that folder's own subfolders have rows.
    // The order ignores case (blues before Jazz), and .hidden is left out.
    EXPECT_EQ(rows(dir1(*picker)),
              QStringList({driveA(), "  Music", "    blues", "    Jazz", "    Rock"}));
    EXPECT_EQ(dir1(*picker).currentItem()->text(), "Music");
    EXPECT_EQ(picker->focusWidget(), &find<QPushButton>(*picker, "OKButton"));

    // Changed while the picker is open, so that finding Zoe in the settings file shows OK saves
    // the main window's present texts along with the new folder.
    mainBox("txtName").setText("Zoe");
    click(*picker, "OKButton");
    deleteClosedWindows();

    EXPECT_TRUE(picker.isNull());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(mainBox("txtFrom").text(), driveA() + "/Music");
    EXPECT_EQ(savedSettings(),
              settingsBytes(driveA() + "/Music", driveA() + "/lists/mp3s.html", "Zoe"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FolderPickerTest, OpensFoldersByDoubleClickOrEnterAndJumpsToADrivesRoot) {
    openMain();
    QWidget* picker = openPicker();
    ASSERT_NE(picker, nullptr);
    FolderList& list = dir1(*picker);

    doubleClickRow(list, "Rock");
    EXPECT_EQ(list.path(), driveA() + "/Music/Rock");
    // Rock has no subfolders, and its siblings blues and Jazz lose their rows because Music is no
    // longer the open folder.
    EXPECT_EQ(rows(list), QStringList({driveA(), "  Music", "    Rock"}));

    clickRow(list, "Music");
    EXPECT_EQ(list.path(), driveA() + "/Music/Rock") << "a single click only highlights";
    EXPECT_EQ(list.currentItem()->text(), "Music");
    QTest::keyClick(&list, Qt::Key_Enter);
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
    // Field 1 is the first name after the leading slash, since field 0 is the empty text before
    // it: /tmp/x gives tmp.
    const QString topFolderOfTheTree = folders.root().section('/', 1, 1);
    EXPECT_TRUE(rows(list).contains("  " + topFolderOfTheTree));

    click(*picker, "OKButton");
    EXPECT_EQ(mainBox("txtFrom").text(), "/");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FolderPickerTest, CancelCloseBoxAndEscapeChangeNothing) {
    openMain();
    const QByteArray before = savedSettings();
    // An unsaved edit: if closing the picker saved anything, the settings would differ from
    // `before`.
    mainBox("txtName").setText("Not saved");
    for (const char* way : {"CancelButton", "close box"}) {
        QPointer<QWidget> picker = openPicker();
        ASSERT_TRUE(picker) << way;
        // Escape goes to the window and then to the list, as either could be the one to act on it.
        QTest::keyClick(picker, Qt::Key_Escape);
        QTest::keyClick(&dir1(*picker), Qt::Key_Escape);
        EXPECT_TRUE(picker->isVisible()) << "Escape does not stand for Cancel";
        // Moves the picker away from driveA/Music; without this an unchanged source box would
        // prove nothing.
        doubleClickRow(dir1(*picker), "Jazz");

        closeBy(*picker, way);

        EXPECT_TRUE(picker.isNull()) << way;
        EXPECT_TRUE(window->isEnabled()) << way;
        EXPECT_EQ(mainBox("txtFrom").text(), driveA() + "/Music") << way;
        EXPECT_EQ(savedSettings(), before) << way;
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FolderPickerTest, ASourceFolderItCannotOpenGivesAnErrorInsteadOfThePicker) {
    struct Case {
        const char* what;
        QStringList drives;
        QString folder;
    };
    // The first two folders lie under a listed drive and fail on the folder itself. The last one
    // exists on disk, but with only driveA listed no mount point leads to it.
    const QList<Case> cases{
        {"no such folder", {"/", driveA()}, driveA() + "/Nowhere"},
        {"a file, not a folder", {"/", driveA()}, driveA() + "/lists/notes.txt"},
        {"on no drive", {driveA()}, driveB() + "/Songs"},
    };
    openMain();
    const QByteArray before = savedSettings();
    for (const Case& c : cases) {
        platform.drives.points = c.drives;
        platform.messages.shown.clear();
        mainBox("txtFrom").setText(c.folder);
        bool enabledDuringMessage = false;
        // The hook runs while the message is up, the one moment when the main window's state can
        // be seen before openPicker() returns.
        platform.messages.onShow = [&](const FakeMessageBox::Shown&) {
            enabledDuringMessage = window->isEnabled();
        };

        EXPECT_EQ(openPicker(), nullptr) << c.what;
        deleteClosedWindows();

        EXPECT_EQ(messages(), QStringList("ERROR|Error opening " + c.folder)) << c.what;
        EXPECT_TRUE(enabledDuringMessage) << c.what << ": its owner answers the message";
        EXPECT_TRUE(window->isEnabled()) << c.what;
        EXPECT_EQ(mainBox("txtFrom").text(), c.folder) << c.what;
        EXPECT_EQ(savedSettings(), before) << c.what;
        EXPECT_EQ(window->findChild<QWidget*>("dlgCreateFrom"), nullptr) << c.what;
    }
}

TEST_F(FolderPickerTest, ADriveNotReadyOrAVanishedFolderIsReportedAndThePickerStaysUsable) {
    openMain();
    QPointer<QWidget> picker = openPicker();
    ASSERT_TRUE(picker);

    chooseDrive(drive1(*picker), driveC());
    EXPECT_EQ(messages(), QStringList("ERROR|Error opening " + driveC()));
    EXPECT_EQ(drive1(*picker).drive(), driveA()) << "the drive list goes back to the shown drive";
    EXPECT_EQ(dir1(*picker).path(), driveA() + "/Music");

    // Removed behind the picker's back: its row is still there to be double-clicked, and only the
    // failed opening makes the list drop it.
    ASSERT_TRUE(QDir(driveA() + "/Music/Rock").removeRecursively());
    doubleClickRow(dir1(*picker), "Rock");
    EXPECT_EQ(messages().last(), "ERROR|Error opening " + driveA() + "/Music/Rock");
    EXPECT_EQ(dir1(*picker).path(), driveA() + "/Music");
    EXPECT_EQ(rows(dir1(*picker)), QStringList({driveA(), "  Music", "    blues", "    Jazz"}));
    EXPECT_TRUE(picker->isVisible());

    doubleClickRow(dir1(*picker), "Jazz");
    click(*picker, "OKButton");
    EXPECT_EQ(mainBox("txtFrom").text(), driveA() + "/Music/Jazz");
    EXPECT_TRUE(window->isEnabled());
    // One message for the drive and one for Rock; opening Jazz and pressing OK added none.
    EXPECT_EQ(messages().size(), 2);
}

}  // namespace
}  // namespace melorack::test
