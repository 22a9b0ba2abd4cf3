// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "main_window_test.h"

#include <QIcon>
#include <QList>
#include <QSize>

namespace melorack::test {
namespace {

// The sizes the package installs in share/icons/hicolor.
const QList<QSize> installedSizes{{16, 16}, {24, 24},   {32, 32},  {48, 48},
                                  {64, 64}, {128, 128}, {256, 256}};

class MainWindowIcon : public MainWindowTest {};

TEST_F(MainWindowIcon, IsTheProgramsIconAtEverySize) {
    EXPECT_EQ(openWindow().windowIcon().availableSizes(), installedSizes);
}

}  // namespace
}  // namespace melorack::test
