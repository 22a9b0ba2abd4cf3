// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Text as it is printed to a terminal, a pipe or a log: control characters
// escaped as `ls -b` shows them, everything else as it was.
#include "printed_text.h"

#include "path_bytes.h"

#include "case_name.h"
#include "print_text.h"

#include <gtest/gtest.h>

namespace melorack {
namespace {

using test::NamedCase;

struct PrintedCase : NamedCase {
    QByteArray bytes;    // the text as its bytes (path_bytes.h)
    QByteArray printed;  // the bytes printed, where line feeds are the text's own
};

class Printed : public testing::TestWithParam<PrintedCase> {};

TEST_P(Printed, EscapesEachControlCharacterAndNothingElse) {
    EXPECT_EQ(encodePathBytes(printedText(decodePathBytes(GetParam().bytes))), GetParam().printed);
}

INSTANTIATE_TEST_SUITE_P(
    Texts, Printed,
    testing::Values(
        PrintedCase{{"PlainText"},
                    "Could not read: /music/Ann (Input/output error)",
                    "Could not read: /music/Ann (Input/output error)"},
        PrintedCase{{"EscapeAndBell"},
                    "a\x1b]0;title\x07"
                    "b",
                    "a\\033]0;title\\ab"},
        PrintedCase{{"NamedC0"}, "\b\t\v\f\r", "\\b\\t\\v\\f\\r"},
        PrintedCase{{"OtherC0"}, QByteArray("\x00\x01\x1f", 3), "\\000\\001\\037"},
        PrintedCase{{"LineFeedsKept"}, "one\n\ntwo\n", "one\n\ntwo\n"},
        PrintedCase{{"Delete"}, "a\x7f", "a\\177"},
        PrintedCase{{"C1CodePoints"}, "\xc2\x80\xc2\x9b\xc2\x9f", "\\302\\200\\302\\233\\302\\237"},
        PrintedCase{{"NoBreakSpaceAfterC1"}, "\xc2\xa0", "\xc2\xa0"},
        PrintedCase{{"BytesNotUtf8FromC1"}, "a\x9b\x80\x9f", "a\\233\\200\\237"},
        PrintedCase{{"BytesNotUtf8AboveC1"}, "Bj\xf6rk \xa0", "Bj\xf6rk \xa0"},
        PrintedCase{{"LettersWhoseBytesLookLikeC1"},
                    "\xc5\x9b\xc3\x84\xe2\x80\x94\xf0\x9f\x8e\xb5",
                    "\xc5\x9b\xc3\x84\xe2\x80\x94\xf0\x9f\x8e\xb5"},
        PrintedCase{{"BackslashAsItIs"}, "c:\\033", "c:\\033"}),
    test::caseName<PrintedCase>);

// A name shown on one line: its line feeds are escaped too.
TEST(PrintedName, EscapesLineFeeds) {
    EXPECT_EQ(printedText(QStringLiteral("a\nb\r\n"), LineFeeds::Escape),
              QStringLiteral("a\\nb\\r\\n"));
    EXPECT_EQ(printedText(QStringLiteral("a\nb"), LineFeeds::Keep), QStringLiteral("a\nb"));
}

}  // namespace
}  // namespace melorack
