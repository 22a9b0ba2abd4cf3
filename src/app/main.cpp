#include "platform/clock.h"
#include "platform/desktop_message_box.h"
#include "platform/memory_use.h"
#include "platform/mounted_drives.h"
#include "windows/main_window.h"

#include <QApplication>
#include <QIcon>

int main(int argc, char* argv[]) {
    melorack::returnLargeBlocksWhenFreed();
    QApplication application(argc, argv);
    QApplication::setApplicationName(QStringLiteral("melorack"));
    QApplication::setDesktopFileName(QStringLiteral("melorack"));
    QApplication::setWindowIcon(QIcon(QStringLiteral(":/melorack/melorack.png")));

    melorack::DesktopMessageBox messages;
    melorack::SystemClock clock;
    melorack::MountedDrives drives;
    melorack::PlatformServices platform{messages, clock, drives};

    melorack::MainWindow window(platform);
    window.show();
    return QApplication::exec();
}
