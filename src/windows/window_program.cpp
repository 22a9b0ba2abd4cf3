// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_program.h"

#include "clock.h"
#include "desktop_message_box.h"
#include "desktop_save_file_dialog.h"
#include "main_window.h"
#include "memory_use.h"
#include "mounted_drives.h"
#include "program_icon.h"
#include "termination_signals.h"
#include "window_end.h"

#include <QApplication>

namespace melorack {

int runWindowProgram(int argc, char* argv[], const std::function<void(MainWindow&)>& onShown) {
    returnLargeBlocksWhenFreed();
    // Caught before Qt starts, so that a signal while the display is opened
    // waits for the event loop instead of killing the program.
    TerminationSignals termination;
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("melorack"));
    QApplication::setDesktopFileName(QStringLiteral("melorack"));
    QApplication::setWindowIcon(programIcon());

    DesktopMessageBox messages;
    SystemClock clock;
    MountedDrives drives;
    DesktopSaveFileDialog saveDialog;
    PlatformServices platform{messages, clock, drives, saveDialog};
    WindowEnd end(termination, messages);
    termination.listen();

    MainWindow window(platform);
    end.watch(window);
    window.show();
    if (onShown) {
        onShown(window);
    }
    return end.exitStatus(QApplication::exec());
}

}  // namespace melorack
