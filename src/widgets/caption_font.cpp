// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "caption_font.h"

#include <QFontMetrics>
#include <QLabel>
#include <QPushButton>
#include <QStyle>
#include <QStyleOptionButton>

namespace melorack {

namespace {

// The shrinking stops once the size is no longer above this, so a caption can still be too wide at
// the final size.
constexpr double smallestPointSize = 6.0;
constexpr double pointStep = 0.25;

int neededWidth(const QWidget& control, const QFont& font, const QString& text) {
    const QFontMetrics metrics(font);
    const int textWidth = metrics.horizontalAdvance(text);
    if (const auto* button = qobject_cast<const QPushButton*>(&control)) {
        QStyleOptionButton option;
        // Fills in the button's current font metrics, so the candidate font's metrics must be set
        // after it.
        option.initFrom(button);
        option.text = text;
        option.fontMetrics = metrics;
        const QSize content(textWidth, metrics.height());
        return button->style()
            ->sizeFromContents(QStyle::CT_PushButton, &option, content, button)
            .width();
    }
    if (const auto* label = qobject_cast<const QLabel*>(&control)) {
        // Margin and frame count on both sides, plus one spare pixel: text 50 wide, margin 2 and
        // frame 1 need 57.
        return textWidth + 2 * label->margin() + 2 * label->frameWidth() + 1;
    }
    return textWidth;
}

// Compares widths only, against each control's present geometry, so controls must be non-null and
// already sized; an empty list fits.
bool allFit(const QList<Caption>& captions, const QFont& font) {
    for (const Caption& caption : captions) {
        for (const QString& text : caption.texts) {
            if (neededWidth(*caption.control, font, text) > caption.control->width()) {
                return false;
            }
        }
    }
    return true;
}

}  // namespace

void fitCaptionFont(QWidget& window, const QList<Caption>& captions) {
    QFont font = window.font();
    // From 9 points it tries 8.75, then 8.5; a font sized in pixels reports -1 and is left
    // unchanged.
    while (font.pointSizeF() > smallestPointSize && !allFit(captions, font)) {
        font.setPointSizeF(font.pointSizeF() - pointStep);
    }
    window.setFont(font);
}

}  // namespace melorack
