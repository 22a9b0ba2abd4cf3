// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <gtest/gtest.h>

#include <concepts>
#include <ostream>
#include <string>

namespace melorack::test {

// What a case of a table test starts with: the name its tests are known by,
// as in "Cases/SongEntry.Splits/TwoDashes".
struct NamedCase {
    const char* name;
};

// A failing test names its case by that name rather than its bytes.
template <std::derived_from<NamedCase> Case>
void PrintTo(const Case& tested, std::ostream* out) {
    *out << tested.name;
}

template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& tested) {
    return tested.param.name;
}

}  // namespace melorack::test
