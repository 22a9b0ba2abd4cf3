// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>
#include <QStringList>

class QWidget;

namespace melorack {

// A label or button and every caption it may show.
struct Caption {
    QWidget* control;
    QStringList texts;
};

// Gives `window` the largest font, up to its default, at which every caption
// fits its control; controls with a font of their own keep it.
void fitCaptionFont(QWidget& window, const QList<Caption>& captions);

}  // namespace melorack
