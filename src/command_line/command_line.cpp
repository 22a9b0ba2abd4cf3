#include "command_line/command_line.h"

#include "command_line/qt_options.h"
#include "program_version.h"

#include <QCommandLineOption>
#include <QCommandLineParser>

namespace melorack {

namespace {

const QString usageLine = QStringLiteral("Usage: melorack [options]");

// The program's own options with the parser that reads them, declared once
// for reading the arguments and for the help.
struct ProgramOptions {
    QCommandLineParser parser;
    QCommandLineOption help{{QStringLiteral("h"), QStringLiteral("help")},
                            QStringLiteral("Show this help and exit.")};
    QCommandLineOption version{{QStringLiteral("v"), QStringLiteral("version")},
                               QStringLiteral("Show the program's version and exit.")};

    ProgramOptions() {
        // Qt's own options are single words after a single dash: -style, -reverse.
        parser.setSingleDashWordOptionMode(QCommandLineParser::ParseAsLongOptions);
        parser.setApplicationDescription(
            QStringLiteral("Lists every MP3 file under a folder into an HTML page and summarises\n"
                           "the songs by artist. Without options it opens its main window."));
        parser.addOption(help);
        parser.addOption(version);
        acceptQtOptions(parser);
    }
};

}  // namespace

StartRequest readCommandLine(const QStringList& arguments) {
    ProgramOptions options;
    if (!options.parser.parse(arguments)) {
        return {StartAction::UsageError, options.parser.errorText()};
    }
    if (const QStringList extra = options.parser.positionalArguments(); !extra.isEmpty()) {
        return {StartAction::UsageError,
                QStringLiteral("Unexpected argument '%1'.").arg(extra.constFirst())};
    }
    if (options.parser.isSet(options.help)) {
        return {StartAction::PrintHelp, {}};
    }
    if (options.parser.isSet(options.version)) {
        return {StartAction::PrintVersion, {}};
    }
    return {};
}

QStringList commandLineArguments(int argc, const char* const* argv) {
    QStringList arguments;
    arguments.reserve(argc);
    for (int i = 0; i < argc; ++i) {
        arguments.append(QString::fromLocal8Bit(argv[i]));
    }
    return arguments;
}

std::optional<StartAnswer> answerWithoutWindow(const StartRequest& request) {
    using Stream = StartAnswer::Stream;
    switch (request.action) {
        case StartAction::OpenWindow:
            return std::nullopt;
        case StartAction::PrintHelp:
            return StartAnswer{helpText(), Stream::StandardOutput, 0};
        case StartAction::PrintVersion:
            return StartAnswer{versionText(), Stream::StandardOutput, 0};
        case StartAction::UsageError:
            return StartAnswer{usageErrorText(request.problem), Stream::StandardError,
                               usageErrorStatus};
    }
    return std::nullopt;
}

QString helpText() {
    QString text = ProgramOptions().parser.helpText();
    // Without an application object the parser cannot name the program; the
    // help names it as its manual page does.
    text.replace(0, text.indexOf(QLatin1Char('\n')), usageLine);
    return text + QStringLiteral(
                      "\nQt's own options, such as -style NAME, -platform NAME and -reverse, are\n"
                      "passed on to Qt. The manual page melorack(1) names the files the program\n"
                      "reads and writes.\n");
}

QString versionText() {
    return QLatin1String(programName) + QLatin1Char(' ') + QLatin1String(programVersion) +
           QLatin1Char('\n');
}

QString usageErrorText(const QString& problem) {
    return QStringLiteral("melorack: ") + problem + QLatin1Char('\n') + usageLine +
           QStringLiteral("\nTry 'melorack --help' for more information.\n");
}

}  // namespace melorack
