// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The values of a list run: those given, the saved ones for those left out,
// the window's defaults without a settings file, and a settings file that
// cannot be read. Nothing is ever written.
#include "list_values.h"

#include "case_name.h"
#include "file_faults.h"
#include "print_text.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <ostream>

namespace melorack {

void PrintTo(const Settings& values, std::ostream* out) {
    *out << '{' << values.sourceFolder.toStdString() << " | " << values.listFile.toStdString()
         << " | " << values.ownerName.toStdString() << '}';
}

namespace {

using test::nodeAt;
using test::readFile;
using test::TestFolders;
using test::writeFile;

// A settings file with CR LF, LF and a lone CR as its line ends, and a
// folder named in Latin-1.
const QByteArray savedBytes = "/m/Bj\xf6rk\r\n/out/saved.html\nSue\r";
const Settings saved{QStringLiteral("/m/Bj") + QChar(0xDCF6) + QStringLiteral("rk"),
                     QStringLiteral("/out/saved.html"), QStringLiteral("Sue")};

struct ValuesCase : test::NamedCase {
    ListRequest request;
    Settings expected;
};

class GivenAndSavedValues : public testing::TestWithParam<ValuesCase> {};

TEST_P(GivenAndSavedValues, MakeTheRunsValuesWithoutTouchingTheFile) {
    TestFolders folders;
    writeFile(folders.settingsFile(), savedBytes);
    const QString before = nodeAt(folders.settingsFile());

    const ResolvedList resolved = resolveListValues(GetParam().request, folders.settingsFile());
    ASSERT_TRUE(resolved.values.has_value()) << resolved.error.toStdString();
    EXPECT_EQ(resolved.values->boxes, GetParam().expected);
    EXPECT_EQ(resolved.values->artists, GetParam().request.artists);
    EXPECT_EQ(resolved.error, "");
    EXPECT_EQ(nodeAt(folders.settingsFile()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Requests, GivenAndSavedValues,
    testing::Values(
        ValuesCase{"NoneGiven", {}, saved},
        ValuesCase{"FolderGiven",
                   {QStringLiteral("/given"), std::nullopt, std::nullopt, false, {}, {}},
                   {QStringLiteral("/given"), saved.listFile, saved.ownerName}},
        ValuesCase{"PageGiven",
                   {std::nullopt, QStringLiteral("given.html"), std::nullopt, true, {}, {}},
                   {saved.sourceFolder, QStringLiteral("given.html"), saved.ownerName}},
        ValuesCase{"NameGiven",
                   {std::nullopt, std::nullopt, QStringLiteral("Ann Lee"), false, {}, {}},
                   {saved.sourceFolder, saved.listFile, QStringLiteral("Ann Lee")}},
        ValuesCase{"EmptyNameGiven",
                   {std::nullopt, std::nullopt, QString(), false, {}, {}},
                   {saved.sourceFolder, saved.listFile, QString()}},
        // As the Name box takes a paste: each line break inside a space,
        // none at the ends.
        ValuesCase{"NameGivenWithLineBreaks",
                   {std::nullopt,
                    std::nullopt,
                    QStringLiteral("\r\nAnn\nand\r\nBob\rLee\n"),
                    false,
                    {},
                    {}},
                   {saved.sourceFolder, saved.listFile, QStringLiteral("Ann and Bob Lee")}},
        ValuesCase{
            "AllGiven",
            {QStringLiteral("music"), QStringLiteral("a.html"), QStringLiteral("Bo"), true, {}, {}},
            {QStringLiteral("music"), QStringLiteral("a.html"), QStringLiteral("Bo")}}),
    test::caseName<ValuesCase>);

// Without a settings file, the values left out are those the window starts
// with; no file is made.
TEST(ListValues, WithoutASettingsFileAreTheWindowsDefaults) {
    TestFolders folders;
    const ResolvedList resolved = resolveListValues(
        {std::nullopt, std::nullopt, QStringLiteral("Ann"), false, {}, {}}, folders.settingsFile());
    ASSERT_TRUE(resolved.values.has_value());
    const Settings defaults = defaultSettings();
    EXPECT_EQ(resolved.values->boxes,
              (Settings{defaults.sourceFolder, defaults.listFile, QStringLiteral("Ann")}));
    EXPECT_FALSE(QFile::exists(folders.settingsFile()));
}

// A settings file that is there but cannot be read fails the list when a
// value is left out: a run over the defaults would list and write what the
// user never chose.
TEST(ListValues, FromASettingsFileThatCannotBeReadFail) {
    TestFolders folders;
    QDir().mkpath(folders.settingsFile());
    const QString before = nodeAt(folders.settingsFile());

    for (const ListRequest& request :
         {ListRequest{},
          ListRequest{
              QStringLiteral("/m"), QStringLiteral("a.html"), std::nullopt, false, {}, {}}}) {
        const ResolvedList resolved = resolveListValues(request, folders.settingsFile());
        EXPECT_FALSE(resolved.values.has_value());
        EXPECT_EQ(resolved.error,
                  QStringLiteral("Could not read the settings, which hold the values that "
                                 "--from, --to and --name leave out\n") +
                      folders.settingsFile() + QStringLiteral("\n\nIs a directory"));
    }
    EXPECT_EQ(nodeAt(folders.settingsFile()), before);
}

// With every value given the settings file is not read at all.
TEST(ListValues, AllGivenNeedNoSettingsFile) {
    TestFolders folders;
    QDir().mkpath(folders.settingsFile());
    const ResolvedList resolved = resolveListValues(
        {QStringLiteral("/m"), QStringLiteral("a.html"), QStringLiteral("Ann"), false, {}, {}},
        folders.settingsFile());
    ASSERT_TRUE(resolved.values.has_value()) << resolved.error.toStdString();
    EXPECT_EQ(resolved.values->boxes,
              (Settings{QStringLiteral("/m"), QStringLiteral("a.html"), QStringLiteral("Ann")}));
}

}  // namespace
}  // namespace melorack
