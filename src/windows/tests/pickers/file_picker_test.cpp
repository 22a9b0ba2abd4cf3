// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picker_fixture.h"

namespace melorack::test {
namespace {

// Drives the save dialog behind the main window's browse button through real controls and checks
// what it leaves in the window's box, the saved settings and the messages. The box is both input
// and output: its path decides the drive, folder and file the picker starts at, and OK writes
// folder plus name back into it. Tests therefore open the window, fill the box, open the picker,
// and only then touch its lists. The parameterized classes below reuse these helpers to vary the
// typed name, the way of closing and a start that cannot be opened.
class FilePickerTest : public PickerTest {
protected:
    // Gives null when no picker comes up, as for a start that cannot be opened, so callers check
    // the result before dereferencing it.
    QWidget* openPicker() { return clickBrowse(names::cmdTo, names::dlgSaveTo); }
    // The box has to be filled before the click, since the picker takes its starting place from it
    // as it opens.
    QWidget* openPickerAt(const QString& listFile) {
        box(names::txtTo).setText(listFile);
        return openPicker();
    }
    FolderList& dir1(const QWidget& picker) const {
        return findControl<FolderList>(picker, names::dir1);
    }
    FileList& file1(const QWidget& picker) const {
        return findControl<FileList>(picker, names::file1);
    }
    DriveList& drive1(const QWidget& picker) const {
        return findControl<DriveList>(picker, names::drive1);
    }
    QLineEdit& fileName(const QWidget& picker) const {
        return findControl<QLineEdit>(picker, names::txtFileName);
    }
    QPushButton& ok(const QWidget& picker) const {
        return findControl<QPushButton>(picker, names::okButton);
    }
    // The folder the window's box points into by default: tests that call openPicker without
    // setting the box start here, at mp3s.html.
    QString lists() const { return driveA() + "/lists"; }
};

TEST_F(FilePickerTest, StartsAtTheListFileWithItSelected) {
    openWindow();
    // A QPointer turns null once the widget is deleted, which lets the test tell a deleted picker
    // from one merely hidden.
    QPointer<QWidget> picker = openPickerAt(lists() + "/mp3s.html");
    ASSERT_TRUE(picker);

    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(drive1(*picker).drive(), driveA());
    EXPECT_EQ(dir1(*picker).path(), lists());
    // Each level is indented by two spaces. old.html is a folder despite its name, so it belongs
    // here and must be absent from the file list below.
    EXPECT_EQ(rows(dir1(*picker)), QStringList({driveA(), "  lists", "    old.html"}));
    // The extension is matched in any case, and so is the order: a bytewise sort would put
    // Other.HTML first.
    EXPECT_EQ(items(file1(*picker)), QStringList({"apple.Html", "mp3s.html", "Other.HTML"}));
    ASSERT_EQ(file1(*picker).selectedItems().size(), 1);
    EXPECT_EQ(file1(*picker).selectedItems().front()->text(), "mp3s.html");
    EXPECT_EQ(fileName(*picker).text(), "mp3s.html");
    EXPECT_TRUE(ok(*picker).isEnabled());
    EXPECT_EQ(picker->focusWidget(), &ok(*picker));

    click(*picker, names::okButton);
    deleteClosedWindows();
    EXPECT_TRUE(picker.isNull());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(box(names::txtTo).text(), lists() + "/mp3s.html");
    EXPECT_EQ(savedSettings(), settingsBytes(driveA() + "/Music", lists() + "/mp3s.html", "Ann"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FilePickerTest, OkNeedsANameTypedOrClicked) {
    openWindow();
    // No new.html exists in the folder, so nothing is selected, the name stays empty and OK is
    // disabled, although the box named a file.
    QWidget* picker = openPickerAt(lists() + "/new.html");
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(file1(*picker).selectedItems().isEmpty());
    EXPECT_EQ(fileName(*picker).text(), "");
    EXPECT_FALSE(ok(*picker).isEnabled());

    retype(fileName(*picker), "x");
    EXPECT_TRUE(ok(*picker).isEnabled());
    retype(fileName(*picker), "");
    EXPECT_FALSE(ok(*picker).isEnabled());

    clickRow(file1(*picker), "Other.HTML");
    EXPECT_EQ(fileName(*picker).text(), "Other.HTML");
    EXPECT_TRUE(ok(*picker).isEnabled());
    // The row is already selected, so the second click changes no selection. It must still replace
    // the typed name, which a picker reacting to selection changes alone would miss.
    retype(fileName(*picker), "typed");
    clickRow(file1(*picker), "Other.HTML");
    EXPECT_EQ(fileName(*picker).text(), "Other.HTML") << "a click names the file again";

    QTest::keyClick(&fileName(*picker), Qt::Key_Return);
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_TRUE(picker->isVisible()) << "Enter and Escape do not stand for OK and Cancel";

    click(*picker, names::okButton);
    // The name already ends in .HTML, but the extension is compared by case, so .html is added
    // after it.
    EXPECT_EQ(box(names::txtTo).text(), lists() + "/Other.HTML.html");
}

// The name as typed, and the file name expected in the box after OK, without its folder.
struct ExtensionCase : NamedCase {
    QString typed;
    QString chosen;
};

// GoogleTest finds this by argument-dependent lookup, so it must stay in the namespace of the
// type; the quotes make the bounds of the typed text visible.
void PrintTo(const ExtensionCase& tested, std::ostream* out) {
    *out << '"' << tested.typed.toStdString() << '"';
}

class FilePickerOk : public FilePickerTest, public testing::WithParamInterface<ExtensionCase> {};

TEST_P(FilePickerOk, AddsTheExtensionUnlessTheNameEndsInItExactly) {
    openWindow();
    QWidget* picker = openPickerAt(lists() + "/mp3s.html");
    ASSERT_NE(picker, nullptr);
    retype(fileName(*picker), GetParam().typed);
    click(*picker, names::okButton);
    EXPECT_EQ(box(names::txtTo).text(), lists() + '/' + GetParam().chosen);
}

INSTANTIATE_TEST_SUITE_P(
    Names, FilePickerOk,
    testing::Values(ExtensionCase{"NoExtension", "songs", "songs.html"},
                    ExtensionCase{"Extension", "songs.html", "songs.html"},
                    ExtensionCase{"UpperCaseExtension", "songs.HTML", "songs.HTML.html"},
                    ExtensionCase{"ShortExtension", "songs.htm", "songs.htm.html"},
                    ExtensionCase{"OneLetter", "x", "x.html"},
                    ExtensionCase{"OnlyTheExtension", ".html", ".html"}),
    caseName<ExtensionCase>);

TEST_F(FilePickerTest, BrowsingFoldersAndDrivesListsTheirFilesAndJoinsWithOneSeparator) {
    openWindow();
    QWidget* picker = openPickerAt(lists() + "/mp3s.html");
    ASSERT_NE(picker, nullptr);

    doubleClickRow(dir1(*picker), driveA());
    EXPECT_EQ(dir1(*picker).path(), driveA());
    EXPECT_TRUE(items(file1(*picker)).isEmpty());
    EXPECT_EQ(fileName(*picker).text(), "mp3s.html") << "the typed name stays";

    // End moves to the last row, which is Music here, and Return opens it as a double click would.
    // The keys go straight to the list, so the test waits for the lists before reading them.
    QTest::keyClick(&dir1(*picker), Qt::Key_End);
    QTest::keyClick(&dir1(*picker), Qt::Key_Return);
    waitForPickerLists(*picker);
    EXPECT_EQ(dir1(*picker).path(), driveA() + "/Music");

    // Written before the drive is chosen, so that the file is there when the drive's listing is
    // read.
    writeFile(driveB() + "/Songs.HTML");
    chooseDrive(drive1(*picker), driveB());
    EXPECT_EQ(dir1(*picker).path(), driveB());
    EXPECT_EQ(items(file1(*picker)), QStringList("Songs.HTML"));
    retype(fileName(*picker), "top");
    click(*picker, names::okButton);
    EXPECT_EQ(box(names::txtTo).text(), driveB() + "/top.html");

    // The root already ends in the separator, so joining must give /mp3s.html and not //mp3s.html,
    // whereas drive B above needed one added.
    picker = openPickerAt("/mp3s.html");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(drive1(*picker).drive(), "/");
    EXPECT_EQ(dir1(*picker).path(), "/");
    retype(fileName(*picker), "mp3s");
    click(*picker, names::okButton);
    EXPECT_EQ(box(names::txtTo).text(), "/mp3s.html");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FilePickerTest, ANameWithoutAFolderIsInTheCurrentFolder) {
    // The file has to exist for the picker to fill in its name. OK then turns the relative name in
    // the box into a full path.
    writeFile(folders.work() + "/here.html");
    openWindow();
    QWidget* picker = openPickerAt("here.html");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(dir1(*picker).path(), QDir::currentPath());
    EXPECT_EQ(fileName(*picker).text(), "here.html");
    click(*picker, names::okButton);
    EXPECT_EQ(box(names::txtTo).text(), QDir::currentPath() + "/here.html");
}

class FilePickerClosing : public FilePickerTest, public testing::WithParamInterface<ClosingWay> {};

TEST_P(FilePickerClosing, KeepsTheBoxButSavesTheSettings) {
    openWindow();
    // A name of its own for each way of closing shows that the settings were saved by this close
    // and not left from before.
    const QString name = QString("Saved by ") + GetParam().way;
    box(names::txtName).setText(name);
    QPointer<QWidget> picker = openPicker();
    ASSERT_TRUE(picker);
    // Both the folder and the name are moved away from the start, so a close that wrongly took
    // them over would change the box.
    doubleClickRow(dir1(*picker), driveA());
    retype(fileName(*picker), "other");

    closeBy(*picker, GetParam().way);

    EXPECT_TRUE(picker.isNull());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(box(names::txtTo).text(), lists() + "/mp3s.html");
    EXPECT_EQ(savedSettings(), settingsBytes(driveA() + "/Music", lists() + "/mp3s.html", name));
    EXPECT_TRUE(messages().isEmpty());
}

INSTANTIATE_TEST_SUITE_P(Ways, FilePickerClosing, testing::ValuesIn(closingWays),
                         caseName<ClosingWay>);

class FilePickerStart : public FilePickerTest,
                        public testing::WithParamInterface<UnopenableStart> {};

TEST_P(FilePickerStart, ThatCannotBeOpenedGivesAnErrorAndStillSavesTheSettings) {
    openWindow();
    const QString listFile = useDrivesOf(GetParam());
    box(names::txtTo).setText(listFile);
    // The changed name has to turn up in the saved settings, which proves they are written even
    // though no picker opens.
    box(names::txtName).setText(GetParam().what);

    EXPECT_EQ(openPicker(), nullptr);
    deleteClosedWindows();

    EXPECT_EQ(messages(), QStringList("ERROR|Error opening " + listFile));
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(box(names::txtTo).text(), listFile);
    EXPECT_EQ(savedSettings(), settingsBytes(driveA() + "/Music", listFile, GetParam().what));
    // A picker that failed to open must not linger as a hidden child of the window.
    EXPECT_EQ(window->findChild<QWidget*>(names::dlgSaveTo), nullptr);
}

INSTANTIATE_TEST_SUITE_P(Files, FilePickerStart,
                         testing::Values(UnopenableStart{"NoSuchFolder", "no such folder", true,
                                                         "driveA/Nowhere/mp3s.html"},
                                         UnopenableStart{"OnNoDrive", "on no drive", false,
                                                         "driveB/Songs/mp3s.html"}),
                         caseName<UnopenableStart>);

TEST_F(FilePickerTest, ADriveNotReadyOrAVanishedFolderIsReportedAndThePickerStaysUsable) {
    // Made before the picker opens so that it gets a row; it is removed later, while that row is
    // still shown.
    QDir().mkpath(lists() + "/2024");
    openWindow();
    QWidget* picker = openPicker();
    ASSERT_NE(picker, nullptr);

    chooseDrive(drive1(*picker), driveC());
    EXPECT_EQ(messages(), QStringList("ERROR|Error opening " + driveC()));
    // The drive box has to return to drive A along with the folder, or the two would disagree
    // about where OK saves.
    EXPECT_EQ(drive1(*picker).drive(), driveA());
    EXPECT_EQ(dir1(*picker).path(), lists());

    ASSERT_TRUE(QDir(lists() + "/2024").removeRecursively());
    doubleClickRow(dir1(*picker), "2024");
    EXPECT_EQ(messages().last(), "ERROR|Error opening " + lists() + "/2024");
    EXPECT_EQ(dir1(*picker).path(), lists());
    // The row for 2024 is gone, so the failed opening also brought the folder list up to date.
    EXPECT_EQ(rows(dir1(*picker)), QStringList({driveA(), "  lists", "    old.html"}));
    EXPECT_EQ(items(file1(*picker)).size(), 3);

    click(*picker, names::okButton);
    EXPECT_EQ(box(names::txtTo).text(), lists() + "/mp3s.html");
    EXPECT_TRUE(window->isEnabled());
    // One message for the drive and one for the folder; OK adds none.
    EXPECT_EQ(messages().size(), 2);
}

}  // namespace
}  // namespace melorack::test
