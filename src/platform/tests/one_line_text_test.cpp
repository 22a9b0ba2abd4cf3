// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Pasted text made one line: the line breaks at its ends go, each one inside
// becomes a space.
#include "one_line_text.h"

#include "case_name.h"
#include "print_text.h"

#include <gtest/gtest.h>

#include <ostream>

namespace melorack {
namespace {

// Checks asOneLine() against the expected text, and then with holdsLineBreak() that no break is
// left in the result. The second function is also tested by itself, since the first test leans on
// it.
struct OneLineCase : test::NamedCase {
    QString pasted;
    QString line;
};

class OneLine : public testing::TestWithParam<OneLineCase> {};

TEST_P(OneLine, DropsTheEndsAndJoinsTheLinesWithSpaces) {
    EXPECT_EQ(asOneLine(GetParam().pasted), GetParam().line);
    EXPECT_FALSE(holdsLineBreak(asOneLine(GetParam().pasted)));
}

// CR LF is one break, not two: in "a\n\nb\r\n\r\nc" both gaps hold two breaks and become two
// spaces. Spaces already there are kept, so " a \n b " has three between the letters, and those at
// the ends stay although breaks there go.
INSTANTIATE_TEST_SUITE_P(
    Texts, OneLine,
    testing::Values(OneLineCase{"OneLineAlready", " /music/a b ", " /music/a b "},
                    OneLineCase{"Empty", "", ""},
                    OneLineCase{"TerminalCopy", "/home/ann/Music\n", "/home/ann/Music"},
                    OneLineCase{"WindowsCopy", "/home/ann/Music\r\n", "/home/ann/Music"},
                    OneLineCase{"BreaksAtBothEnds", "\r\n\n/m\r\r\n", "/m"},
                    OneLineCase{"TwoNames", "Ann\nBob", "Ann Bob"},
                    OneLineCase{"CrLfInside", "Ann\r\nBob\r\n", "Ann Bob"},
                    OneLineCase{"CrAloneInside", "Ann\rBob", "Ann Bob"},
                    OneLineCase{"EachBreakASpace", "a\n\nb\r\n\r\nc", "a  b  c"},
                    OneLineCase{"OnlyBreaks", "\r\n\n", ""},
                    OneLineCase{"SpacesAroundKept", " a \n b ", " a   b "}),
    test::caseName<OneLineCase>);

TEST(LineBreak, IsACrOrAnLf) {
    EXPECT_TRUE(holdsLineBreak(u"a\nb"));
    EXPECT_TRUE(holdsLineBreak(u"a\r"));
    // A tab and the Unicode line separator U+2028 do not count as breaks.
    EXPECT_FALSE(holdsLineBreak(u"a\tb\x2028"));
}

}  // namespace
}  // namespace melorack
