// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The settings file's bytes, files that cannot be read, values that hold a
// line break, and the profile folder without a home folder in $HOME.
#include "path_bytes.h"
#include "profile_folder.h"
#include "settings.h"

#include "case_name.h"
#include "file_faults.h"
#include "print_text.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <functional>
#include <ostream>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack {
namespace {

using test::nodeAt;
using test::readFile;
using test::TestFolders;
using test::writeFile;

// Copies the UTF-16 units as they are, up to the terminating zero. The expected values hold lone
// surrogates such as 0xDCE9, which are not valid text and would be lost in a conversion from
// UTF-8.
QString units(const char16_t* text) {
    return QStringView(text).toString();
}

// The three values stand in the order of the file's lines: source folder, list file, owner name.
struct BytesCase : test::NamedCase {
    QByteArray file;
    Settings values;
};

class SettingsBytes : public testing::TestWithParam<BytesCase> {};

// Loading and saving must be exact inverses, even for bytes that are not UTF-8, since a path that
// came back changed would name another file.
TEST_P(SettingsBytes, AreReadAsTextAndWrittenBackByteForByte) {
    TestFolders folders;
    writeFile(settingsPath(), GetParam().file);

    const LoadedSettings loaded = loadSettings(settingsPath());
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.settings, GetParam().values);
    // The loaded values are saved over the file they came from, so the next check compares the
    // result with the original bytes.
    EXPECT_EQ(saveSettings(settingsPath(), loaded.settings).error, "");
    EXPECT_EQ(readFile(settingsPath()), GetParam().file);
}

// A byte that is not part of valid UTF-8 becomes the unit 0xDC00 plus the byte, so E9 is read as
// 0xDCE9 and written back as E9. ED B3 A9 would decode to 0xDCE9 itself, which UTF-8 forbids; its
// bytes are kept as three units, or saving would shrink them to a single E9. A sequence cut short,
// such as E2 82 before the line end, is kept byte by byte and must not swallow the "\r".
INSTANTIATE_TEST_SUITE_P(
    Files, SettingsBytes,
    testing::Values(BytesCase{"Latin1Folder",
                              "/tmp/caf\xE9\r\n/out/mp3s.html\r\nAnn\r\n",
                              {units(u"/tmp/caf\xDCE9"), "/out/mp3s.html", "Ann"}},
                    BytesCase{
                        "Latin1InEveryLine",
                        "/B\xE4nde\r\n/out/\xFC.html\r\nZo\xEB\r\n",
                        {units(u"/B\xDCE4nde"), units(u"/out/\xDCFC.html"), units(u"Zo\xDCEB")}},
                    BytesCase{"Utf8BesideLatin1",
                              "/m\xC3\xBAsic/caf\xE9\r\n/r.html\r\n\xE2\x82\xAC\r\n",
                              {units(u"/m\xFAsic/caf\xDCE9"), "/r.html", units(u"\x20AC")}},
                    BytesCase{"EncodedSurrogate",
                              "/\xED\xB3\xA9\r\n/r.html\r\nx\r\n",
                              {units(u"/\xDCED\xDCB3\xDCA9"), "/r.html", "x"}},
                    BytesCase{"CutSequenceAtTheLineEnd",
                              "/a\xE2\x82\r\n/r.html\r\n\xF0\x9F\x98\r\n",
                              {units(u"/a\xDCE2\xDC82"), "/r.html", units(u"\xDCF0\xDC9F\xDC98")}}),
    test::caseName<BytesCase>);

struct MarkCase : test::NamedCase {
    QByteArray file;
    Settings values;
};

// Left in place, the mark would become the first character of the folder, and "/music" would no
// longer be an absolute path.
class ByteOrderMark : public testing::TestWithParam<MarkCase> {};

// Only a mark at the very start of the file is skipped.
TEST_P(ByteOrderMark, AtTheStartIsNoPartOfTheFolder) {
    TestFolders folders;
    writeFile(settingsPath(), GetParam().file);

    const LoadedSettings loaded = loadSettings(settingsPath());

    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.settings, GetParam().values);
}

