#include "windows/picker_window.h"

#include "platform/message_box.h"
#include "windows/dialog_guard.h"
#include "windows/main_window.h"
#include "windows/twips.h"

#include <QWidget>

namespace melorack {

namespace {
constexpr int clientLeftTwips = 2760;
constexpr int clientTopTwips = 3750;
}  // namespace

void makePickerWindow(QWidget& picker, const QString& caption, QSize clientTwips) {
    // A dialog window of its parent gets no task-bar button of its own.
    picker.setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                          Qt::WindowCloseButtonHint);
    picker.setAttribute(Qt::WA_DeleteOnClose);
    picker.setWindowTitle(caption);
    const QRect client =
        twipsRect(clientLeftTwips, clientTopTwips, clientTwips.width(), clientTwips.height());
    picker.setGeometry(client);
    picker.setFixedSize(client.size());
}

void showPickerOver(QWidget& picker, MainWindow& owner) {
    QWidget* firstFocus = picker.focusWidget();
    owner.setEnabled(false);
    // A window follows its disabled parent unless enabled again on its own;
    // being disabled took the focus away from its controls.
    picker.setEnabled(true);
    if (firstFocus != nullptr) {
        firstFocus->setFocus();
    }
    picker.show();
    picker.raise();
    picker.activateWindow();
    owner.dialogGuard().waitFor(picker);
}

void showOpenError(MessageBox& messages, const QString& path) {
    messages.show(QStringLiteral("ERROR"), QStringLiteral("Error opening ") + path,
                  MessageBox::Icon::None);
}

void keepFontSize(const QList<QWidget*>& controls) {
    for (QWidget* control : controls) {
        QFont own = control->font();
        own.setPointSizeF(own.pointSizeF());  // set explicitly, so no longer inherited
        control->setFont(own);
    }
}

}  // namespace melorack
