#include "platform/desktop_message_box.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>

namespace melorack {

namespace {
QMessageBox::Icon qtIcon(MessageBox::Icon icon) {
    switch (icon) {
        case MessageBox::Icon::Warning:
            return QMessageBox::Warning;
        case MessageBox::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}
}  // namespace

void DesktopMessageBox::show(const QString& title, const QString& text, Icon icon) {
    // A box owned by a disabled window would be disabled too, and could never
    // be answered; such a box stands on its own instead.
    QWidget* owner = QApplication::activeWindow();
    if (owner != nullptr && !owner->isEnabled()) {
        owner = nullptr;
    }
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::Ok, owner);
    box.exec();
}

// A modal box would keep the window from hearing that it is to close: the
// toolkit drops a close request for a window that a modal box blocks.
void DesktopMessageBox::showOver(QWidget& window, const QString& title, const QString& text,
                                 Icon icon) {
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::Ok, &window);
    box.setWindowModality(Qt::NonModal);
    QEventLoop answered;
    QObject::connect(&box, &QMessageBox::finished, &answered, &QEventLoop::quit);
    box.show();
    answered.exec();
}

}  // namespace melorack
