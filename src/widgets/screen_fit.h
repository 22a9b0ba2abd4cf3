// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRect>

namespace melorack {

// A window's frame moved the least distance that puts it inside `available`,
// the part of the screen that windows may take. Along a direction in which
// the frame is larger than the area, its top or left edge goes to the area's,
// so that its caption and its left side stay on the screen.
QRect fitInside(QRect frame, QRect available);

}  // namespace melorack
