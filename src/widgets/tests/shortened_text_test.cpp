// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "shortened_text.h"

#include "case_name.h"

#include <gtest/gtest.h>

#include <ostream>

namespace melorack {
namespace {

// Checks the shortening against exact results, each case giving a text, the length to keep and the
// expected text, and then checks the measuring of the longest line.
struct ShortenCase : test::NamedCase {
    QString text;
    qsizetype kept;
    QString shortened;
};

class ShortenedLines : public testing::TestWithParam<ShortenCase> {};

TEST_P(ShortenedLines, KeepTheBeginningAndTheEndOfEachLongLine) {
    EXPECT_EQ(shortenedLines(GetParam().text, GetParam().kept), GetParam().shortened);
}

const QString grinning = QStringLiteral("\U0001F600");  // two UTF-16 units

// With 7 kept, head and tail are 3 units each. In "ab", pair, "cdefgh" the head would end on the
// pair's first half, so it shrinks to 2 and the result has 6 units.
INSTANTIATE_TEST_SUITE_P(
    Cases, ShortenedLines,
    testing::Values(
        ShortenCase{"ShortLineAsItIs", "/music/a.mp3", 12, "/music/a.mp3"},
        ShortenCase{"LongLineCut", "/music/abcdef.mp3", 9, "/mus\u2026.mp3"},
        ShortenCase{"EveryLongLine", "Could not open\n/abcdefghij\n\nNo such file", 7,
                    "Cou\u2026pen\n/ab\u2026hij\n\nNo \u2026ile"},
        ShortenCase{"PairBeforeTheCutKeptWhole", "ab" + grinning + "cdefgh", 7, "ab\u2026fgh"},
        ShortenCase{"PairAfterTheCutKeptWhole", "abcdef" + grinning + "gh", 7, "abc\u2026gh"}),
    test::caseName<ShortenCase>);

TEST(LongestLineLength, IsInUtf16Units) {
    EXPECT_EQ(longestLineLength(""), 0);
    // The final break opens an empty last line, which counts as a line of length 0.
    EXPECT_EQ(longestLineLength("ab\nabcd\n"), 4);
    EXPECT_EQ(longestLineLength(grinning), 2);
}

}  // namespace
}  // namespace melorack
