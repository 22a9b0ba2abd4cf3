// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window_test.h"

#include "file_faults.h"

#include <QDir>
#include <QScopeGuard>

#include <optional>

namespace melorack::test {
namespace {

// Pins down what opening the window does with the settings: which values reach the three boxes,
// which bytes are written back and which messages appear. Each test puts the settings file or the
// environment in place before openWindow(), because the start itself loads the settings and saves
// them again, with no click needed. The boxes are then compared with the values and the file with
// exact bytes, so a change to either reading or writing shows up here.
class MainWindowStart : public MainWindowTest {
protected:
    // What the three settings boxes show: the folder, the report, the name.
    QStringList settingsBoxes() const {
        return {box(names::txtFrom).text(), box(names::txtTo).text(), box(names::txtName).text()};
    }
};

TEST_F(MainWindowStart, NewInstallationShowsAndWritesTheDefaults) {
    QFile::remove(settingsFile());
    MainWindow& w = openWindow();
    EXPECT_EQ(w.objectName(), names::frmMelorack);
    EXPECT_EQ(w.windowTitle(), "Melorack");
    EXPECT_FALSE(w.windowIcon().isNull());
    EXPECT_EQ(box(names::txtTo).text(), QDir::homePath() + "/mp3s.html");
    EXPECT_EQ(box(names::txtName).text(), "Luser");
    // The folder line is taken from the box, so only the page and the name are held to fixed
    // defaults here.
    EXPECT_EQ(readFile(settingsFile()),
              (box(names::txtFrom).text() + "\r\n" + QDir::homePath() + "/mp3s.html\r\nLuser\r\n")
                  .toUtf8());
    EXPECT_TRUE(listedSongs().isEmpty());
    EXPECT_EQ(box(names::txtCount).text(), "");
    EXPECT_FALSE(box(names::txtCount).isEnabled());
    EXPECT_TRUE(box(names::txtCount).isReadOnly());
    EXPECT_FALSE(button(names::cmdArtList).isEnabled());
    EXPECT_EQ(button(names::cmdList).text(), "Create Mp3 List");
    EXPECT_TRUE(platform.messages.shown.isEmpty());
}

TEST_F(MainWindowStart, LoadsTheSettingsAndFocusesCreateList) {
    // Commas, quotes and leading zeros must survive: a line is taken as plain text, not as a
    // quoted field or a number. The bare LF endings come back as CRLF.
    writeFile(settingsFile(), "/somewhere, \"x\"\n/r.html\n007\n");
    openWindow();
    EXPECT_EQ(settingsBoxes(), QStringList({"/somewhere, \"x\"", "/r.html", "007"}));
    EXPECT_EQ(readFile(settingsFile()), "/somewhere, \"x\"\r\n/r.html\r\n007\r\n");
    // focusWidget() tells which child has the focus within the window even when the window is not
    // the active one.
    EXPECT_EQ(window->focusWidget(), &button(names::cmdList));
}

TEST_F(MainWindowStart, ShortSettingsFileStartsWithDefaultsForTheRest) {
    writeFile(settingsFile(), "/music\r\n");
    openWindow();
    EXPECT_EQ(settingsBoxes(), QStringList({"/music", QDir::homePath() + "/mp3s.html", "Luser"}));
}

TEST_F(MainWindowStart, SettingsLinesMayEndInACrAlone) {
    // The CRLF in the middle must count as one ending. Split in two, it would give an empty third
    // line, and the name would be lost instead of being "Ann".
    writeFile(settingsFile(), "/music\r/out/r.html\r\nAnn\r");
    openWindow();
    EXPECT_EQ(settingsBoxes(), QStringList({"/music", "/out/r.html", "Ann"}));
    EXPECT_EQ(readFile(settingsFile()), "/music\r\n/out/r.html\r\nAnn\r\n");
}

TEST_F(MainWindowStart, LongValuesAreKeptWhole) {
    // Each of these letters takes two bytes in UTF-8, so the folder line is 200,001 bytes long.
    // The one-byte slash puts every letter at an odd offset, so a read in even-sized blocks would
    // cut one in half.
    const QString folder = '/' + QString(100'000, QChar(u'\u00e9'));
    const QString name(100'000, QLatin1Char('n'));
    const QByteArray settings = (folder + "\r\n/r.html\r\n" + name + "\r\n").toUtf8();
    writeFile(settingsFile(), settings);
    openWindow();
    EXPECT_EQ(box(names::txtFrom).text(), folder);
    EXPECT_EQ(box(names::txtName).text(), name);
    EXPECT_EQ(readFile(settingsFile()), settings);
}

TEST_F(MainWindowStart, UnwritableSettingsFileIsReported) {
    // This folder does not exist, so the save at the start fails and its message has to name the
    // full path.
    qputenv("USERPROFILE", QFile::encodeName(folders.path("missing")));
    openWindow();
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].title, "melorack");
    EXPECT_TRUE(platform.messages.shown[0].text.contains(folders.path("missing/mp3dir.dat")));
}

// A settings file an editor began with a byte order mark shows the folder
// without it, and is written back without it.
TEST_F(MainWindowStart, SkipsAByteOrderMarkAtTheStartOfTheSettings) {
    writeFile(settingsFile(), "\xEF\xBB\xBF" + QFile::encodeName(music()) + "\r\n" +
                                  QFile::encodeName(report()) + "\r\nAnn\r\n");
    openWindow();
    EXPECT_EQ(settingsBoxes(), QStringList({music(), report(), "Ann"}));
    EXPECT_TRUE(platform.messages.shown.isEmpty());
    EXPECT_EQ(readFile(settingsFile()), settingsBytes(music(), report(), "Ann"));
}

// A profile folder that cannot be made (its configuration folder on a
// read-only disk) is named with the reason, at the start and by a run, which
// writes nothing.
TEST_F(MainWindowStart, ProfileFolderThatCannotBeMadeIsNamedWithTheReason) {
    const QString config = folders.path("config");
    // A read-only mount refuses root as well, which permission bits would not.
    const SmallTmpfs disk(config, "size=1m", true);
    if (!disk.isMounted()) {
        GTEST_SKIP() << tmpfsSkipMessage;
    }
    makeSongs({"a.mp3"});
    // Makes the page's folder and leaves a marker in it; the marker being the sole entry at the
    // end proves the run left nothing there.
    writeFile(report() + ".keep");
    // qgetenv() gives an empty value for both an unset and an empty variable, so the optional
    // keeps the two apart for the restore.
    const std::optional<QByteArray> configBefore = qEnvironmentVariableIsSet("XDG_CONFIG_HOME")
                                                       ? std::optional(qgetenv("XDG_CONFIG_HOME"))
                                                       : std::nullopt;
    // The environment belongs to the whole process. The guard also puts it back when an ASSERT
    // returns early.
    const auto restore = qScopeGuard([&] {
        if (configBefore) {
            qputenv("XDG_CONFIG_HOME", *configBefore);
        } else {
            qunsetenv("XDG_CONFIG_HOME");
        }
    });
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(config));
    // With this variable gone, the profile folder becomes "melorack" below XDG_CONFIG_HOME.
    qunsetenv("USERPROFILE");
    const QString folderFailure =
        "Could not make the profile folder for the settings and the listing\n" + config +
        "/melorack\n\nRead-only file system";
    // The save failure carries the whole folder failure as its reason, so the two texts are
    // nested.
    const QString settingsFailure =
        "Could not save the settings\n" + config + "/melorack/mp3dir.dat\n\n" + folderFailure;