// The mark is EF BB BF, which decodes to U+FEFF. Of two at the start only the first is dropped,
// and the second stays in the folder's name; one that opens the second line stays in the list
// file's path. The case with bare "\n" shows that lines need no "\r" to be read.
INSTANTIATE_TEST_SUITE_P(Files, ByteOrderMark,
                         testing::Values(MarkCase{"WithCrLf",
                                                  "\xEF\xBB\xBF/music\r\n/out/mp3s.html\r\nAnn\r\n",
                                                  {"/music", "/out/mp3s.html", "Ann"}},
                                         MarkCase{"WithLf",
                                                  "\xEF\xBB\xBF/music\n/r.html\nAnn\n",
                                                  {"/music", "/r.html", "Ann"}},
                                         MarkCase{
                                             "Twice",
                                             "\xEF\xBB\xBF\xEF\xBB\xBF/music\r\n/r.html\r\nAnn\r\n",
                                             {units(u"\xFEFF/music"), "/r.html", "Ann"}},
                                         MarkCase{"InTheSecondLine",
                                                  "/music\r\n\xEF\xBB\xBF/r.html\r\nAnn\r\n",
                                                  {"/music", units(u"\xFEFF/r.html"), "Ann"}}),
                         test::caseName<MarkCase>);

// A value that cannot be saved keeps the folder of the file, without the mark.
TEST(ByteOrderMarkAndAValueWithALineBreak, KeepsTheOldFolderWithoutTheMark) {
    TestFolders folders;
    writeFile(settingsPath(), "\xEF\xBB\xBF/old/music\r\n/old/mp3s.html\r\nOld\r\n");

    // "/a\nb" cannot be stored on one line, so the folder falls back to the file's "/old/music",
    // while the other two values are saved. The error stays empty because the save itself
    // succeeded.
    const SavedSettings saved = saveSettings(settingsPath(), {"/a\nb", "/new.html", "Ann"});

    EXPECT_EQ(saved.error, "");
    EXPECT_EQ(readFile(settingsPath()), "/old/music\r\n/new.html\r\nAnn\r\n");
}

// Plants a node at `path`; false when it may not be made here.
using Planting = std::function<bool(const QString& path)>;

// The planter makes the node that stands where the settings file should be, and the reason is the
// whole error text expected from both loading and saving.
struct UnreadableCase : test::NamedCase {
    Planting plant;
    const char* reason;
};

class UnreadableSettings : public testing::TestWithParam<UnreadableCase> {};

TEST_P(UnreadableSettings, GiveTheDefaultsAndTheReason) {
    TestFolders folders;
    // Making a device node usually needs root's rights, so a planter that cannot do its work skips
    // the case instead of failing it.
    if (!GetParam().plant(settingsPath())) {
        GTEST_SKIP() << test::deviceSkipMessage;
    }
    // The node is recorded before loading and compared after the save, so a change by either call
    // shows.
    const QString before = nodeAt(settingsPath());

    const LoadedSettings loaded = loadSettings(settingsPath());

    EXPECT_EQ(loaded.error, GetParam().reason);
    EXPECT_EQ(loaded.settings, defaultSettings());
    // Saving has to refuse with the same reason as loading, and the caller learns of it through
    // the error.
    EXPECT_EQ(saveSettings(settingsPath(), {"/a", "/b", "c"}).error, GetParam().reason)
        << "a node that is not a regular file is never replaced";
    EXPECT_EQ(nodeAt(settingsPath()), before);
}

// The nodes fail in different ways when treated as files. A plain open of a FIFO for reading, for
// instance, waits until a writer comes, so a loader that did not look at the kind of node first
// could hang here.
INSTANTIATE_TEST_SUITE_P(
    Nodes, UnreadableSettings,
    testing::Values(UnreadableCase{"Fifo",
                                   [](const QString& path) {
                                       // mkfifo returns 0 on success, which the comparison turns
                                       // into the planter's true.
                                       return mkfifo(QFile::encodeName(path).constData(), 0644) ==
                                              0;
                                   },
                                   "Not a regular file"},
                    UnreadableCase{"Socket",
                                   [](const QString& path) {
                                       test::makeSocket(path);
                                       return true;
                                   },
                                   "Not a regular file"},
                    UnreadableCase{"Folder", [](const QString& path) { return QDir().mkdir(path); },
                                   "Is a directory"},
                    UnreadableCase{"Device", test::makeNullDevice, "Not a regular file"}),
    test::caseName<UnreadableCase>);

