#include "platform/desktop_message_box.h"

#include <QApplication>
#include <QMessageBox>

namespace melorack {

namespace {
QMessageBox::Icon qtIcon(MessageBox::Icon icon) {
    switch (icon) {
        case MessageBox::Icon::Information:
            return QMessageBox::Information;
        case MessageBox::Icon::Warning:
            return QMessageBox::Warning;
        case MessageBox::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

void DesktopMessageBox::show(const QString& title, const QString& text, Icon icon) {
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::Ok, QApplication::activeWindow());
    box.exec();
}

}  // namespace melorack
