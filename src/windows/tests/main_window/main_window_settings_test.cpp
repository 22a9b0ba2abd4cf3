// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file through the window: names that are not UTF-8 keep their
// bytes from the file to the walk and back, and a settings file that cannot
// be read is named at start-up and left as it is.
#include "main_window_test.h"

#include "case_name.h"
#include "file_faults.h"
#include "print_text.h"
#include "settings.h"

#include <QDir>
#include <QFile>

#include <functional>
#include <ostream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack::test {
namespace {

// The music folder and the report's folder named in Latin-1, as an older
// system names them, beside a folder whose name is the same in UTF-8; the
// owner's name is Latin-1 too.
class Latin1Settings : public MainWindowTest {
protected:
    void SetUp() override {
        makeRawNamedFolder(folders.root(), "caf\xE9");
        writeRawNamedFile(folders.root(), "caf\xE9/Bj\xF6rk - a.mp3");
        writeRawNamedFile(folders.root(), "caf\xE9/song.mp3");
        makeRawNamedFolder(folders.root(), "caf\xC3\xA9");
        writeRawNamedFile(folders.root(), "caf\xC3\xA9/other.mp3");
        makeRawNamedFolder(folders.root(), "r\xE9ports");
        writeFile(settingsFile(), settingsOnDisk());
    }

    QByteArray root() const { return QFile::encodeName(folders.root()); }
    QByteArray settingsOnDisk() const {
        return root() + "/caf\xE9\r\n" + root() + "/r\xE9ports/mp3s.html\r\nZo\xEB\r\n";
    }
};

TEST_F(Latin1Settings, AreTheSameBytesAfterAStartAndAClose) {
    openWindow();
    EXPECT_EQ(box(names::txtFrom).text(), folders.root() + QStringView(u"/caf\xDCE9").toString());
    EXPECT_EQ(box(names::txtName).text(), QStringView(u"Zo\xDCEB").toString());
    window->close();
    window.reset();

    EXPECT_EQ(readFile(settingsFile()), settingsOnDisk());
    EXPECT_TRUE(platform.messages.shown.isEmpty());
}

TEST_F(Latin1Settings, ListTheFolderFromTheBoxIntoTheReport) {
    openWindow();
    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith("MP3 list completed in "))
        << platform.messages.shown[0].text.toStdString();
    // The list and the page show what is not UTF-8 as U+FFFD.
    EXPECT_EQ(listedSongs(), QStringList({QStringView(u"Bj\xFFFDrk - a").toString(), "song"}));
    EXPECT_EQ(readFile(folders.listingFile()),
              root() + "/caf\xE9/Bj\xF6rk - a.mp3\r\n" + root() + "/caf\xE9/song.mp3\r\n");
    const QByteArray page = readRawNamedFile(folders.root(), "r\xE9ports/mp3s.html");
    EXPECT_TRUE(page.contains("Zo\xEF\xBF\xBD's MP3 List<br>\r\n 2  total songs<br>"))
        << page.toStdString();
    EXPECT_TRUE(page.contains("Bj\xEF\xBF\xBDrk - a<br>\r\nsong<br>\r\n")) << page.toStdString();
    EXPECT_EQ(readFile(settingsFile()), settingsOnDisk());
}

// A folder named relative to the current one, whose first letters are not
// UTF-8, is compared with the listing's lines as the list shows both.
TEST_F(Latin1Settings, ListARelativeFolderThatStartsInLatin1) {
    makeRawNamedFolder(folders.work(), "\xE9t\xE9");
    writeRawNamedFile(folders.work(), "\xE9t\xE9/Bj\xF6rk - b.mp3");
    writeFile(settingsFile(), "\xE9t\xE9\r\n" + root() + "/r\xE9ports/mp3s.html\r\nZo\xEB\r\n");
    openWindow();
    clickCreateList();

    EXPECT_EQ(listedSongs(), QStringList({QStringView(u"Bj\xFFFDrk - b").toString()}));
    EXPECT_EQ(readFile(folders.listingFile()), "\xE9t\xE9/Bj\xF6rk - b.mp3\r\n");
}

// Puts a node that is not a regular file at `path`; false where it may not be
// made here.
using Planting = std::function<bool(const QString& path)>;

struct NodeCase : NamedCase {
    Planting plant;
    const char* reason;
};

bool fifo(const QString& path) {
    return mkfifo(QFile::encodeName(path).constData(), 0644) == 0;
}

bool socketNode(const QString& path) {
    makeSocket(path);
    return true;
}

bool folder(const QString& path) {
    return QDir().mkdir(path);
}

class UnreadableSettingsNode : public MainWindowTest,
                               public testing::WithParamInterface<NodeCase> {};

