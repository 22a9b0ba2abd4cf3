// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings.h"

#include "test_folders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace melorack {
namespace {

using test::readFile;
using test::TestFolders;
using test::writeFile;

// Checks how the three settings values travel between a Settings object and the file mp3dir.dat:
// where that file lies, which bytes a save writes, and what a load gives for a complete, short or
// absent file. Each test builds its own TestFolders first, because settingsPath() follows the
// environment and the tests read and write at the path it returns.
TEST(Settings, LiveInTheProfileFolder) {
    TestFolders folders;
    EXPECT_EQ(settingsPath(), folders.profile() + "/mp3dir.dat");
}

TEST(Settings, FallBackToTheConfigFolderWithoutProfileVariable) {
    TestFolders folders;
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folders.path("config")));
    qunsetenv("USERPROFILE");
    EXPECT_EQ(settingsPath(), folders.path("config/melorack/mp3dir.dat"));
    // Nothing has been saved at this point, so looking up the path must be enough to make the
    // folder.
    EXPECT_TRUE(QDir(folders.path("config/melorack")).exists());
    // An environment variable outlasts the test, so it is removed before a later test in the same
    // process can see it. The checks above are EXPECTs, which do not return early, so this line is
    // reached even when they fail.
    qunsetenv("XDG_CONFIG_HOME");
}

TEST(Settings, RoundTripExactlyWithCrLfLines) {
    TestFolders folders;
    // The leading spaces, the comma and the quotes must come back unchanged, and "007" must stay
    // text. The empty owner still takes a line of its own, which is the last bare "\r\n" in the
    // file.
    const Settings written{"  /music, \"best\"", "007", ""};
    ASSERT_EQ(saveSettings(settingsPath(), written).error, "");
    EXPECT_EQ(readFile(settingsPath()), "  /music, \"best\"\r\n007\r\n\r\n");
    EXPECT_EQ(loadSettings(settingsPath()).settings, written);
}

TEST(Settings, ReadLfLinesAndNonAsciiText) {
    TestFolders folders;
    writeFile(settingsPath(), "/músic\n/out/ä.html\nZoë\n");
    EXPECT_EQ(loadSettings(settingsPath()).settings, (Settings{"/músic", "/out/ä.html", "Zoë"}));
}

TEST(Settings, MissingFileGivesDefaults) {
    TestFolders folders;
    const Settings settings = loadSettings(settingsPath()).settings;
    EXPECT_EQ(settings, defaultSettings());
    EXPECT_EQ(settings.listFile, QDir::homePath() + "/mp3s.html");
    EXPECT_EQ(settings.ownerName, "Luser");
}

TEST(Settings, ShortFileKeepsDefaultsForMissingLines) {
    TestFolders folders;
    writeFile(settingsPath(), "/music\r\n");
    const Settings settings = loadSettings(settingsPath()).settings;
    EXPECT_EQ(settings.sourceFolder, "/music");
    // The line end after "/music" must not count as an empty second line, which would replace the
    // default list file with an empty name.
    EXPECT_EQ(settings.listFile, defaultSettings().listFile);
    EXPECT_EQ(settings.ownerName, "Luser");
}

TEST(Settings, OtherLetterCaseOfTheNameIsAnotherFile) {
    TestFolders folders;
    // Holds three complete lines, so a lookup that ignored letter case would return "/elsewhere"
    // instead of the defaults. This needs a file system that tells the two names apart.
    writeFile(folders.profile() + "/MP3DIR.DAT", "/elsewhere\r\nx\r\ny\r\n");
    EXPECT_EQ(loadSettings(settingsPath()).settings, defaultSettings());
}

TEST(Settings, UnwritablePathReportsWhyAndKeepsTheOldFile) {
    TestFolders folders;
    ASSERT_EQ(saveSettings(settingsPath(), {"a", "b", "c"}).error, "");
    const QString missingFolder = folders.path("nowhere/mp3dir.dat");
    EXPECT_NE(saveSettings(missingFolder, {"x", "y", "z"}).error, "");
    EXPECT_EQ(readFile(settingsPath()), "a\r\nb\r\nc\r\n");
}

}  // namespace
}  // namespace melorack
