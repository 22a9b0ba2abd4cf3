// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

#include <functional>

class QWidget;

namespace melorack {

// Runs the resize rules of a window: `layOutWidth` with the outer width when
// the window is at least `smallestOuter` wide, otherwise the window snaps back
// to that width; the same for the height. A minimised window is left alone.
void applyResizeRules(QWidget& window, QSize smallestOuter,
                      const std::function<void(int)>& layOutWidth,
                      const std::function<void(int)>& layOutHeight);

}  // namespace melorack
