// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "program_icon.h"

#include <QIcon>
#include <QList>
#include <QSize>

#include <gtest/gtest.h>

namespace melorack::test {
namespace {

// The sizes the package installs in share/icons/hicolor.
const QList<QSize> installedSizes{{16, 16}, {24, 24},   {32, 32},  {48, 48},
                                  {64, 64}, {128, 128}, {256, 256}};

TEST(ProgramIcon, HoldsAnImageOfEverySizeTheDesktopInstalls) {
    const QIcon icon = programIcon();
    EXPECT_EQ(icon.availableSizes(), installedSizes);
    for (const QSize& size : installedSizes) {
        const QPixmap image = icon.pixmap(size);
        EXPECT_FALSE(image.isNull()) << size.width();
        EXPECT_EQ(image.size(), size);
    }
}

}  // namespace
}  // namespace melorack::test
