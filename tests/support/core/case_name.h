#pragma once

#include <gtest/gtest.h>

#include <string>

namespace melorack::test {

// Names the cases of a table by their `name`.
template <typename Case>
std::string caseName(const testing::TestParamInfo<Case>& tested) {
    return tested.param.name;
}

}  // namespace melorack::test
