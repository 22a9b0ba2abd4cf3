/*
 * Checks how a start is decided from its arguments: commandLineArguments() decodes the raw bytes,
 * readCommandLine() sorts the arguments into a StartRequest, and answerWithoutWindow() turns that
 * into text, a stream and an exit status, or into nothing when the window is to open. The rules
 * for reading options sit in one table of cases, and no test opens a window.
 */
#include "command_line/command_line.h"

#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

#include <ostream>
#include <string>
#include <vector>

namespace melorack {

// GoogleTest finds PrintTo by argument-dependent lookup in the namespace of StartRequest, which
// passes over using directives, so it would be missed inside the unnamed namespace below.
void PrintTo(const StartRequest& request, std::ostream* out) {
    *out << "action " << static_cast<int>(request.action) << ", problem \""
         << request.problem.toStdString() << '"';
}

namespace {

struct ArgumentsCase {
    // Becomes part of the test's name, so GoogleTest wants it unique among the cases and without
    // spaces or punctuation.
    std::string name;
    QStringList arguments;  // after the program's name
    StartRequest expected;
};

void PrintTo(const ArgumentsCase& tested, std::ostream* out) {
    *out << tested.name;
}

StartRequest usageError(const char* problem) {
    return {StartAction::UsageError, QString::fromUtf8(problem)};
}

class ReadCommandLine : public testing::TestWithParam<ArgumentsCase> {};

TEST_P(ReadCommandLine, TellsWhatTheStartIsFor) {
    const ArgumentsCase& tested = GetParam();
    // The program's path goes first, as in argv; NoArguments shows that it is not taken for an
    // extra argument.
    EXPECT_EQ(readCommandLine(QStringList{QStringLiteral("/usr/bin/melorack")} + tested.arguments),
              tested.expected);
}

const StartRequest window{StartAction::OpenWindow, {}};
const StartRequest help{StartAction::PrintHelp, {}};
const StartRequest version{StartAction::PrintVersion, {}};

// An error wins over help and version, even when it comes after them, and help wins over version.
// A Qt option that takes a value uses up the next argument, so fusion after -style is no error,
// while -reverse takes none and leaves Music as an extra argument. After a bare -- even --help is
// a plain argument.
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
        ArgumentsCase{"QtPlatform", {"-platform", "offscreen"}, window},
        ArgumentsCase{"QtReverse", {"-reverse"}, window},
        ArgumentsCase{"QtTitleWithSpaces", {"-qwindowtitle", "My songs"}, window},
        ArgumentsCase{"QtDisplay", {"-display", ":1", "-geometry", "800x600"}, window},
        ArgumentsCase{"QtOptionsTogether",
                      {"-platform", "offscreen", "-stylesheet=a.qss", "-widgetcount"},
                      window},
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
            "ValueForHelp", {"--help=all"}, usageError("Unexpected value after '--help'.")}),
    [](const testing::TestParamInfo<ArgumentsCase>& tested) { return tested.param.name; });

TEST(CommandLineArguments, DecodesEachArgumentAsUtf8) {
    // The bytes C3 BC are one character in UTF-8, U+00FC. The escape \xbc ends by itself, as the s
    // after it is no hexadecimal digit.
    const char* argv[] = {"melorack", "-style", "M\xc3\xbcsik"};
    EXPECT_EQ(commandLineArguments(3, argv),
              (QStringList{"melorack", "-style", QStringLiteral("M\u00fcsik")}));
}

TEST(AnswerWithoutWindow, OpensTheWindowForNoOptionOfItsOwn) {
    EXPECT_FALSE(answerWithoutWindow(window).has_value());
}

TEST(AnswerWithoutWindow, PrintsTheHelpOnStandardOutput) {
    const auto answer = answerWithoutWindow(help);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->stream, StartAnswer::Stream::StandardOutput);
    EXPECT_EQ(answer->exitStatus, 0);
    EXPECT_EQ(answer->text, helpText());
}

TEST(AnswerWithoutWindow, PrintsTheVersionOnStandardOutput) {
    const auto answer = answerWithoutWindow(version);
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->stream, StartAnswer::Stream::StandardOutput);
    EXPECT_EQ(answer->exitStatus, 0);
    // The macro has to be a string literal, since the compiler joins it with its neighbours into
    // one.
    EXPECT_EQ(answer->text, QStringLiteral("melorack " MELORACK_PROJECT_VERSION "\n"));
}

TEST(AnswerWithoutWindow, PrintsAUsageErrorOnStandardErrorWithStatusTwo) {
    const auto answer = answerWithoutWindow(usageError("Unknown option 'bogus'."));
    ASSERT_TRUE(answer.has_value());
    EXPECT_EQ(answer->stream, StartAnswer::Stream::StandardError);
    // Status 2 tells a usage error from the 0 of help and version.
    EXPECT_EQ(answer->exitStatus, 2);
    EXPECT_EQ(answer->text, QStringLiteral("melorack: Unknown option 'bogus'.\n"
                                           "Usage: melorack [options]\n"
                                           "Try 'melorack --help' for more information.\n"));
}

TEST(HelpText, NamesTheProgramAndItsOptionsButNotQtsHiddenOnes) {
    const QString text = helpText();
    // The text ends with a newline, so the last entry is empty; it passes the width check below.
    const QStringList lines = text.split(QLatin1Char('\n'));
    EXPECT_EQ(lines.constFirst(), QStringLiteral("Usage: melorack [options]"));
    // QCommandLineParser writes this placeholder for the program's name when no application object
    // exists.
    EXPECT_FALSE(text.contains(QStringLiteral("<executable_name>")));
    EXPECT_TRUE(text.contains(QStringLiteral("-h, --help")));
    EXPECT_TRUE(text.contains(QStringLiteral("-v, --version")));
    EXPECT_TRUE(text.contains(QStringLiteral("-style NAME")));
    EXPECT_FALSE(text.contains(QStringLiteral("--platform")));
    EXPECT_FALSE(text.contains(QStringLiteral("--help-all")));
    EXPECT_TRUE(text.endsWith(QLatin1Char('\n')));
    for (const QString& line : lines) {
        // A line of 79 characters stays within a terminal 80 columns wide.
        EXPECT_LE(line.size(), 79) << line.toStdString();
    }
}

}  // namespace
}  // namespace melorack
