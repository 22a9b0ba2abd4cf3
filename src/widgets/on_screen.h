// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QMargins>
#include <QRect>

class QWidget;

namespace melorack {

// The frame a window manager is expected to draw around a window that is not
// shown yet, in logical pixels: the layout's frame of 4 pixels each side and a
// 16-pixel caption.
QMargins expectedFrameMargins();

// Places a top-level window, not shown yet, with its client area at `client`
// where its whole frame then lies within the screen's available area.
// Otherwise the frame moves the least distance into the area, and a window
// larger than the area is made as small as the area, though no smaller than
// its minimum size. Once the window is shown and its real frame is known,
// the frame is checked again and moved the least distance into the area if
// it is not within it.
void placeOnScreen(QWidget& window, QRect client);

}  // namespace melorack
