// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "list_request.h"

#include <QString>
#include <QStringList>

#include <optional>

namespace melorack {

// What a start of the program was asked to do.
enum class StartAction {
    OpenWindow,    // no option of the program's own: the main window, as always
    PrintHelp,     // --help
    PrintVersion,  // --version
    ListSongs,     // --list: the song list made with no window
    UsageError,    // an unknown option, a missing value, an extra argument, an option out of place
};

struct StartRequest {
    StartAction action = StartAction::OpenWindow;
    QString problem;            // for a usage error: what is wrong, as one sentence
    ListRequest list;           // for ListSongs: the values given
    bool displayGiven = false;  // for OpenWindow: Qt's -platform or -display says where it opens

    bool operator==(const StartRequest&) const = default;
};

// Reads the program's arguments, the first being the name it was started by.
// Qt's own options (-style, -platform and the others that QApplication reads)
// are accepted with their values and left for the application object to take;
// with --list, which opens no window, they are usage errors, as are --from,
// --to, --name and --artists without --list.
StartRequest readCommandLine(const QStringList& arguments);

// The arguments of main() as text. They are bytes, as names in the file system
// are: each is decoded as the settings file's lines are (path_bytes.h), so a
// folder named in another encoding keeps its bytes.
QStringList commandLineArguments(int argc, const char* const* argv);

// What a start that needs no window prints, where, and its exit status.
struct StartAnswer {
    enum class Stream { StandardOutput, StandardError };

    QString text;
    Stream stream = Stream::StandardOutput;
    int exitStatus = 0;
};

// The exit status of a usage error.
inline constexpr int usageErrorStatus = 2;

// The answer to a request that needs no window; none for OpenWindow.
std::optional<StartAnswer> answerWithoutWindow(const StartRequest& request);

// The answer to a start of the window with nowhere to open it: no -platform
// or -display, and none of QT_QPA_PLATFORM, DISPLAY and WAYLAND_DISPLAY set, where Qt
// itself would end the program with an abort. None where a display can be had.
std::optional<StartAnswer> answerWithoutDisplay(const StartRequest& request);

// The exit status of a start of the window with no display.
inline constexpr int noDisplayStatus = 1;

// The text of --help, of --version, and of a usage error.
QString helpText();
QString versionText();
QString usageErrorText(const QString& problem);

}  // namespace melorack