    openWindow();
    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_EQ(platform.messages.shown[0].text, settingsFailure);
    // A real folder and page leave the profile folder as the run's one obstacle.
    box(names::txtFrom).setText(music());
    box(names::txtTo).setText(report());
    clickCreateList();

    // Messages add up: one from the start, then two from the run, which tries the save first and
    // then fails on the folder.
    ASSERT_EQ(platform.messages.shown.size(), 3);
    EXPECT_EQ(platform.messages.shown[1].text, settingsFailure);
    EXPECT_EQ(platform.messages.shown[2].text, folderFailure);
    EXPECT_EQ(entriesOf(folders.path("out")), QStringList{"mp3s.html.keep"});
    EXPECT_TRUE(listedSongs().isEmpty());
}

TEST_F(MainWindowStart, TabOrderFollowsTheDesign) {
    openWindow();
    box(names::txtCount).setEnabled(true);
    button(names::cmdArtList).setEnabled(true);
    QStringList order;
    QWidget* current = &button(names::cmdList);
    for (int i = 0; i < 9; ++i) {
        order << current->objectName();
        current = current->nextInFocusChain();
        // The focus chain is a ring through all the window's widgets, so those that take no focus
        // are stepped over.
        while (current->focusPolicy() == Qt::NoFocus) {
            current = current->nextInFocusChain();
        }
    }
    EXPECT_EQ(order, QStringList({names::cmdList, names::lstList, names::txtCount, names::txtFrom,
                                  names::txtTo, names::cmdFrom, names::cmdTo, names::txtName,
                                  names::cmdArtList}));
}

}  // namespace
}  // namespace melorack::test
