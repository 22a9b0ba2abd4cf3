// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QRect>
#include <QWidget>

namespace melorack {

// A control of `window` with its name and place.
template <typename Control>
Control* placeControl(QWidget& window, const char* name, QRect geometry) {
    auto* control = new Control(&window);
    control->setObjectName(QLatin1String(name));
    control->setGeometry(geometry);
    return control;
}

// Puts `controls` one after the other in their window's tab order.
void chainTabOrder(const QList<QWidget*>& controls);

}  // namespace melorack
