// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Names' bytes as text and back: valid UTF-8 decodes as it stands, every other
// byte becomes a lone surrogate U+DC80 to U+DCFF and is encoded back to itself.
#include "path_bytes.h"

#include "case_name.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <gtest/gtest.h>

#include <iomanip>
#include <ostream>

// Text in failure messages as its UTF-16 code units, lone surrogates too.
inline void PrintTo(const QString& text, std::ostream* out) {
    // The width holds for one number only and is set again for each unit, while the hexadecimal
    // base stays on the stream until std::dec puts it back.
    for (const QChar c : text) {
        *out << " U+" << std::hex << std::uppercase << std::setw(4) << std::setfill('0')
             << static_cast<unsigned>(c.unicode());
    }
    *out << std::dec;
}

namespace melorack {
namespace {

// UTF-16 code units as they stand, lone surrogates too.
QString units(const char16_t* text) {
    // The units are copied without decoding, so a half pair that is not valid UTF-16 reaches the
    // test unchanged. The text ends at the first zero unit.
    return QStringView(text).toString();
}

struct CodecCase : test::NamedCase {
    QByteArray bytes;
    QString text;
};

class PathBytes : public testing::TestWithParam<CodecCase> {};

// Both directions are checked against written-out values. A round trip alone would pass even if
// the two functions shared the same wrong escape.
TEST_P(PathBytes, DecodeAndEncodeBackToTheSameBytes) {
    EXPECT_EQ(decodePathBytes(GetParam().bytes), GetParam().text);
    EXPECT_EQ(encodePathBytes(GetParam().text), GetParam().bytes);
}

// A broken sequence is escaped byte by byte: E2 82 before "A" gives U+DCE2 U+DC82, and the "A"
// stays itself. Literals are split before such an "A" because it would otherwise be read as one
// more hex digit of the escape.
INSTANTIATE_TEST_SUITE_P(
    Names, PathBytes,
    testing::Values(
        CodecCase{"Empty", "", units(u"")},
        CodecCase{"Ascii", "/tmp/cafe ~\x7F", units(u"/tmp/cafe ~\x7F")},
        CodecCase{"TwoBytes", "/tmp/caf\xC3\xA9", units(u"/tmp/caf\xE9")},
        CodecCase{"ThreeBytes", "\xE2\x82\xAC", units(u"\x20AC")},
        CodecCase{"FourBytes", "\xF0\x9F\x98\x80", units(u"\xD83D\xDE00")},
        CodecCase{"HighestCodePoint", "\xF4\x8F\xBF\xBF", units(u"\xDBFF\xDFFF")},
        CodecCase{"ReplacementCharacterItself", "\xEF\xBF\xBD", units(u"\xFFFD")},
        CodecCase{"Latin1", "/tmp/caf\xE9", units(u"/tmp/caf\xDCE9")},
        CodecCase{"Latin1Folders", "/B\xE4nde/Bj\xF6rk - a.mp3",
                  units(u"/B\xDCE4nde/Bj\xDCF6rk - a.mp3")},
        CodecCase{"LoneContinuation", "\x80", units(u"\xDC80")},
        CodecCase{"HighestByte", "\xFF", units(u"\xDCFF")},
        CodecCase{"LeadThenAscii",
                  "\xC3"
                  "A",
                  units(u"\xDCC3"
                        "A")},
        CodecCase{"TruncatedInTheMiddle",
                  "\xE2\x82"
                  "A",
                  units(u"\xDCE2\xDC82"
                        "A")},
        CodecCase{"TruncatedAtTheEnd", "a\xF0\x9F\x98", units(u"a\xDCF0\xDC9F\xDC98")},
        CodecCase{"OverlongTwoBytes", "\xC0\xAF", units(u"\xDCC0\xDCAF")},
        CodecCase{"OverlongThreeBytes", "\xE0\x80\xAF", units(u"\xDCE0\xDC80\xDCAF")},
        CodecCase{"OverlongFourBytes", "\xF0\x8F\xBF\xBF", units(u"\xDCF0\xDC8F\xDCBF\xDCBF")},
        // A surrogate encoded as three bytes (as CESU-8 does) is not UTF-8:
        // it must not come back as the escape of another byte.
        CodecCase{"EncodedSurrogate", "\xED\xB3\xA9", units(u"\xDCED\xDCB3\xDCA9")},
        CodecCase{"EncodedHighSurrogate", "\xED\xA0\xBD", units(u"\xDCED\xDCA0\xDCBD")},
        CodecCase{"BeyondTheHighestCodePoint", "\xF4\x90\x80\x80",
                  units(u"\xDCF4\xDC90\xDC80\xDC80")},
        CodecCase{"LeadOfFiveBytes", "\xF8\x88\x80\x80\x80",
                  units(u"\xDCF8\xDC88\xDC80\xDC80\xDC80")},
        CodecCase{"EscapeAfterAPair", "\xF0\x9F\x98\x80\xE9", units(u"\xD83D\xDE00\xDCE9")},
        CodecCase{"EscapeBeforeAPair", "\xE9\xF0\x9F\x98\x80", units(u"\xDCE9\xD83D\xDE00")}),
    test::caseName<CodecCase>);

// Bytes below 0x80 are left out, being ASCII and valid alone. From 0x80 on no byte is UTF-8 by
// itself, so each must give 0xDC00 plus its value: 0x80 becomes U+DC80 and 0xFF becomes U+DCFF.
TEST(PathBytesEveryByte, OutsideUtf8BecomesItsOwnEscape) {
    for (int byte = 0x80; byte <= 0xFF; ++byte) {
        const QByteArray alone(1, static_cast<char>(byte));
        const QString escape(QChar(static_cast<char16_t>(0xDC00 + byte)));
        EXPECT_EQ(decodePathBytes(alone), escape) << byte;
        EXPECT_EQ(encodePathBytes(escape), alone) << byte;
    }
}

// Every pair of bytes survives the trip, and where the pair is UTF-8 it is
// decoded as Qt decodes it.
TEST(PathBytesEveryPair, SurvivesTheTripAndAgreesWithQtOnUtf8) {
    // ASSERT ends the test at the first pair that fails, where EXPECT could print a message for
    // each of up to 65,536 pairs.
    for (int first = 0; first <= 0xFF; ++first) {
        for (int second = 0; second <= 0xFF; ++second) {
            const QByteArray bytes{static_cast<char>(first), static_cast<char>(second)};
            const QString text = decodePathBytes(bytes);
            ASSERT_EQ(encodePathBytes(text), bytes) << first << ' ' << second;
            // Qt is asked only about valid pairs, since it puts U+FFFD where decodePathBytes()
            // puts an escape. C3 A9 is compared as one "é"; C3 41 has only the round trip to pass.
            if (QUtf8StringView(bytes).isValidUtf8()) {
                ASSERT_EQ(text, QString::fromUtf8(bytes)) << first << ' ' << second;
            }
        }
    }
}

// These cases go one way only: a "?" decodes to a plain question mark, so the text cannot come
// back from its bytes.
struct EncodeCase : test::NamedCase {
    QString text;
    QByteArray bytes;
};

class TextNoNameHolds : public testing::TestWithParam<EncodeCase> {};

TEST_P(TextNoNameHolds, IsEncodedWithAQuestionMarkForEachLoneSurrogate) {
    EXPECT_EQ(encodePathBytes(GetParam().text), GetParam().bytes);
}

// Only U+DC80 to U+DCFF stand for bytes. U+DC41 lies below them, as byte 0x41 is "A" and never
// needs an escape. A low surrogate before a high one is no pair, so U+DE00 U+D83D gives two
// question marks and not one.
INSTANTIATE_TEST_SUITE_P(
    Texts, TextNoNameHolds,
    testing::Values(EncodeCase{"LoneHighSurrogate", units(u"a\xD83D-b"), "a?-b"},
                    EncodeCase{"HighSurrogateAtTheEnd", units(u"a\xD83D"), "a?"},
                    EncodeCase{"LowSurrogateBelowTheEscapes", units(u"\xDC41"), "?"},
                    EncodeCase{"LowSurrogateAboveTheEscapes", units(u"\xDD00\xDFFF"), "??"},
                    EncodeCase{"SurrogatesTheWrongWayRound", units(u"\xDE00\xD83D"), "??"}),
    test::caseName<EncodeCase>);

// Only the escape U+DCF6 is replaced. The pair D83D DE00 also holds a low surrogate, but it is a
// whole character and must stay, as must the "é" that was decoded properly.
TEST(ShownText, ShowsEscapedBytesAsTheReplacementCharacter) {
    EXPECT_EQ(shownText(units(u"Bj\xDCF6rk \xD83D\xDE00 caf\xE9")),
              units(u"Bj\xFFFDrk \xD83D\xDE00 caf\xE9"));
    EXPECT_EQ(shownText(u"plain"), "plain");
}

}  // namespace
}  // namespace melorack