// Root may read a file whatever its permission bits say, so the load has to run as another user to
// be refused.
TEST(UnreadableSettingsFile, WithoutReadPermissionGivesTheDefaultsAndTheReason) {
    TestFolders folders;
    writeFile(settingsPath(), "/tmp/caf\xE9\r\n/r.html\r\nAnn\r\n");
    // The other user must be able to pass through the test's root folder, so that the refusal
    // comes from the file and not from a folder above it.
    chmod(QFile::encodeName(folders.root()).constData(), 0755);
    // With no bits set even the file's owner is refused.
    chmod(QFile::encodeName(settingsPath()).constData(), 0000);
    const QString before = nodeAt(settingsPath());

    // The result comes back as one string: the error, a '|', then 1 if the settings equal the
    // defaults and 0 if not. It is empty as an optional when the process could not be run as
    // another user.
    const std::optional<QString> result = test::runAsOtherUser([] {
        const LoadedSettings loaded = loadSettings(settingsPath());
        return loaded.error + '|' + QString::number(loaded.settings == defaultSettings());
    });
    if (!result) {
        GTEST_SKIP() << "cannot run a process as a user other than root here";
    }
    EXPECT_EQ(*result, "Permission denied|1");
    EXPECT_EQ(nodeAt(settingsPath()), before);
}

// A first start has no settings file yet, so its absence gives the defaults with no error, unlike
// a file that exists but cannot be read.
TEST(MissingSettingsFile, IsNoFailure) {
    TestFolders folders;
    const LoadedSettings loaded = loadSettings(settingsPath());
    EXPECT_EQ(loaded.error, "");
    EXPECT_EQ(loaded.settings, defaultSettings());
}

struct LineBreakCase : test::NamedCase {
    Settings values;
    QList<SettingsField> notKept;
    QByteArray file;  // before: "/old/music", "/old/mp3s.html", "Old"
};

class ValueWithALineBreak : public testing::TestWithParam<LineBreakCase> {};

// The file holds one value per line, so a break inside a value would push the later ones down:
// "/music/a\nb" would make "b" the list file. Such a value is left out and named in notKept, and
// the rest are still saved.
TEST_P(ValueWithALineBreak, KeepsItsOldLineAndTheOthersAreSaved) {
    TestFolders folders;
    writeFile(settingsPath(), "/old/music\r\n/old/mp3s.html\r\nOld\r\n");

    const SavedSettings saved = saveSettings(settingsPath(), GetParam().values);

    EXPECT_EQ(saved.error, "");
    EXPECT_EQ(saved.notKept, GetParam().notKept);
    EXPECT_EQ(readFile(settingsPath()), GetParam().file);
}

// "\n", "\r" and "\r\n" each count as a break, also at a value's start or end, as in "\nBob" and
// "/m\n". With two bad values only the list file changes, and notKept names both fields in the
// order of their lines.
INSTANTIATE_TEST_SUITE_P(Values, ValueWithALineBreak,
                         testing::Values(LineBreakCase{"FolderWithLf",
                                                       {"/music/a\nb", "/new.html", "Ann"},
                                                       {SettingsField::SourceFolder},
                                                       "/old/music\r\n/new.html\r\nAnn\r\n"},
                                         LineBreakCase{"ReportWithCr",
                                                       {"/music", "/a\r.html", "Ann"},
                                                       {SettingsField::ListFile},
                                                       "/music\r\n/old/mp3s.html\r\nAnn\r\n"},
                                         LineBreakCase{"NameWithCrLf",
                                                       {"/music", "/new.html", "Ann\r\nBob"},
                                                       {SettingsField::OwnerName},
                                                       "/music\r\n/new.html\r\nOld\r\n"},
                                         LineBreakCase{"TwoValues",
                                                       {"/m\n", "/new.html", "\nBob"},
                                                       {SettingsField::SourceFolder,
                                                        SettingsField::OwnerName},
                                                       "/old/music\r\n/new.html\r\nOld\r\n"}),
                         test::caseName<LineBreakCase>);

