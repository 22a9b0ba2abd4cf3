// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Names the pickers list that are not plain UTF-8 text: folders and files
// named in Latin-1 are listed, opened and chosen with their own bytes, and a
// folder whose name holds a line break is chosen but cannot be remembered.
#include "picker_fixture.h"

#include <QFile>

namespace melorack::test {
namespace {

// These tests take folder and file names that are not valid UTF-8, or that hold a line break,
// through the folder and file pickers. Names are created on disk as raw bytes, read back from the
// picker's lists as text, and then checked twice: as text in the boxes and as bytes in the
// settings file. The two must be compared separately, because a name that looks right in a list
// can still be saved with other bytes. Several tests finish with a run, which finds its song only
// if the chosen path still leads to the real folder.
class PickerNames : public PickerTest {
protected:
    void SetUp() override {
        PickerTest::SetUp();
        makeRawNamedFolder(music(), "caf\xE9");
        // Two folders now differ only in the bytes of their last letter, E9 against C3 A9. This
        // one stays empty, so a run that finds a song must have gone into the other.
        makeRawNamedFolder(music(), "caf\xC3\xA9");  // the same name in UTF-8
        writeRawNamedFile(music(), "caf\xE9/song.mp3");
        // A hex escape ends at the first character that is not a hex digit. Here "s" and "." end
        // the two escapes, so the literal needs no splitting.
        writeRawNamedFile(folders.path("driveA/lists"), "r\xE9sum\xE9.html");
    }

    QString music() const { return driveA() + "/Music"; }
    QString lists() const { return driveA() + "/lists"; }
    QByteArray raw(const QString& path) const { return QFile::encodeName(path); }
    // The text that stands for a Latin-1 "é" in a name.
    static QString latin1E() { return QString(QChar(0xDCE9)); }

