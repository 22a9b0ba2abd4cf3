// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_file.h"

#include "case_name.h"
#include "print_text.h"
#include "test_folders.h"

#include <gtest/gtest.h>

namespace melorack {
namespace {

using LineEnds = LineReader::LineEnds;

// Pins down where LineReader ends a line. A case's bytes go into a file in a fresh folder,
// readLines() reads them back raw until the end, and the list must match exactly, so a lost or
// extra empty line fails too. CrLfOrLf keeps a lone CR inside its line, while AlsoLoneCr ends a
// line there as well.
struct LineEndCase : test::NamedCase {
    QByteArray bytes;
    LineEnds lineEnds;
    QByteArrayList lines;
};

QByteArrayList readLines(const QString& path, LineEnds lineEnds) {
    LineReader reader(path, lineEnds);
    EXPECT_TRUE(reader.open()) << reader.errorString().toStdString();
    QByteArrayList lines;
    // The end is asked for before each read, so a break at the very end adds no empty line:
    // "a\rb\rc\r" gives three lines.
    while (!reader.atEnd()) {
        lines.append(reader.readRawLine());
    }
    EXPECT_FALSE(reader.failed());
    return lines;
}

class LineEndsOfAFile : public testing::TestWithParam<LineEndCase> {};

TEST_P(LineEndsOfAFile, SplitTheLines) {
    test::TestFolders folders;
    test::writeFile(folders.path("text"), GetParam().bytes);
    EXPECT_EQ(readLines(folders.path("text"), GetParam().lineEnds), GetParam().lines);
}

// The reader takes the file in blocks of 1 MiB: a CR LF may be cut in two.
const QByteArray blockLess1(1024 * 1024 - 1, 'x');

// In "Mixed", CR ends "a", CR LF ends an empty line, LF ends "b", a lone CR ends another empty
// line and "c" ends with the file. After 1,048,575 bytes of "x", the CR is the last byte of the
// first block.
INSTANTIATE_TEST_SUITE_P(
    Files, LineEndsOfAFile,
    testing::Values(
        LineEndCase{"CrLfOrLf", "a\r\nb\nc", LineEnds::CrLfOrLf, {"a", "b", "c"}},
        LineEndCase{"LoneCrInsideALine", "a\rb\r\n", LineEnds::CrLfOrLf, {"a\rb"}},
        LineEndCase{"CrOnly", "a\rb\rc\r", LineEnds::AlsoLoneCr, {"a", "b", "c"}},
        LineEndCase{"Mixed", "a\r\r\nb\n\rc", LineEnds::AlsoLoneCr, {"a", "", "b", "", "c"}},
        LineEndCase{
            "CrLfAcrossBlocks", blockLess1 + "\r\nz", LineEnds::AlsoLoneCr, {blockLess1, "z"}},
        LineEndCase{
            "CrAtTheEndOfABlockAndFile", blockLess1 + "\r", LineEnds::AlsoLoneCr, {blockLess1}},
        LineEndCase{
            "CrAtTheEndOfABlock", blockLess1 + "\rz", LineEnds::AlsoLoneCr, {blockLess1, "z"}}),
    test::caseName<LineEndCase>);

}  // namespace
}  // namespace melorack
