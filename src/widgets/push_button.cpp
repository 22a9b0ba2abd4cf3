// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "push_button.h"

#include "placed_controls.h"

#include <QKeyEvent>

namespace melorack {

PushButton::PushButton(QWidget* parent) : QPushButton(parent) {
    setAutoDefault(false);
}

void PushButton::keyPressEvent(QKeyEvent* event) {
    if (event->key() != Qt::Key_Return && event->key() != Qt::Key_Enter) {
        QPushButton::keyPressEvent(event);
        return;
    }
    event->accept();
    // A held key must not go on to press the button that takes the focus next.
    if (!event->isAutoRepeat()) {
        click();
    }
}

QPushButton* placeButton(QWidget& window, const char* name, const QString& caption,
                         QRect geometry) {
    auto* button = placeControl<PushButton>(window, name, geometry);
    button->setText(caption);
    return button;
}

}  // namespace melorack
