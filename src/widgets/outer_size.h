// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QSize>

class QWidget;

namespace melorack {

// The outer size in twips, frame included, that a window's layout rules are
// written for.
QSize outerTwips(const QWidget& window);

// The client size in pixels that goes with an outer size in twips.
QSize clientPixels(QSize outerTwips);

}  // namespace melorack
