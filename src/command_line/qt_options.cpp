// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "qt_options.h"

#include <QCommandLineOption>
#include <QString>

namespace melorack {

namespace {

struct QtOption {
    const char* name;
    // A flag marked true here would swallow the argument after it as its value.
    bool takesValue;
};

// The options of QGuiApplication and QApplication, as Qt's documentation of
// their constructors lists them (-display and -geometry on X11 only).
constexpr QtOption qtOptions[] = {
    {"platform", true},      {"platformpluginpath", true},
    {"platformtheme", true}, {"plugin", true},
    {"qmljsdebugger", true}, {"qwindowgeometry", true},
    {"qwindowicon", true},   {"qwindowtitle", true},
    {"reverse", false},      {"session", true},
    {"display", true},       {"geometry", true},
    {"style", true},         {"stylesheet", true},
    {"widgetcount", false},
};

}  // namespace

QString firstQtOptionSet(const QCommandLineParser& parser) {
    // optionNames() keeps the order of the command line, so the option typed first is returned.
    for (const QString& found : parser.optionNames()) {
        for (const QtOption& qt : qtOptions) {
            if (found == QLatin1String(qt.name)) {
                return found;
            }
        }
    }
    return {};
}

void acceptQtOptions(QCommandLineParser& parser) {
    for (const QtOption& qt : qtOptions) {
        const QString name = QLatin1String(qt.name);
        // An empty value name makes the option a flag; any other text makes it expect a value.
        QCommandLineOption option(name, QString(), qt.takesValue ? name : QString());
        option.setFlags(QCommandLineOption::HiddenFromHelp);
        parser.addOption(option);
    }
}

}  // namespace melorack
