// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "dialog_guard.h"

#include <QEvent>

namespace melorack {

DialogGuard::DialogGuard(QWidget& owner) : QObject(&owner), owner_(owner) {
    owner_.installEventFilter(this);
}

void DialogGuard::waitFor(QWidget& dialog) {
    dialog_ = &dialog;
}

bool DialogGuard::eventFilter(QObject* watched, QEvent* event) {
    QWidget* dialog = openDialog();
    if (watched != &owner_ || dialog == nullptr) {
        return false;
    }
    switch (event->type()) {
        case QEvent::Close:
            event->ignore();
            bringForward(*dialog);
            return true;
        case QEvent::MouseButtonPress:
            bringForward(*dialog);
            return false;
        case QEvent::WindowActivate:
            // The window manager activates the owner also when the user has
            // just minimised the dialog, which must then stay minimised.
            if (!dialog->isMinimized()) {
                bringForward(*dialog);
            }
            return false;
        default:
            return false;
    }
}

// The owner gets its input back before its dialog has gone, so a dialog
// still on screen counts only while the owner is disabled.
QWidget* DialogGuard::openDialog() const {
    if (dialog_.isNull() || !dialog_->isVisible() || owner_.isEnabled()) {
        return nullptr;
    }
    return dialog_.data();
}

void DialogGuard::bringForward(QWidget& dialog) {
    dialog.setWindowState(dialog.windowState() & ~Qt::WindowMinimized);
    dialog.raise();
    dialog.activateWindow();
}

}  // namespace melorack
