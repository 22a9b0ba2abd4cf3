// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "resize_rules.h"

#include "outer_size.h"

#include <QWidget>

namespace melorack {

// Treats width and height separately: each is either laid out or snapped back to its minimum. Both
// decisions rest on the outer size read at the start, even if the first step resizes the window.
void applyResizeRules(QWidget& window, QSize smallestOuter,
                      const std::function<void(int)>& layOutWidth,
                      const std::function<void(int)>& layOutHeight) {
    if (window.isMinimized()) {
        return;
    }
    const QSize outer = outerTwips(window);
    const QSize smallestClient = clientPixels(smallestOuter);
    if (outer.width() >= smallestOuter.width()) {
        layOutWidth(outer.width());
    } else {
        window.resize(smallestClient.width(), window.height());
    }
    if (outer.height() >= smallestOuter.height()) {
        layOutHeight(outer.height());
    } else {
        // The width is read afresh, so that one corrected above is kept.
        window.resize(window.width(), smallestClient.height());
    }
}

}  // namespace melorack
