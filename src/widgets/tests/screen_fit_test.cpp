// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "screen_fit.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace melorack {
namespace {

struct FitCase : test::NamedCase {
    QRect frame;
    QRect fitted;
};

// The available area of a screen of 683 x 400 pixels with a 30-pixel panel
// at its top.
const QRect available(0, 30, 683, 370);

class FitInside : public testing::TestWithParam<FitCase> {};

TEST_P(FitInside, MovesTheFrameTheLeastDistance) {
    EXPECT_EQ(fitInside(GetParam().frame, available), GetParam().fitted);
}

INSTANTIATE_TEST_SUITE_P(
    Cases, FitInside,
    testing::Values(FitCase{"Inside", {100, 50, 300, 200}, {100, 50, 300, 200}},
                    FitCase{"ExactlyTheArea", available, available},
                    FitCase{"AboveTheTop", {100, 10, 300, 200}, {100, 30, 300, 200}},
                    FitCase{"BelowTheBottom", {100, 300, 300, 200}, {100, 200, 300, 200}},
                    FitCase{"LeftOfTheLeft", {-20, 50, 300, 200}, {0, 50, 300, 200}},
                    FitCase{"RightOfTheRight", {500, 50, 300, 200}, {383, 50, 300, 200}},
                    FitCase{"OffACorner", {600, 350, 300, 200}, {383, 200, 300, 200}},
                    // Too tall for the area: the caption stays on the screen.
                    FitCase{"TallerThanTheArea", {100, -50, 300, 500}, {100, 30, 300, 500}},
                    FitCase{"TallerBelow", {100, 200, 300, 500}, {100, 30, 300, 500}},
                    FitCase{"WiderThanTheArea", {50, 50, 800, 200}, {0, 50, 800, 200}}),
    test::caseName<FitCase>);

}  // namespace
}  // namespace melorack
