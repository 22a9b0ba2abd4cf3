// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// LineWriter::writeLine encodes each line as UTF-8 on its own, as
// QString::toUtf8() does: one to four bytes a character, and "?" for a
// surrogate without its partner.
#include "text_file.h"

#include "case_name.h"
#include "test_folders.h"

#include <QByteArray>
#include <QString>
#include <QStringView>

#include <gtest/gtest.h>

#include <ostream>

namespace melorack {
namespace {

struct EncodingCase : test::NamedCase {
    QString line;
    QByteArray bytes;  // the line's bytes, without the line end
};

// UTF-16 code units as they stand, lone surrogates too.
QString units(const char16_t* text) {
    return QStringView(text).toString();
}

class Utf8Line : public testing::TestWithParam<EncodingCase> {};

TEST_P(Utf8Line, IsWrittenAsItsUtf8Bytes) {
    test::TestFolders folders;
    const QString path = folders.path("lines.txt");
    LineWriter writer(path, LineWriter::Mode::Replace);
    ASSERT_TRUE(writer.open()) << writer.errorString().toStdString();
    writer.writeLine(u"first");  // the line goes after what is buffered already
    writer.writeLine(GetParam().line);
    ASSERT_TRUE(writer.commit()) << writer.errorString().toStdString();

    EXPECT_EQ(test::readFile(path), "first\r\n" + GetParam().bytes + "\r\n");
    EXPECT_EQ(GetParam().line.toUtf8(), GetParam().bytes) << "as QString::toUtf8() encodes it";
}

// A line longer than one block of the writer, of three-byte characters.
const QString longLine(700'000, QChar(0x20AC));
const QByteArray longLineBytes = QByteArray("\xE2\x82\xAC").repeated(700'000);

INSTANTIATE_TEST_SUITE_P(
    Lines, Utf8Line,
    testing::Values(EncodingCase{"Empty", units(u""), ""},
                    EncodingCase{"Ascii", units(u"Abc 123 ~\x7F"), "Abc 123 ~\x7F"},
                    EncodingCase{"FirstOfTwoBytes", units(u"\x80"), "\xC2\x80"},
                    EncodingCase{"TwoBytes", units(u"Zo\xEB"), "Zo\xC3\xAB"},
                    EncodingCase{"LastOfTwoBytes", units(u"\x7FF"), "\xDF\xBF"},
                    EncodingCase{"FirstOfThreeBytes", units(u"\x800"), "\xE0\xA0\x80"},
                    EncodingCase{"ThreeBytes", units(u"\x20AC"), "\xE2\x82\xAC"},
                    EncodingCase{"BelowTheSurrogates", units(u"\xD7FF"), "\xED\x9F\xBF"},
                    EncodingCase{"AboveTheSurrogates", units(u"\xE000"), "\xEE\x80\x80"},
                    EncodingCase{"LastOfThreeBytes", units(u"\xFFFF"), "\xEF\xBF\xBF"},
                    // Characters beyond U+FFFF, each a pair of surrogates.
                    EncodingCase{"FirstOfFourBytes", units(u"\xD800\xDC00"), "\xF0\x90\x80\x80"},
                    EncodingCase{"FourBytes", units(u"\xD83D\xDE00"), "\xF0\x9F\x98\x80"},
                    EncodingCase{"LastOfFourBytes", units(u"\xDBFF\xDFFF"), "\xF4\x8F\xBF\xBF"},
                    EncodingCase{"LoneHighSurrogate", units(u"a\xD83D-b"), "a?-b"},
                    EncodingCase{"HighSurrogateAtTheEnd", units(u"a\xD83D"), "a?"},
                    EncodingCase{"LoneLowSurrogate", units(u"\xDE00x"), "?x"},
                    EncodingCase{"SurrogatesTheWrongWayRound", units(u"\xDE00\xD83D"), "??"},
                    EncodingCase{"HighSurrogateBeforeAPair", units(u"\xD83D\xD83D\xDE00"),
                                 "?\xF0\x9F\x98\x80"},
                    EncodingCase{"Mixed", units(u"Zo\xEB \x2013 \xD83D\xDE00 \x20AC!"),
                                 "Zo\xC3\xAB \xE2\x80\x93 \xF0\x9F\x98\x80 \xE2\x82\xAC!"},
                    EncodingCase{"LongerThanABlock", longLine, longLineBytes}),
    test::caseName<EncodingCase>);

}  // namespace
}  // namespace melorack
