#include "platform/desktop_message_box.h"

#include "platform/path_bytes.h"

#include <QApplication>
#include <QEventLoop>
#include <QMessageBox>
#include <QScopeGuard>

#include <algorithm>
#include <cstdio>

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
    if (toldInstead(text)) {
        return;
    }
    // A box owned by a disabled window would be disabled too, and could never
    // be answered; such a box stands on its own instead.
    QWidget* owner = QApplication::activeWindow();
    if (owner != nullptr && !owner->isEnabled()) {
        owner = nullptr;
    }
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::Ok, owner);
    ask(box, [&box] { box.exec(); });
}

// A modal box would keep the window from hearing that it is to close: the
// toolkit drops a close request for a window that a modal box blocks.
void DesktopMessageBox::showOver(QWidget& window, const QString& title, const QString& text,
                                 Icon icon) {
    if (toldInstead(text)) {
        return;
    }
    QMessageBox box(qtIcon(icon), title, text, QMessageBox::Ok, &window);
    box.setWindowModality(Qt::NonModal);
    ask(box, [&box] {
        QEventLoop answered;
        QObject::connect(&box, &QMessageBox::finished, &answered, &QEventLoop::quit);
        box.show();
        answered.exec();
    });
}

void DesktopMessageBox::ask(QMessageBox& box, const std::function<void()>& wait) {
    open_.push_back(&box);
    const auto answered = qScopeGuard([&] { std::erase(open_, &box); });
    wait();
}

void DesktopMessageBox::stopAsking() {
    stopped_ = true;
    // Each box's own wait ends as it closes, the innermost first.
    const std::vector<QMessageBox*> open = open_;
    for (auto box = open.rbegin(); box != open.rend(); ++box) {
        (*box)->done(QMessageBox::Ok);
    }
}

bool DesktopMessageBox::toldInstead(const QString& text) const {
    if (!stopped_) {
        return false;
    }
    std::fputs(encodePathBytes(text + QLatin1Char('\n')).constData(), stderr);
    std::fflush(stderr);
    return true;
}

}  // namespace melorack