// With no old line to fall back on, the default owner name is written in place of the refused
// value.
TEST(ValueWithALineBreakAndNoFileBefore, KeepsTheDefault) {
    TestFolders folders;
    const SavedSettings saved = saveSettings(settingsPath(), {"/m", "/r.html", "Ann\nBob"});
    EXPECT_EQ(saved.notKept, QList<SettingsField>({SettingsField::OwnerName}));
    EXPECT_EQ(readFile(settingsPath()), "/m\r\n/r.html\r\nLuser\r\n");
}

// An account without an entry gives an empty string. The entry lies in storage that a later
// getpwuid call may overwrite, so its folder is decoded into a string at once.
QString homeOfTheDatabase() {
    const passwd* entry = getpwuid(getuid());
    return entry != nullptr ? QFile::decodeName(entry->pw_dir) : QString();
}

// Without $HOME the home folder is the one the password database names.
TEST(NoHomeVariable, TheHomeFolderComesFromThePasswordDatabase) {
    TestFolders folders;
    // The old value is kept so that it can be put back for the tests that follow in this process.
    const QByteArray home = qgetenv("HOME");
    qunsetenv("HOME");
    // While HOME is missing, a lookup of the configuration folder is led into the test's own
    // folders, away from the user's real profile.
    qputenv("XDG_CONFIG_HOME", QFile::encodeName(folders.path("config")));
    const QString found = homeFolder();
    const Settings defaults = defaultSettings();
    // Both results are already taken, so the environment is put back before they are checked.
    qputenv("HOME", home);
    qunsetenv("XDG_CONFIG_HOME");

    EXPECT_EQ(found, homeOfTheDatabase());
    EXPECT_EQ(defaults.listFile, homeOfTheDatabase() + "/mp3s.html");
}

// As a user whose home folder cannot be made, the settings are still looked
// for there, not in a ".config" below the root folder.
TEST(NoHomeVariable, TheProfileFolderLiesInThePasswordDatabasesHome) {
    TestFolders folders;
    // The variables are removed inside the other process, so this one's environment needs no
    // restoring. XDG_CONFIG_HOME goes too, because it would name the configuration folder without
    // any home folder being asked for.
    const std::optional<QString> result = test::runAsOtherUser([] {
        qunsetenv("HOME");
        qunsetenv("USERPROFILE");
        qunsetenv("XDG_CONFIG_HOME");
        // Four answers are joined with '|' in a fixed order: home folder, settings path, default
        // list file and the error from saving.
        return homeOfTheDatabase() + '|' + settingsPath() + '|' + defaultSettings().listFile + '|' +
               saveSettings(settingsPath(), {"/m", "/r.html", "Ann"}).error;
    });
    if (!result) {
        GTEST_SKIP() << "cannot run a process as a user other than root here";
    }
    const QStringList parts = result->split('|');
    // The parts are taken by index below, so a wrong count ends the test here.
    ASSERT_EQ(parts.size(), 4) << result->toStdString();
    const QString home = parts[0];
    // An empty home would turn the expected path into "/.config/melorack/mp3dir.dat", the very
    // place this test rules out, and the comparison would then accept it.
    ASSERT_FALSE(home.isEmpty());
    EXPECT_EQ(parts[1], home + "/.config/melorack/mp3dir.dat");
    EXPECT_EQ(parts[2], home + "/mp3s.html");
    EXPECT_NE(parts[3], "");  // that home folder is not there
    // The failed save must not have made a folder below the root as a way out.
    EXPECT_FALSE(QFileInfo::exists("/.config/melorack"));
}

}  // namespace
}  // namespace melorack
