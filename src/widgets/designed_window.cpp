/*
 * Converts between the outer twips that layout rules use and the client pixels that Qt uses. Both
 * directions count the same fixed design frame, so the frame really drawn never enters the sums.
 * The resize rules build on these conversions and judge width and height separately.
 */
#include "designed_window.h"

#include "twips.h"

namespace melorack {

void chainTabOrder(const QList<QWidget*>& controls) {
    for (qsizetype i = 1; i < controls.size(); ++i) {
        QWidget::setTabOrder(controls[i - 1], controls[i]);
    }
}

QFont textFont() {
    QFont font(QStringLiteral("Arial"));
    font.setPointSizeF(9.75);
    return font;
}

QSize outerTwips(const QWidget& window) {
    return QSize(twips(window.width()), twips(window.height())) + designFrameTwips;
}

QSize clientPixels(QSize outerTwips) {
    const QSize client = outerTwips - designFrameTwips;
    return {pixels(client.width()), pixels(client.height())};
}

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
        // The width is not laid out in this call, only resized.
        window.resize(smallestClient.width(), window.height());
    }
    if (outer.height() >= smallestOuter.height()) {
        layOutHeight(outer.height());
    } else {
        // The width is read afresh, so one snapped back just above is kept.
        window.resize(window.width(), smallestClient.height());
    }
}

}  // namespace melorack
