// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>

namespace melorack {

// The program's icon at every size the desktop installs (16 to 256 pixels),
// so that a window's frame and a task bar at any scale pick a sharp one.
QIcon programIcon();

}  // namespace melorack
