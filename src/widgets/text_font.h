// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QFont>

namespace melorack {

// The font of the text boxes and lists: Arial 9.75 pt.
QFont textFont();

}  // namespace melorack
