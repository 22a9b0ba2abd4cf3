// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_font.h"

namespace melorack {

QFont textFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    return font;
}

}  // namespace melorack
