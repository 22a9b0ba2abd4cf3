// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "command_line.h"

#include "path_bytes.h"
#include "program_version.h"
#include "qt_options.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace melorack {

namespace {

// Turns the arguments of a start into a StartRequest and, where no window is needed, into the
// text, stream and exit status that answer it. readCommandLine rejects what the parser cannot
// read, then stray arguments, then looks for help and version, and leaves the rest to listRequest,
// which checks that the options fit together. Each step returns at once, so their order decides
// what a mixed command line gets. The answer functions work on the finished request, and the help
// comes from the same ProgramOptions that does the parsing.
const QString usageLines = QStringLiteral(
    "Usage: melorack [options]\n"
    "       melorack --list [--from FOLDER] [--to FILE] [--name NAME] [--artists]\n"
    "                       [--tags | --no-tags] [--playlist FILE] [--csv FILE]");

// The program's own options with the parser that reads them, declared once
// for reading the arguments and for the help.
struct ProgramOptions {
    QCommandLineParser parser;
    // Declared by hand, since the parser's own addHelpOption would also offer --help-all. These
    // objects serve again as the keys when readCommandLine and listRequest ask what was set.
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the program's version and exit.")};
    QCommandLineOption list{
        QStringLiteral("list"),
        QStringLiteral("Make the song list page with no window, as Create Mp3 List does.")};
    QCommandLineOption from{QStringLiteral("from"),
                            QStringLiteral("With --list: the folder to list (Create List From)."),
                            QStringLiteral("FOLDER")};
    QCommandLineOption to{
        QStringLiteral("to"),
        QStringLiteral("With --list: the song list page to write (Save List To)."),
        QStringLiteral("FILE")};
    QCommandLineOption name{QStringLiteral("name"),
                            QStringLiteral("With --list: the name that titles the pages (Name)."),
                            QStringLiteral("NAME")};
    QCommandLineOption artists{
        QStringLiteral("artists"),
        QStringLiteral("With --list: write the artist page too, as closing Artist List does.")};
    QCommandLineOption playlist{
        QStringLiteral("playlist"),
        QStringLiteral("With --list: write an M3U playlist of the songs too (name it .m3u8)."),
        QStringLiteral("FILE")};
    QCommandLineOption csv{QStringLiteral("csv"),
                           QStringLiteral("With --list: write a CSV table of the songs too."),
                           QStringLiteral("FILE")};
    QCommandLineOption tags{
        QStringLiteral("tags"),
        QStringLiteral("With --list: name the songs by their tags, one row an artist.")};
    QCommandLineOption noTags{
        QStringLiteral("no-tags"),
        QStringLiteral("With --list: name the songs by their file names alone.")};

    ProgramOptions() {
        // Qt's own options are single words after a single dash: -style, -reverse.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Lists every MP3 file under a folder into an HTML page and summarises\n"
                           "the songs by artist. Without options it opens its main window."));
        // The help shows the options in this order, not in that of the members. A member missing
        // here would be neither accepted nor shown.
        parser.addOptions(
            {help, version, list, from, to, name, artists, tags, noTags, playlist, csv});
        acceptQtOptions(parser);
    }

    // Keeps an empty value apart from none: --name= gives an empty string, while leaving --name
    // out gives nullopt, which stands for the saved name. Of a repeated option the last value
    // counts.
    std::optional<QString> valueIfSet(const QCommandLineOption& option) const {
        return parser.isSet(option) ? std::optional(parser.value(option)) : std::nullopt;
    }
};

StartRequest usageError(const QString& problem) {
    return {StartAction::UsageError, problem, {}};
}

// Standard output holds one file, and the artist page lies beside a page
// that has a name.
QString standardOutputProblem(const ListRequest& list) {
    // A --to that was left out is an empty optional and compares unequal to "-", so only a page
    // name given on the command line counts here.
    const bool pageOut = list.listFile == standardOutputName;
    // Counts the files bound for standard output: --to - with --csv - makes 1 + 0 + 1 = 2, which
    // is refused, as the two would run into one another.
    const int named = int(pageOut) + int(list.playlist == standardOutputName) +
                      int(list.table == standardOutputName);
    if (named > 1) {
        return QStringLiteral("Only one of --to, --playlist and --csv may be '-'.");
    }
    if (pageOut && list.artists) {
        return QStringLiteral(
            "The option '--artists' needs a page with a name: the artist page lies beside it, "
            "not on standard output.");
    }
    return {};
}

