// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "desktop_message_box.h"
#include "message_box_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QRect>
#include <QScreen>
#include <QTest>
#include <QTimer>

namespace melorack::test {

// What a real message box showed, read while it was on the screen.
struct SeenBox {
    bool shown = false;
    QString title;
    QString text;
    Qt::TextFormat format = Qt::AutoText;
    QRect frame;
    QRect ok;  // the OK button, on the screen
    QRect available;
};

using driver::shownMessageBox;

// Shows `text` in the desktop's message box titled "ERROR", over `over`
// without blocking it when given, reads the box once it is on the screen
// and answers it with OK.
inline SeenBox showAndAnswer(const QString& text, QWidget* over = nullptr) {
    SeenBox seen;
    QTimer look;
    QObject::connect(&look, &QTimer::timeout, [&seen, &look] {
        QMessageBox* box = shownMessageBox();
        if (box == nullptr || !box->isVisible() || !QTest::qWaitForWindowExposed(box)) {
            return;
        }
        look.stop();
        // What the box does with its own pending events, a request to lay
        // itself out anew say, it has done before a user could look at it.
        QCoreApplication::sendPostedEvents();
        QApplication::processEvents();
        QAbstractButton* ok = box->button(QMessageBox::Ok);
        seen = {true,
                box->windowTitle(),
                box->text(),
                box->textFormat(),
                box->frameGeometry(),
                QRect(ok->mapToGlobal(QPoint()), ok->size()),
                box->screen()->availableGeometry()};
        ok->click();
    });
    look.start(10);
    if (over != nullptr) {
        DesktopMessageBox().showOver(*over, QStringLiteral("ERROR"), text, MessageBox::Icon::None);
    } else {
        DesktopMessageBox().show(QStringLiteral("ERROR"), text, MessageBox::Icon::None);
    }
    return seen;
}

}  // namespace melorack::test
