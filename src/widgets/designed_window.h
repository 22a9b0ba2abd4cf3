#pragma once

#include <QFont>
#include <QList>
#include <QRect>
#include <QSize>
#include <QWidget>

#include <functional>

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

// The font of the text boxes and lists: Arial 9.75 pt.
QFont textFont();

// The outer size in twips that layout rules written for it see.
QSize outerTwips(const QWidget& window);

// The client size in pixels that goes with an outer size in twips.
QSize clientPixels(QSize outerTwips);

// Runs the resize rules of a window: `layOutWidth` with the outer width when
// the window is at least `smallestOuter` wide, otherwise the window snaps back
// to that width; the same for the height. A minimised window is left alone.
void applyResizeRules(QWidget& window, QSize smallestOuter,
                      const std::function<void(int)>& layOutWidth,
                      const std::function<void(int)>& layOutHeight);

}  // namespace melorack