// The request of --list, or the usage error of an option that has no place
// beside it (Qt's, which set up the window) or without it (the list's own).
StartRequest listRequest(const ProgramOptions& options) {
    const bool listing = options.parser.isSet(options.list);
    if (!listing) {
        // Without --list the first option set in this order is the one reported, whatever order
        // they were typed in: --csv a.csv --from Music complains of --from.
        for (const QCommandLineOption* option :
             {&options.from, &options.to, &options.name, &options.artists, &options.tags,
              &options.noTags, &options.playlist, &options.csv}) {
            if (options.parser.isSet(*option)) {
                return usageError(QStringLiteral("The option '--%1' needs --list.")
                                      .arg(option->names().constFirst()));
            }
        }
        StartRequest window;
        // Only the presence of the option is noted, for answerWithoutDisplay; its value is left to
        // Qt.
        window.displayGiven = options.parser.isSet(QStringLiteral("platform")) ||
                              options.parser.isSet(QStringLiteral("display"));
        return window;
    }
    // Names one Qt option even if several were given, and with a single dash however it was typed.
    if (const QString qtOption = firstQtOptionSet(options.parser); !qtOption.isEmpty()) {
        return usageError(
            QStringLiteral("The option '-%1' is for the window, which --list does not open.")
                .arg(qtOption));
    }
    // Has to come before the tags are stored below, where --tags would otherwise silently win over
    // --no-tags.
    if (options.parser.isSet(options.tags) && options.parser.isSet(options.noTags)) {
        return usageError(
            QStringLiteral("The options '--tags' and '--no-tags' exclude each other."));
    }
    StartRequest request{StartAction::ListSongs, {}, {}};
    // The values follow the order of ListRequest's members. Playlist and table are both plain
    // strings, so swapping them would still compile. An option left out gives an empty string
    // there, which means no such file.
    request.list = {options.valueIfSet(options.from),       options.valueIfSet(options.to),
                    options.valueIfSet(options.name),       options.parser.isSet(options.artists),
                    options.parser.value(options.playlist), options.parser.value(options.csv)};
    if (const QString problem = standardOutputProblem(request.list); !problem.isEmpty()) {
        return usageError(problem);
    }
    // At most one of the two is set by now, so asking for --tags alone settles it: --no-tags
    // stores false. With neither, tags stays unset and the saved choice applies.
    if (options.parser.isSet(options.tags) || options.parser.isSet(options.noTags)) {
        request.list.tags = options.parser.isSet(options.tags);
    }
    return request;
}

}  // namespace

StartRequest readCommandLine(const QStringList& arguments) {
    ProgramOptions options;
    // parse only reports an error, where the parser's process would print it and exit. Since this
    // comes first, --help beside an unknown option is still a usage error.
    if (!options.parser.parse(arguments)) {
        return usageError(options.parser.errorText());
    }
    // Checked before help and version, so --version Music is an error rather than a version.
    if (const QStringList extra = options.parser.positionalArguments(); !extra.isEmpty()) {
        return usageError(QStringLiteral("Unexpected argument '%1'.").arg(extra.constFirst()));
    }
    // Asked before version, so that help wins when both are given, in either order.
    if (options.parser.isSet(options.help)) {
        return {StartAction::PrintHelp, {}, {}};
    }
    if (options.parser.isSet(options.version)) {
        return {StartAction::PrintVersion, {}, {}};
    }
    return listRequest(options);
}

// The program's name in argv[0] is kept, because the parser skips the first argument it is given;
// without it, the first real option would be lost.
QStringList commandLineArguments(int argc, const char* const* argv) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        arguments.append(decodePathBytes(argv[i]));
    }
    return arguments;
}

