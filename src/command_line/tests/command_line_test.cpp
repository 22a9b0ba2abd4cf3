// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>
#include <string>
#include <vector>

namespace melorack {

// Checks the way from raw argument bytes to the printed answer. A table of cases drives
// readCommandLine through one parameterized test that compares whole StartRequest values; separate
// tests cover the decoding of bytes, the answers that need no window and the help text. Small
// builders and shared constants supply the expected requests, and the answer tests use them again
// as input. Messages are spelled out in full, so a change of wording in the program has to be made
// here too. The PrintTo overloads only make failures readable and take no part in the comparison.
void PrintTo(const StartRequest& request, std::ostream* out) {
    // Quotes a given value and leaves none bare, so a failure shows whether --name was left out
    // (none) or given empty ("").
    const auto value = [](const std::optional<QString>& given) {
        return given ? '"' + given->toStdString() + '"' : std::string("none");
    };
    *out << "action " << static_cast<int>(request.action) << ", problem \""
         << request.problem.toStdString() << "\", from " << value(request.list.sourceFolder)
         << ", to " << value(request.list.listFile) << ", name " << value(request.list.ownerName)
         << ", artists " << request.list.artists << ", tags "
         << (request.list.tags ? (*request.list.tags ? "on" : "off") : "saved")
         << ", display given " << request.displayGiven;
}

namespace {

struct ArgumentsCase {
    // Becomes the last part of the test's name, so it must be unique in the table and made of
    // characters that googletest allows there, with no spaces or dashes.
    std::string name;
    QStringList arguments;  // after the program's name
    StartRequest expected;
};

// googletest finds this by argument-dependent lookup, so it has to stay in the namespace of
// ArgumentsCase. The name is enough here, as a failed comparison prints the two requests itself.
void PrintTo(const ArgumentsCase& tested, std::ostream* out) {
    *out << tested.name;
}

// The program has a function of the same name, but in an unnamed namespace of its own source file,
// so the tests need this one.
StartRequest usageError(const char* problem) {
    return {StartAction::UsageError, QString::fromUtf8(problem), {}};
}

// Leaves displayGiven at false, as the program does for a list: that flag is filled only for a
// start of the window.
StartRequest listing(ListRequest list) {
    return {StartAction::ListSongs, {}, std::move(list)};
}

class ReadCommandLine : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(ReadCommandLine, TellsWhatTheStartIsFor) {
    const ArgumentsCase& tested = GetParam();
    // The program's name goes in front because the parser skips the first argument; without it the
    // first option of each case would go untested. Comparing whole requests also catches a field
    // that should have stayed at its default.
    EXPECT_EQ(readCommandLine(QStringList{QStringLiteral("/usr/bin/melorack")} + tested.arguments),
              tested.expected);
}

const StartRequest window{StartAction::OpenWindow, {}, {}};
// The last value is displayGiven, expected wherever -platform or -display is among the arguments.
// Other Qt options, such as -style, lead to the plain window above.
const StartRequest windowOnADisplayGiven{StartAction::OpenWindow, {}, {}, true};
const StartRequest help{StartAction::PrintHelp, {}, {}};
const StartRequest version{StartAction::PrintVersion, {}, {}};

// Several cases pin down an order of checks or a parser rule. UnknownBesideHelp shows that a parse
// error beats --help, and ExtraArgumentBesideVersion that a stray argument beats --version. In
// ListValueLikeAnOption, --name takes the next argument whatever it looks like, so the name is
// "--artists" and no artist page is asked for. ListValuesJoined tells an empty name from one left
// out. The lambda at the end names each test after its case, which gives names ending in
// TellsWhatTheStartIsFor/ShortHelp.
INSTANTIATE_TEST_SUITE_P(
    Arguments, ReadCommandLine,
    testing::Values(
        ArgumentsCase{"NoArguments", {}, window}, ArgumentsCase{"LongHelp", {"--help"}, help},
        ArgumentsCase{"ShortHelp", {"-h"}, help},
        ArgumentsCase{"LongVersion", {"--version"}, version},
        ArgumentsCase{"ShortVersion", {"-v"}, version},
        ArgumentsCase{"HelpWinsOverVersion", {"--version", "--help"}, help},
        // Qt's own options, in the spellings QApplication reads.
        ArgumentsCase{"QtStyle", {"-style", "fusion"}, window},
        ArgumentsCase{"QtStyleJoined", {"-style=fusion"}, window},
        ArgumentsCase{"QtStyleDoubleDash", {"--style", "fusion"}, window},
        ArgumentsCase{"QtPlatform", {"-platform", "offscreen"}, windowOnADisplayGiven},
        ArgumentsCase{"QtReverse", {"-reverse"}, window},
        ArgumentsCase{"QtTitleWithSpaces", {"-qwindowtitle", "My songs"}, window},
        ArgumentsCase{
            "QtDisplay", {"-display", ":1", "-geometry", "800x600"}, windowOnADisplayGiven},
        ArgumentsCase{"QtOptionsTogether",
                      {"-platform", "offscreen", "-stylesheet=a.qss", "-widgetcount"},
                      windowOnADisplayGiven},
        ArgumentsCase{"QtOptionThenHelp", {"-style", "fusion", "--help"}, help},
        // Usage errors.
        ArgumentsCase{"UnknownLongOption", {"--bogus"}, usageError("Unknown option 'bogus'.")},
        ArgumentsCase{"UnknownShortOption", {"-x"}, usageError("Unknown option 'x'.")},
        ArgumentsCase{
            "UnknownBesideHelp", {"--help", "--bogus"}, usageError("Unknown option 'bogus'.")},
        ArgumentsCase{"ExtraArgument", {"Music"}, usageError("Unexpected argument 'Music'.")},
        ArgumentsCase{"ExtraArgumentAfterQtOption",
                      {"-reverse", "Music"},
                      usageError("Unexpected argument 'Music'.")},
        ArgumentsCase{"ExtraArgumentBesideVersion",
                      {"--version", "Music"},
                      usageError("Unexpected argument 'Music'.")},
        ArgumentsCase{
            "OptionAfterDoubleDash", {"--", "--help"}, usageError("Unexpected argument '--help'.")},
        ArgumentsCase{"LoneDash", {"-"}, usageError("Unexpected argument '-'.")},
        ArgumentsCase{
            "QtOptionWithoutValue", {"-style"}, usageError("Missing value after '-style'.")},
        ArgumentsCase{
            "ValueForHelp", {"--help=all"}, usageError("Unexpected value after '--help'.")},
        // The list mode: each value given or left out, the artist page.
        ArgumentsCase{"ListAlone", {"--list"}, listing({})},
        ArgumentsCase{"ListEveryValue",
                      {"--list", "--from", "/home/ann/Music", "--to", "/tmp/a b.html", "--name",
                       "Ann Lee", "--artists"},
                      listing({"/home/ann/Music", "/tmp/a b.html", "Ann Lee", true, {}, {}})},
        ArgumentsCase{"ListValuesJoined",
                      {"--from=Music", "--list", "--name="},
                      listing({"Music", std::nullopt, "", false, {}, {}})},
        ArgumentsCase{"ListLastValueCounts",
                      {"--list", "--to", "a.html", "--to", "b.html"},
                      listing({std::nullopt, "b.html", std::nullopt, false, {}, {}})},
        ArgumentsCase{"ListValueLikeAnOption",
                      {"--list", "--name", "--artists"},
                      listing({std::nullopt, std::nullopt, "--artists", false, {}, {}})},
        ArgumentsCase{"ListArtistsAlone",
                      {"--artists", "--list"},
                      listing({std::nullopt, std::nullopt, std::nullopt, true, {}, {}})},
        ArgumentsCase{"ListPlaylistAndTable",
                      {"--list", "--playlist", "a b.m3u8", "--csv=-"},
                      listing({std::nullopt, std::nullopt, std::nullopt, false, "a b.m3u8", "-"})},
        ArgumentsCase{"ListPageOnStandardOutput",
                      {"--list", "--to", "-", "--csv", "t.csv"},
                      listing({std::nullopt, "-", std::nullopt, false, {}, "t.csv"})},
        ArgumentsCase{"TwoOnStandardOutput",
                      {"--list", "--to", "-", "--playlist", "-"},
                      usageError("Only one of --to, --playlist and --csv may be '-'.")},
        ArgumentsCase{"TableAndPlaylistOnStandardOutput",
                      {"--list", "--csv", "-", "--playlist", "-"},
                      usageError("Only one of --to, --playlist and --csv may be '-'.")},
        ArgumentsCase{"ArtistsWithPageOnStandardOutput",
                      {"--list", "--artists", "--to", "-"},
                      usageError("The option '--artists' needs a page with a name: the artist "
                                 "page lies beside it, not on standard output.")},
        ArgumentsCase{"PlaylistWithoutList",
                      {"--playlist", "a.m3u8"},
                      usageError("The option '--playlist' needs --list.")},
        ArgumentsCase{
            "CsvWithoutList", {"--csv", "-"}, usageError("The option '--csv' needs --list.")},
        ArgumentsCase{"ListWithTags",
                      {"--list", "--tags"},
                      listing({std::nullopt, std::nullopt, std::nullopt, false, {}, {}, true})},
        ArgumentsCase{"ListWithoutTags",
                      {"--no-tags", "--list", "--artists"},
                      listing({std::nullopt, std::nullopt, std::nullopt, true, {}, {}, false})},
        ArgumentsCase{
            "ListTagsWithTable",
            {"--list", "--csv", "t.csv", "--tags"},
            listing({std::nullopt, std::nullopt, std::nullopt, false, {}, "t.csv", true})},
        ArgumentsCase{
            "TagsWithoutList", {"--tags"}, usageError("The option '--tags' needs --list.")},
        ArgumentsCase{
            "NoTagsWithoutList", {"--no-tags"}, usageError("The option '--no-tags' needs --list.")},
        ArgumentsCase{"TagsAndNoTags",
                      {"--list", "--tags", "--no-tags"},
                      usageError("The options '--tags' and '--no-tags' exclude each other.")},
        ArgumentsCase{"HelpWinsOverList", {"--list", "--help"}, help},
        ArgumentsCase{"FromWithoutList",
                      {"--from", "Music"},
                      usageError("The option '--from' needs --list.")},
        ArgumentsCase{
            "ToWithoutList", {"--to", "a.html"}, usageError("The option '--to' needs --list.")},
        ArgumentsCase{
            "NameWithoutList", {"--name", "Ann"}, usageError("The option '--name' needs --list.")},
        ArgumentsCase{"ArtistsWithoutList",
                      {"--artists"},
                      usageError("The option '--artists' needs --list.")},
        ArgumentsCase{"ListWithoutFromValue",
                      {"--list", "--from"},
                      usageError("Missing value after '--from'.")},
        ArgumentsCase{"ListWithExtraArgument",
                      {"--list", "Music"},
                      usageError("Unexpected argument 'Music'.")},
        ArgumentsCase{
            "ListWithUnknownOption", {"--list", "--all"}, usageError("Unknown option 'all'.")},
        ArgumentsCase{
            "ListWithQtOption",
            {"--list", "-platform", "offscreen"},
            usageError("The option '-platform' is for the window, which --list does not open.")},
        ArgumentsCase{
            "ListWithQtFlag",
            {"-reverse", "--list"},
            usageError("The option '-reverse' is for the window, which --list does not open.")}),
    [](const testing::TestParamInfo<ArgumentsCase>& tested) { return tested.param.name; });

TEST(CommandLineArguments, DecodesEachArgumentAsUtf8) {
    // The bytes C3 BC are ü in UTF-8. The escape ends before the s, which is no hexadecimal digit;
    // a letter from a to f there would be read as part of it.
    const char* argv[] = {"melorack", "-style", "M\xc3\xbcsik"};
    EXPECT_EQ(commandLineArguments(3, argv),
              (QStringList{"melorack", "-style", QStringLiteral("M\u00fcsik")}));
}

// A folder named in Latin-1 reaches the list with its own bytes.
TEST(CommandLineArguments, KeepsBytesThatAreNotUtf8) {
    // The byte F6 is ö in Latin-1 and cannot stand before an r in UTF-8, so a plain UTF-8 decoder
    // would replace it and lose the folder's real name.
    const char* argv[] = {"melorack", "--list", "--from", "/m/Bj\xf6rk"};
    const StartRequest request = readCommandLine(commandLineArguments(4, argv));
    // Both checks stop the test on failure, as a usage error would carry no folder and reading the
    // empty optional below would be undefined.
    ASSERT_EQ(request.action, StartAction::ListSongs);
    ASSERT_TRUE(request.list.sourceFolder.has_value());
    // The expected character is 0xDC00 + 0xF6 = 0xDCF6, a lone low surrogate. Valid UTF-8 never
    // decodes to one, so the byte stays apart from real text and can be recovered.
    EXPECT_EQ(*request.list.sourceFolder,
              QStringLiteral("/m/Bj") + QChar(0xDCF6) + QStringLiteral("rk"));
}

// No answer means that the start goes on to open the window.
TEST(AnswerWithoutWindow, OpensTheWindowForNoOptionOfItsOwn) {
    EXPECT_FALSE(answerWithoutWindow(window).has_value());
}

TEST(AnswerWithoutWindow, PrintsTheHelpOnStandardOutput) {
    const auto answer = answerWithoutWindow(help);
    // Stops here if there is no answer, since the lines below read through the optional.
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->stream, StartAnswer::Stream::StandardOutput);
    EXPECT_EQ(answer->exitStatus, 0);
    // Compares with helpText itself, so this test covers only where the help goes and with what
    // status; its contents are checked under HelpText.
    EXPECT_EQ(answer->text, helpText());
}

TEST(AnswerWithoutWindow, PrintsTheVersionOnStandardOutput) {
    const auto answer = answerWithoutWindow(version);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->stream, StartAnswer::Stream::StandardOutput);
    EXPECT_EQ(answer->exitStatus, 0);
    // The macro has to be a string literal, as it is joined with its neighbours at compile time.
    // The line break at the end is part of the expected text.
    EXPECT_EQ(answer->text, QStringLiteral("melorack " MELORACK_PROJECT_VERSION "\n"));
}

