// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_icon.h"

#include <QString>

namespace melorack {

namespace {
// The sizes of resources/icons/, the same as those of share/icons/hicolor.
constexpr int iconSizes[] = {16, 24, 32, 48, 64, 128, 256};
}  // namespace

QIcon programIcon() {
    QIcon icon;
    for (const int size : iconSizes) {
        icon.addFile(QStringLiteral(":/melorack/icons/%1.png").arg(size), QSize(size, size));
    }
    return icon;
}

}  // namespace melorack
