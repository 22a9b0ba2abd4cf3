// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAccessible>

class QComboBox;
class QWidget;

namespace melorack {

// What a screen reader is told about the program's own windows and
// drop-downs, beyond what Qt tells of itself.

// Announces a top-level window as `role`: QAccessible::Window (a frame) or
// QAccessible::Dialog. Qt announces a plain window widget as a filler.
void announceWindowAs(QWidget& window, QAccessible::Role role);

// Keeps the drop-down's accessible name, "Drive" say, as its name. On Linux
// Qt names a drop-down by the item it shows, whatever name it was given; the
// item stays its value.
void keepAccessibleName(QComboBox& dropDown);

}  // namespace melorack
