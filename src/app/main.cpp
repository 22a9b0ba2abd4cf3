/*
 * Starts the program. main reads the command line into a request, and either prints a ready answer
 * and exits with its status or goes on to openMainWindow, which builds the window and runs the
 * event loop until the application quits.
 */
#include "command_line/command_line.h"
#include "platform/clock.h"
#include "platform/desktop_message_box.h"
#include "platform/memory_use.h"
#include "platform/mounted_drives.h"
#include "platform/program_icon.h"
#include "windows/main_window.h"

#include <QApplication>

#include <cstdio>

namespace {

int printAnswer(const melorack::StartAnswer& answer) {
    using Stream = melorack::StartAnswer::Stream;
    std::FILE* stream = answer.stream == Stream::StandardOutput ? stdout : stderr;
    std::fputs(answer.text.toLocal8Bit().constData(), stream);
    // Output that cannot be written, as on a full disk, makes even a successful answer exit with
    // 1.
    return std::fflush(stream) == 0 ? answer.exitStatus : 1;
}

int openMainWindow(int argc, char* argv[]) {
    melorack::returnLargeBlocksWhenFreed();
    // Has to exist before the window, since Qt aborts when a widget is built without it.
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("melorack"));
    QApplication::setDesktopFileName(QStringLiteral("melorack"));
    QApplication::setWindowIcon(melorack::programIcon());

    // Declared before the window, so these are destroyed after it.
    melorack::DesktopMessageBox messages;
    melorack::SystemClock clock;
    melorack::MountedDrives drives;
    melorack::PlatformServices platform{messages, clock, drives};

    melorack::MainWindow window(platform);
    window.show();
    return QApplication::exec();
}

}  // namespace

// The command line is read before any application object exists, so that
// --help, --version and a usage error need no display.
int main(int argc, char* argv[]) {
    const melorack::StartRequest request =
        melorack::readCommandLine(melorack::commandLineArguments(argc, argv));
    if (const auto answer = melorack::answerWithoutWindow(request)) {
        return printAnswer(*answer);
    }
    return openMainWindow(argc, argv);
}