    FolderList& dir1(const QWidget& picker) const {
        return findControl<FolderList>(picker, names::dir1);
    }
};

TEST_F(PickerNames, Latin1FolderIsListedOpenedAndChosenWithItsBytes) {
    openWindow();
    QWidget* picker = clickBrowse(names::cmdFrom, names::dlgCreateFrom);
    ASSERT_NE(picker, nullptr);
    FolderList& list = dir1(*picker);
    // Both spellings have a row of their own, the UTF-8 one first. Two spaces of indent stand for
    // a level below the drive.
    EXPECT_EQ(rows(list),
              QStringList({driveA(), "  Music", "    blues", QString::fromUtf8("    caf\xC3\xA9"),
                           "    caf" + latin1E(), "    Jazz", "    Rock"}));

    doubleClickRow(list, "caf" + latin1E());
    EXPECT_EQ(list.path(), music() + "/caf" + latin1E());
    click(*picker, names::okButton);
    deleteClosedWindows();

    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(savedSettings(),
              raw(music()) + "/caf\xE9\r\n" + raw(lists()) + "/mp3s.html\r\nAnn\r\n");
    clickCreateList();
    // The song lies in the Latin-1 folder alone, so this shows that the chosen path opens that
    // folder and not its UTF-8 twin.
    EXPECT_EQ(listedSongs(), QStringList({"song"}));
}

TEST_F(PickerNames, Latin1FolderInTheBoxOpensThePicker) {
    // The settings are written before the window opens, so here the raw byte comes in from the
    // file and not from a click in a list.
    writeFile(settingsFile(),
              raw(music()) + "/caf\xE9\r\n" + raw(lists()) + "/mp3s.html\r\nAnn\r\n");
    openWindow();
    QWidget* picker = clickBrowse(names::cmdFrom, names::dlgCreateFrom);
    ASSERT_NE(picker, nullptr);
    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(dir1(*picker).path(), music() + "/caf" + latin1E());
    // An opened folder shows its parents and itself, without its siblings. It holds a song but no
    // subfolder, so its own row is the last.
    EXPECT_EQ(rows(dir1(*picker)), QStringList({driveA(), "  Music", "    caf" + latin1E()}));
}

TEST_F(PickerNames, Latin1FileIsListedAndChosenWithItsBytes) {
    const QString file = lists() + "/r" + latin1E() + "sum" + latin1E() + ".html";
    writeFile(settingsFile(),
              raw(music()) + "\r\n" + raw(lists()) + "/r\xE9sum\xE9.html\r\nAnn\r\n");
    openWindow();
    QWidget* picker = clickBrowse(names::cmdTo, names::dlgSaveTo);
    ASSERT_NE(picker, nullptr);
    const FileList& files = findControl<FileList>(*picker, names::file1);
    EXPECT_EQ(items(files), QStringList({"apple.Html", "mp3s.html", "Other.HTML",
                                         "r" + latin1E() + "sum" + latin1E() + ".html"}));
    // Nothing has been clicked in the list yet: the name box is filled from the saved path alone.
    EXPECT_EQ(findControl<QLineEdit>(*picker, names::txtFileName).text(),
              "r" + latin1E() + "sum" + latin1E() + ".html");
    click(*picker, names::okButton);
    deleteClosedWindows();

    EXPECT_TRUE(messages().isEmpty());
    EXPECT_EQ(box(names::txtTo).text(), file);
    EXPECT_EQ(savedSettings(),
              raw(music()) + "\r\n" + raw(lists()) + "/r\xE9sum\xE9.html\r\nAnn\r\n");
}

TEST_F(PickerNames, FolderWithALineBreakIsListedButNotRemembered) {
    makeRawNamedFolder(music(), "Live\nat home");
    writeRawNamedFile(music(), "Live\nat home/encore.mp3");
    // Taken before the window opens, so that the end of the test can tell which lines the picker
    // changed.
    const QByteArray before = savedSettings();
    openWindow();
    QWidget* picker = clickBrowse(names::cmdFrom, names::dlgCreateFrom);
    ASSERT_NE(picker, nullptr);
    doubleClickRow(dir1(*picker), "Live\nat home");
    // A second value is changed along with the folder. It shows that a refused line does not hold
    // back the others: "Zoe" is saved while the folder line keeps its old value.
    box(names::txtName).setText("Zoe");
    click(*picker, names::okButton);
    deleteClosedWindows();

    const QString chosen = music() + "/Live\nat home";
    const QString notKept = "Could not remember Create List From in the settings\n" + chosen +
                            "\n\nThe value holds a line break, and the settings file holds one "
                            "value a line: it keeps the value it had before. The box keeps the "
                            "new value while Melorack runs.";
    EXPECT_EQ(box(names::txtFrom).text(), chosen);
    // An ASSERT, because the lines below index into the list of messages.
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].text, notKept);
    EXPECT_EQ(platform.messages.shown[0].icon, MessageBox::Icon::Warning);
    EXPECT_EQ(savedSettings(), raw(music()) + "\r\n" + raw(lists()) + "/mp3s.html\r\nZoe\r\n");
    EXPECT_EQ(before, raw(music()) + "\r\n" + raw(lists()) + "/mp3s.html\r\nAnn\r\n");

    // The run goes on with the folder all the same.
    clickCreateList();
    EXPECT_EQ(listedSongs(), QStringList({"encore"}));
    // The run tries to save the settings again, so the same warning comes a second time before the
    // closing message: one from the picker and two from the run.
    ASSERT_EQ(platform.messages.shown.size(), 3);
    EXPECT_EQ(platform.messages.shown[1].text, notKept);
    EXPECT_TRUE(platform.messages.shown[2].text.startsWith("MP3 list completed in "));
    EXPECT_EQ(savedSettings(), raw(music()) + "\r\n" + raw(lists()) + "/mp3s.html\r\nZoe\r\n");
}

}  // namespace
}  // namespace melorack::test
