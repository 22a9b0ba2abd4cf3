// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "outer_size.h"

#include "twips.h"

#include <QWidget>

namespace melorack {

// Converts between client pixels and outer twips through the fixed layout frame: a client 200
// pixels wide gives 200 * 15 + 120 = 3120 twips.
QSize outerTwips(const QWidget& window) {
    return QSize(twips(window.width()), twips(window.height())) + layoutFrameTwips;
}

QSize clientPixels(QSize outerTwips) {
    const QSize client = outerTwips - layoutFrameTwips;
    return {pixels(client.width()), pixels(client.height())};
}

}  // namespace melorack
