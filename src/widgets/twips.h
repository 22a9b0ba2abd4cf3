// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>
#include <QSize>

namespace melorack {

// Window measures are given in twips, 15 to a logical pixel.
inline constexpr int twipsPerPixel = 15;

constexpr int pixels(int twips) {
    return twips / twipsPerPixel;
}

constexpr int twips(int pixels) {
    return pixels * twipsPerPixel;
}

constexpr QRect twipsRect(int left, int top, int width, int height) {
    return {pixels(left), pixels(top), pixels(width), pixels(height)};
}

// The frame an outer size in twips allows for: 4 pixels each side and a
// 16-pixel caption. Layout rules written for the outer size use the client
// area plus this frame, whatever frame the window manager really draws.
inline constexpr QSize layoutFrameTwips{120, 360};

}  // namespace melorack
