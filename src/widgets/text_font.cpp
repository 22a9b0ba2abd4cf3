/*
 * Builds a new font per call, using setPointSizeF for the fractional size.
 */
#include "text_font.h"

namespace melorack {

QFont textFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    return font;
}

}  // namespace melorack