std::optional<StartAnswer> answerWithoutWindow(const StartRequest& request) {
    using Stream = StartAnswer::Stream;
    switch (request.action) {
        // Neither can be answered with a text alone, so the caller has to carry on with the
        // request's action.
        case StartAction::OpenWindow:
        case StartAction::ListSongs:
            return std::nullopt;
        case StartAction::PrintHelp:
            return StartAnswer{helpText(), Stream::StandardOutput, 0};
        case StartAction::PrintVersion:
            return StartAnswer{versionText(), Stream::StandardOutput, 0};
        case StartAction::UsageError:
            return StartAnswer{usageErrorText(request.problem), Stream::StandardError,
                               usageErrorStatus};
    }
    // Reached only with a value outside the enumeration. As the switch has no default, a compiler
    // can warn when a new action is not handled.
    return std::nullopt;
}

std::optional<StartAnswer> answerWithoutDisplay(const StartRequest& request) {
    // A variable set to an empty string counts as not set, so DISPLAY= alone names no display.
    const bool displayNamed =
        request.displayGiven || !qEnvironmentVariableIsEmpty("QT_QPA_PLATFORM") ||
        !qEnvironmentVariableIsEmpty("DISPLAY") || !qEnvironmentVariableIsEmpty("WAYLAND_DISPLAY");
    // Any other action passes, since it opens no window: --list works with no display at all.
    if (request.action != StartAction::OpenWindow || displayNamed) {
        return std::nullopt;
    }
    return StartAnswer{
        QStringLiteral("melorack: There is no display to open the window on: neither DISPLAY "
                       "nor WAYLAND_DISPLAY is set.\n"
                       "Try 'melorack --list' to make the song list without a window.\n"),
        StartAnswer::Stream::StandardError, noDisplayStatus};
}

QString helpText() {
    // Only the parser's first line is replaced, up to but not including its line break, which then
    // ends usageLines, a text with no line break of its own at the end. If the parser is asked
    // after an application object exists, the result is the same.
    QString text = ProgramOptions().parser.helpText();
    // Without an application object the parser cannot name the program; the
    // help names it as its manual page does.
    text.replace(0, text.indexOf(QLatin1Char('\n')), usageLines);
    return text +
           QStringLiteral(
               "\nQt's own options, such as -style NAME, -platform NAME and -reverse, are\n"
               "passed on to Qt.\n"
               "\n"
               "With --list, Melorack opens no window and needs no display: it makes the\n"
               "song list page as a click of Create Mp3 List does, and with --artists the\n"
               "artist page too. A value of --from, --to or --name left out is the saved\n"
               "one, which the list never changes. The closing message goes to standard\n"
               "output, errors to standard error; a progress line shows on a terminal.\n"
               "--playlist writes an extended M3U playlist (UTF-8, paths relative to its\n"
               "folder) and --csv a table of artist, title and file (RFC 4180, UTF-8); a\n"
               "field of the table that begins with = + - or @ gets a ' in front, so that\n"
               "a spreadsheet never runs it as a formula. A FILE of '-' (one at most) is\n"
               "written to standard output, and the closing message then goes to standard\n"
               "error. In the window, the song list's context menu saves the same files.\n"
               "Exit status: 0 when every folder was listed; 3 when the pages were written\n"
               "but some folders could not be read; 1 when the run failed; 2 for a usage\n"
               "error; 128 + N when stopped by signal N (130 for Ctrl-C).\n"
               "\n"
               "With --tags, the songs are named \"Artist - Title\" by their ID3 or APE\n"
               "tags and the artist page has one row an artist; their tags are cached in\n"
               "$XDG_CACHE_HOME/melorack (~/.cache/melorack). Without --tags or --no-tags\n"
               "the list follows the window's Read Tags, and some songs' tags that could\n"
               "not be read give exit status 3.\n"
               "\n"
               "The manual page melorack(1) names the files the program reads and writes.\n");
}

QString versionText() {
    return QLatin1String(programName) + QLatin1Char(' ') + QLatin1String(programVersion) +
           QLatin1Char('\n');
}

// The last literal begins with a line break because usageLines does not end with one.
QString usageErrorText(const QString& problem) {
    return QStringLiteral("melorack: ") + problem + QLatin1Char('\n') + usageLines +
           QStringLiteral("\nTry 'melorack --help' for more information.\n");
}

}  // namespace melorack
