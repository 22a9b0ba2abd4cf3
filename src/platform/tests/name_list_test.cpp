// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The order of the names in one folder of the listing: compared as UTF-16,
// upper-cased one code unit at a time, and names that compare equal so by
// their bytes.
#include "name_list.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <ostream>
#include <stop_token>
#include <string>
#include <vector>

namespace melorack {
namespace {

using Names = std::vector<std::string>;

struct OrderCase : test::NamedCase {
    Names given;
    Names ordered;
};

Names inListingOrder(const Names& names) {
    walk::NameList list;
    for (const std::string& name : names) {
        list.add(name);
    }
    list.sortInOrder();
    Names ordered;
    for (size_t i = 0; i < list.size(); ++i) {
        ordered.emplace_back(list.name(i));
    }
    return ordered;
}

class NameOrder : public testing::TestWithParam<OrderCase> {};

TEST_P(NameOrder, IsTheSameWhateverOrderTheNamesCameIn) {
    Names reversed = GetParam().given;
    std::reverse(reversed.begin(), reversed.end());
    EXPECT_EQ(inListingOrder(GetParam().given), GetParam().ordered);
    EXPECT_EQ(inListingOrder(reversed), GetParam().ordered);
}

INSTANTIATE_TEST_SUITE_P(
    Names, NameOrder,
    testing::Values(
        OrderCase{"AsciiIgnoringLetterCase", {"b", "C", "a"}, {"a", "b", "C"}},
        OrderCase{
            "EqualIgnoringCaseByBytes", {"abc", "Abc", "aBc", "ABC"}, {"ABC", "Abc", "aBc", "abc"}},
        // "_" and "[" come after the upper-case letters, so after "z" too.
        OrderCase{"LettersUpperCasedFirst", {"_x", "Zed", "[y", "a"}, {"a", "Zed", "[y", "_x"}},
        OrderCase{"ShorterFirst", {"abc", "ab", "a"}, {"a", "ab", "abc"}},
        OrderCase{"DigitsOneByOne", {"10", "9", "1"}, {"1", "10", "9"}},
        OrderCase{"NonAsciiAfterAscii", {"Émile", "Zoe", "eve"}, {"eve", "Zoe", "Émile"}},
        OrderCase{"NonAsciiIgnoringLetterCase", {"Öl", "été", "Émile"}, {"Émile", "été", "Öl"}},
        OrderCase{"AsciiInNonAsciiIgnoringLetterCase", {"éB", "éa"}, {"éa", "éB"}},
        OrderCase{"NonAsciiEqualIgnoringCaseByBytes", {"émile", "Émile"}, {"Émile", "émile"}},
        // "ß" has no single upper-case unit, so it stays after "st".
        OrderCase{"OneUnitAtATime", {"ß", "ss", "st"}, {"ss", "st", "ß"}},
        // A character beyond U+FFFF is a surrogate pair, whose first unit
        // comes before the full-width letters; "ａ" is upper-cased to "Ａ".
        OrderCase{"Utf16UnitsNotCodePoints", {"Ｂ", "😀", "ａ"}, {"😀", "ａ", "Ｂ"}},
        // Invalid UTF-8 reads as U+FFFD, after every other character here.
        OrderCase{"InvalidUtf8",
                  {"caf\xE9", "café", "cafz", "cafe"},
                  {"cafe", "cafz", "café", "caf\xE9"}},
        OrderCase{"InvalidUtf8ByBytes", {"\xFF", "\x80", "\xFE"}, {"\x80", "\xFE", "\xFF"}}),
    test::caseName<OrderCase>);

// The few names of unread links are ordered one pair at a time, the same way.
TEST_P(NameOrder, OnePairAtATimeGivesTheSameOrder) {
    Names ordered = GetParam().given;
    std::sort(ordered.begin(), ordered.end(), walk::NameList::precedesInListing);
    EXPECT_EQ(ordered, GetParam().ordered);
}

// A long list is sorted in parts and merged: in the same order as in one go.
TEST(LongNameList, SortsLikeAShortOne) {
    Names names;
    for (int i = 0; i < 200000; ++i) {
        names.push_back((i % 3 == 0 ? "Song " : "song ") + std::to_string((i * 7919) % 200000));
    }
    Names expected = names;
    std::sort(expected.begin(), expected.end(), walk::NameList::precedesInListing);
    EXPECT_TRUE(inListingOrder(names) == expected);
}

TEST(LongNameList, StopEndsTheSortWithNoNames) {
    walk::NameList list;
    for (int i = 0; i < 200000; ++i) {
        list.add(std::to_string(i));
    }
    std::stop_source stop;
    stop.request_stop();
    EXPECT_FALSE(list.sortInOrder(stop.get_token()));
    EXPECT_EQ(list.size(), 0);
}

}  // namespace
}  // namespace melorack