TEST(AnswerWithoutWindow, PrintsAUsageErrorOnStandardErrorWithStatusTwo) {
    // The request is built by hand, so this test does not depend on how the parser words its
    // errors.
    const auto answer = answerWithoutWindow(usageError("Unknown option 'bogus'."));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->stream, StartAnswer::Stream::StandardError);
    // A literal 2 rather than usageErrorStatus: the status is documented in the help, and changing
    // the constant alone should fail here.
    EXPECT_EQ(answer->exitStatus, 2);
    // Fixes the whole text, with the problem first, then the three usage lines and the hint. It
    // would show a line break lost or doubled where usageErrorText joins these parts.
    EXPECT_EQ(answer->text,
              QStringLiteral(
                  "melorack: Unknown option 'bogus'.\n"
                  "Usage: melorack [options]\n"
                  "       melorack --list [--from FOLDER] [--to FILE] "
                  "[--name NAME] [--artists]\n"
                  "                       [--tags | --no-tags] [--playlist FILE] [--csv FILE]\n"
                  "Try 'melorack --help' for more information.\n"));
}

// Gives the same empty result as a start of the window, so a caller has to look at the request's
// action to tell the two apart.
TEST(AnswerWithoutWindow, LeavesTheListToTheListMode) {
    EXPECT_FALSE(answerWithoutWindow(listing({})).has_value());
}