TEST_P(UnreadableSettingsNode, IsNamedAtStartAndNeverReplaced) {
    QFile::remove(settingsFile());
    if (!GetParam().plant(settingsFile())) {
        GTEST_SKIP() << deviceSkipMessage;
    }
    const QString before = nodeAt(settingsFile());
    const Settings defaults = defaultSettings();

    openWindow();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    const FakeMessageBox::Shown& atStart = platform.messages.shown[0];
    EXPECT_EQ(atStart.icon, MessageBox::Icon::Warning);
    EXPECT_EQ(atStart.text, "Could not read the settings, so the boxes show the defaults\n" +
                                settingsFile() + "\n\n" + GetParam().reason);
    EXPECT_EQ(box(names::txtFrom).text(), defaults.sourceFolder);
    EXPECT_EQ(box(names::txtTo).text(), defaults.listFile);
    EXPECT_EQ(box(names::txtName).text(), defaults.ownerName);
    EXPECT_EQ(nodeAt(settingsFile()), before);

    // A later save, here as the file picker closes, tries and says why not.
    QTest::mouseClick(&button(names::cmdTo), Qt::LeftButton);
    QWidget* picker = waitForPicker(names::dlgSaveTo);
    ASSERT_NE(picker, nullptr);
    QTest::mouseClick(&findControl<QPushButton>(*picker, names::cancelButton), Qt::LeftButton);
    deleteClosedWindows();

    ASSERT_EQ(platform.messages.shown.size(), 2);
    EXPECT_EQ(platform.messages.shown[1].text,
              "Could not save the settings\n" + settingsFile() + "\n\n" + GetParam().reason);
    EXPECT_EQ(nodeAt(settingsFile()), before);
}

INSTANTIATE_TEST_SUITE_P(Nodes, UnreadableSettingsNode,
                         testing::Values(NodeCase{"Fifo", fifo, "Not a regular file"},
                                         NodeCase{"Socket", socketNode, "Not a regular file"},
                                         NodeCase{"Folder", folder, "Is a directory"},
                                         NodeCase{"Device", makeNullDevice, "Not a regular file"}),
                         caseName<NodeCase>);

struct ModeCase : NamedCase {
    mode_t mode;
    bool laterSaveWrites;  // a file the user may write is written at a later save
};

// The settings file belongs to a user other than root, who may not read it.
class UnreadableSettingsFile : public MainWindowTest, public testing::WithParamInterface<ModeCase> {
protected:
    static void giveToOtherUser(const QString& path, mode_t mode) {
        const passwd* nobody = getpwnam("nobody");
        ASSERT_NE(nobody, nullptr);
        ASSERT_EQ(chown(QFile::encodeName(path).constData(), nobody->pw_uid, nobody->pw_gid), 0);
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0);
    }

    // What the window did, as that user: its boxes and messages at the start,
    // and the messages after the file picker closed.
    QString startAndSaveAsOtherUser() {
        QDir().mkpath(home());
        return runAsOtherUser([this] {
                   qputenv("HOME", QFile::encodeName(home()));
                   openWindow();
                   QStringList seen{box(names::txtFrom).text(), box(names::txtTo).text(),
                                    box(names::txtName).text()};
                   QTest::mouseClick(&button(names::cmdTo), Qt::LeftButton);
                   if (QWidget* picker = waitForPicker(names::dlgSaveTo)) {
                       picker->close();
                   }
                   deleteClosedWindows();
                   for (const FakeMessageBox::Shown& shown : platform.messages.shown) {
                       seen.append(shown.text);
                   }
                   return seen.join('|');
               })
            .value_or(QString());
    }

    QString home() const { return folders.path("home"); }
};

TEST_P(UnreadableSettingsFile, IsNamedAtStartAndLeftUntilALaterSave) {
    const QByteArray earlier = readFile(settingsFile());
    ASSERT_EQ(chmod(QFile::encodeName(folders.root()).constData(), 0755), 0);
    giveToOtherUser(folders.profile(), 0755);
    giveToOtherUser(settingsFile(), GetParam().mode);
    const QString before = nodeAt(settingsFile());

    const QString seen = startAndSaveAsOtherUser();
    if (seen.isEmpty()) {
        GTEST_SKIP() << "cannot run a process as a user other than root here";
    }

    const QString atStart = "Could not read the settings, so the boxes show the defaults\n" +
                            settingsFile() + "\n\nPermission denied";
    const QString defaults = home() + '|' + home() + "/mp3s.html|Luser";
    if (GetParam().laterSaveWrites) {
        EXPECT_EQ(seen, defaults + '|' + atStart);
        EXPECT_EQ(readFile(settingsFile()), settingsBytes(home(), home() + "/mp3s.html", "Luser"));
    } else {
        EXPECT_EQ(seen, defaults + '|' + atStart + "|Could not save the settings\n" +
                            settingsFile() + "\n\nPermission denied");
        EXPECT_EQ(nodeAt(settingsFile()), before);
        EXPECT_EQ(readFile(settingsFile()), earlier);
    }
}

INSTANTIATE_TEST_SUITE_P(Modes, UnreadableSettingsFile,
                         testing::Values(ModeCase{"NoAccess", 0000, false},
                                         ModeCase{"WriteOnly", 0200, true}),
                         caseName<ModeCase>);

}  // namespace
}  // namespace melorack::test
