// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_fit.h"

namespace melorack {

namespace {

// The distance that moves [start, start + length) the least into
// [areaStart, areaStart + areaLength), start first when it cannot fit.
int shift(int start, int length, int areaStart, int areaLength) {
    if (length >= areaLength || start < areaStart) {
        return areaStart - start;
    }
    const int overhang = (start + length) - (areaStart + areaLength);
    return overhang > 0 ? -overhang : 0;
}

}  // namespace

QRect fitInside(QRect frame, QRect available) {
    return frame.translated(
        shift(frame.left(), frame.width(), available.left(), available.width()),
        shift(frame.top(), frame.height(), available.top(), available.height()));
}

}  // namespace melorack