TEST(HelpText, NamesTheProgramAndItsOptionsButNotQtsHiddenOnes) {
    const QString text = helpText();
    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.constFirst(), QStringLiteral("Usage: melorack [options]"));
    // This is the placeholder that Qt's parser prints when no application object exists to name
    // the program. Its absence shows that helpText replaced the parser's first line.
    EXPECT_FALSE(text.contains(QStringLiteral("<executable_name>")));
    EXPECT_TRUE(text.contains(QStringLiteral("-h, --help")));
    EXPECT_TRUE(text.contains(QStringLiteral("-v, --version")));
    EXPECT_TRUE(text.contains(QStringLiteral("-style NAME")));
    // value gives an empty string for a line that is not there, so a help text cut short fails the
    // comparison instead of ending the test program.
    EXPECT_EQ(lines.value(1), QStringLiteral("       melorack --list [--from FOLDER] [--to FILE] "
                                             "[--name NAME] [--artists]"));
    EXPECT_EQ(lines.value(2),
              QStringLiteral(
                  "                       [--tags | --no-tags] [--playlist FILE] [--csv FILE]"));
    // Angle brackets around the value are the parser's own style, while the usage lines write
    // --from FOLDER. Looking for --from <FOLDER> therefore proves that the option is described in
    // the generated list and not just named at the top. The other phrases come from the
    // descriptions and the text added after them, and a failure prints the one that is missing.
    for (const char* option :
         {"--list", "--from <FOLDER>", "--to <FILE>", "--name <NAME>", "--artists", "--tags",
          "--no-tags", "--playlist <FILE>", "--csv <FILE>", ".m3u8", "standard output", "formula",
          "context menu", "Exit status", "128 + N"}) {
        EXPECT_TRUE(text.contains(QLatin1String(option))) << option;
    }
    // Searched with two dashes, as the parser would list it. The help does mention -platform NAME
    // with one dash in its closing text, and that is allowed.
    EXPECT_FALSE(text.contains(QStringLiteral("--platform")));
    EXPECT_FALSE(text.contains(QStringLiteral("--help-all")));
    // The line break at the end keeps the shell's prompt off the last line of the help. It also
    // makes the last element of lines an empty string, which the width check below accepts.
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    // At 79 characters a line fits a terminal of 80 columns. The description and the closing text
    // are broken by hand in the source, so an edit there can easily exceed the limit; the failure
    // prints the line that does.
    for (const QString& line : lines) {
        EXPECT_LE(line.size(), 79) << line.toStdString();
    }
}

}  // namespace
}  // namespace melorack
