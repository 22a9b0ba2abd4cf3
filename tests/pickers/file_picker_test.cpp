/*
 * Tests the picker for the list file, opened with cmdTo on the main window, against the folders
 * and drives of the fixture. A picker starts from the path in txtTo, lets its folder, drive and
 * file lists and its name box change the choice, and on OK puts the joined path back in txtTo. The
 * tests also check that the main window is usable again afterwards and that the settings are
 * saved, even when the picker is cancelled or cannot open.
 */
#include "picker_fixture.h"

namespace melorack::test {
namespace {

class FilePickerTest : public PickerTest {
protected:
    // Gives null when no picker stays open, as for a list file whose folder is missing, so callers
    // check before they use it.
    QWidget* openPicker() { return clickBrowse("cmdTo", "dlgSaveTo"); }
    QWidget* openPickerAt(const QString& listFile) {
        mainBox("txtTo").setText(listFile);
        return openPicker();
    }
    FolderList& dir1(const QWidget& picker) const { return find<FolderList>(picker, "Dir1"); }
    FileList& file1(const QWidget& picker) const { return find<FileList>(picker, "File1"); }
    DriveList& drive1(const QWidget& picker) const { return find<DriveList>(picker, "Drive1"); }
    QLineEdit& fileName(const QWidget& picker) const {
        return find<QLineEdit>(picker, "txtFileName");
    }
    QPushButton& ok(const QWidget& picker) const { return find<QPushButton>(picker, "OKButton"); }
    QString lists() const { return driveA() + "/lists"; }
};

TEST_F(FilePickerTest, StartsAtTheListFileWithItSelected) {
    openMain();
    QPointer<QWidget> picker = openPickerAt(lists() + "/mp3s.html");
    ASSERT_TRUE(picker);

    EXPECT_TRUE(picker->isVisible());
    EXPECT_TRUE(picker->isEnabled());
    EXPECT_FALSE(window->isEnabled());
    EXPECT_EQ(drive1(*picker).drive(), driveA());
    EXPECT_EQ(dir1(*picker).path(), lists());
    // old.html is a folder in spite of its name, so it stands here, two more spaces in for its
    // level, and not among the files.
    EXPECT_EQ(rows(dir1(*picker)), QStringList({driveA(), "  lists", "    old.html"}));
    // Both the .html match and the order disregard case: by character codes Other would come
    // before apple.
    EXPECT_EQ(items(file1(*picker)), QStringList({"apple.Html", "mp3s.html", "Other.HTML"}));
    ASSERT_EQ(file1(*picker).selectedItems().size(), 1);
    EXPECT_EQ(file1(*picker).selectedItems().front()->text(), "mp3s.html");
    EXPECT_EQ(fileName(*picker).text(), "mp3s.html");
    EXPECT_TRUE(ok(*picker).isEnabled());
    EXPECT_EQ(picker->focusWidget(), &ok(*picker));

    click(*picker, "OKButton");
    deleteClosedWindows();
    EXPECT_TRUE(picker.isNull());
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(mainBox("txtTo").text(), lists() + "/mp3s.html");
    EXPECT_EQ(savedSettings(), settingsBytes(driveA() + "/Music", lists() + "/mp3s.html", "Ann"));
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FilePickerTest, OkNeedsANameTypedOrClicked) {
    openMain();
    QWidget* picker = openPickerAt(lists() + "/new.html");
    ASSERT_NE(picker, nullptr);
    // new.html does not exist yet: its folder is opened, but the name is not taken over, so OK
    // stays disabled until a name is given.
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
    retype(fileName(*picker), "typed");
    // The same row was clicked before the typing, so the name has to follow from the click, not
    // just from a change to another row.
    clickRow(file1(*picker), "Other.HTML");
    EXPECT_EQ(fileName(*picker).text(), "Other.HTML") << "a click names the file again";

    QTest::keyClick(&fileName(*picker), Qt::Key_Return);
    QTest::keyClick(picker, Qt::Key_Escape);
    EXPECT_TRUE(picker->isVisible()) << "Enter and Escape do not stand for OK and Cancel";

    click(*picker, "OKButton");
    // The list shows .HTML files, but OK wants the ending in small letters, so it adds .html to
    // this one.
    EXPECT_EQ(mainBox("txtTo").text(), lists() + "/Other.HTML.html");
}

TEST_F(FilePickerTest, OkAddsTheExtensionUnlessTheNameEndsInItExactly) {
    struct Case {
        QString typed;
        QString chosen;
    };
    // Only the exact ending counts: songs.htm and songs.HTML get .html added, while .html alone
    // already ends in it and stays.
    const QList<Case> cases{
        {"songs", "songs.html"},
        {"songs.html", "songs.html"},
        {"songs.HTML", "songs.HTML.html"},
        {"songs.htm", "songs.htm.html"},
        {"x", "x.html"},
        {".html", ".html"},
    };
    openMain();
    for (const Case& c : cases) {
        QWidget* picker = openPickerAt(lists() + "/mp3s.html");
        ASSERT_NE(picker, nullptr);
        retype(fileName(*picker), c.typed);
        click(*picker, "OKButton");
        EXPECT_EQ(mainBox("txtTo").text(), lists() + '/' + c.chosen) << c.typed.toStdString();
    }
}

TEST_F(FilePickerTest, BrowsingFoldersAndDrivesListsTheirFilesAndJoinsWithOneSeparator) {
    openMain();
    QWidget* picker = openPickerAt(lists() + "/mp3s.html");
    ASSERT_NE(picker, nullptr);

    doubleClickRow(dir1(*picker), driveA());
    EXPECT_EQ(dir1(*picker).path(), driveA());
    EXPECT_TRUE(items(file1(*picker)).isEmpty());
    EXPECT_EQ(fileName(*picker).text(), "mp3s.html") << "the typed name stays";

    // End goes to the last row and Return opens it; that is Music, which sorts after lists when
    // case is disregarded.
    QTest::keyClick(&dir1(*picker), Qt::Key_End);
    QTest::keyClick(&dir1(*picker), Qt::Key_Return);
    EXPECT_EQ(dir1(*picker).path(), driveA() + "/Music");

    writeFile(driveB() + "/Songs.HTML");
    chooseDrive(drive1(*picker), driveB());
    EXPECT_EQ(dir1(*picker).path(), driveB());
    EXPECT_EQ(items(file1(*picker)), QStringList("Songs.HTML"));
    retype(fileName(*picker), "top");
    click(*picker, "OKButton");
    EXPECT_EQ(mainBox("txtTo").text(), driveB() + "/top.html");

    // The root already ends in a separator, so joining with another would give //mp3s.html.
    picker = openPickerAt("/mp3s.html");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(drive1(*picker).drive(), "/");
    EXPECT_EQ(dir1(*picker).path(), "/");
    retype(fileName(*picker), "mp3s");
    click(*picker, "OKButton");
    EXPECT_EQ(mainBox("txtTo").text(), "/mp3s.html");
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FilePickerTest, ANameWithoutAFolderIsInTheCurrentFolder) {
    writeFile(folders.work() + "/here.html");
    openMain();
    QWidget* picker = openPickerAt("here.html");
    ASSERT_NE(picker, nullptr);
    EXPECT_EQ(dir1(*picker).path(), QDir::currentPath());
    // An existing file puts its name in the box, so this also shows that the current folder is
    // folders.work().
    EXPECT_EQ(fileName(*picker).text(), "here.html");
    click(*picker, "OKButton");
    EXPECT_EQ(mainBox("txtTo").text(), QDir::currentPath() + "/here.html");
}

TEST_F(FilePickerTest, CancelAndTheCloseBoxKeepTheBoxButSaveTheSettings) {
    openMain();
    for (const char* way : {"CancelButton", "close box"}) {
        const QString name = QString("Saved by ") + way;
        // A name of its own for each pass, so that the settings compared below cannot be those of
        // the pass before.
        mainBox("txtName").setText(name);
        QPointer<QWidget> picker = openPicker();
        ASSERT_TRUE(picker) << way;
        // Both changes are to be given up: txtTo keeps its path though the folder and the name
        // differ by now.
        doubleClickRow(dir1(*picker), driveA());
        retype(fileName(*picker), "other");

        closeBy(*picker, way);

        EXPECT_TRUE(picker.isNull()) << way;
        EXPECT_TRUE(window->isEnabled()) << way;
        EXPECT_EQ(mainBox("txtTo").text(), lists() + "/mp3s.html") << way;
        EXPECT_EQ(savedSettings(), settingsBytes(driveA() + "/Music", lists() + "/mp3s.html", name))
            << way;
    }
    EXPECT_TRUE(messages().isEmpty());
}

TEST_F(FilePickerTest, AListFileItCannotOpenGivesAnErrorAndStillSavesTheSettings) {
    struct Case {
        const char* what;
        QStringList drives;
        QString listFile;
    };
    // The first path is on a listed drive but its folder is missing. The second list leaves out /
    // as well as drive B, since / would hold that path too.
    const QList<Case> cases{
        {"no such folder", {"/", driveA()}, driveA() + "/Nowhere/mp3s.html"},
        {"on no drive", {driveA()}, driveB() + "/Songs/mp3s.html"},
    };
    openMain();
    for (const Case& c : cases) {
        platform.drives.points = c.drives;
        platform.messages.shown.clear();
        mainBox("txtTo").setText(c.listFile);
        mainBox("txtName").setText(c.what);

        EXPECT_EQ(openPicker(), nullptr) << c.what;
        deleteClosedWindows();

        EXPECT_EQ(messages(), QStringList("ERROR|Error opening " + c.listFile)) << c.what;
        EXPECT_TRUE(window->isEnabled()) << c.what;
        EXPECT_EQ(mainBox("txtTo").text(), c.listFile) << c.what;
        EXPECT_EQ(savedSettings(), settingsBytes(driveA() + "/Music", c.listFile, c.what))
            << c.what;
        EXPECT_EQ(window->findChild<QWidget*>("dlgSaveTo"), nullptr) << c.what;
    }
}

TEST_F(FilePickerTest, ADriveNotReadyOrAVanishedFolderIsReportedAndThePickerStaysUsable) {
    // Made before the picker opens, so that the folder list has a row for it.
    QDir().mkpath(lists() + "/2024");
    openMain();
    QWidget* picker = openPicker();
    ASSERT_NE(picker, nullptr);

    chooseDrive(drive1(*picker), driveC());
    EXPECT_EQ(messages(), QStringList("ERROR|Error opening " + driveC()));
    EXPECT_EQ(drive1(*picker).drive(), driveA());
    EXPECT_EQ(dir1(*picker).path(), lists());

    ASSERT_TRUE(QDir(lists() + "/2024").removeRecursively());
    // The row is still there though the folder is gone; the failed opening reads the folders
    // again, so 2024 is missing from the rows below.
    doubleClickRow(dir1(*picker), "2024");
    EXPECT_EQ(messages().last(), "ERROR|Error opening " + lists() + "/2024");
    EXPECT_EQ(dir1(*picker).path(), lists());
    EXPECT_EQ(rows(dir1(*picker)), QStringList({driveA(), "  lists", "    old.html"}));
    EXPECT_EQ(items(file1(*picker)).size(), 3);

    click(*picker, "OKButton");
    EXPECT_EQ(mainBox("txtTo").text(), lists() + "/mp3s.html");
    EXPECT_TRUE(window->isEnabled());
    EXPECT_EQ(messages().size(), 2);
}

}  // namespace
}  // namespace melorack::test
