// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "mp3_name.h"

#include <QString>

#include <gtest/gtest.h>

#include <ostream>

namespace melorack {
namespace {

// Holds two checks of the .mp3 ending to the same answers: hasMp3Extension() takes a name's bytes,
// isMp3Extension() the last characters of its decoded text. Each name runs through both, so a
// change to one alone fails here.
struct NameCase {
    const char* name;  // UTF-8
    bool mp3;
};

void PrintTo(const NameCase& tested, std::ostream* out) {
    *out << '"' << tested.name << '"';
}

class Mp3Name : public testing::TestWithParam<NameCase> {};

TEST_P(Mp3Name, BytesAndTextFollowTheOneRule) {
    const NameCase& tested = GetParam();
    EXPECT_EQ(hasMp3Extension(tested.name), tested.mp3);
    const QString text = QString::fromUtf8(tested.name);
    // right() gives the whole text when it is shorter than the extension, so "mp3" and the empty
    // name reach the check uncut.
    EXPECT_EQ(isMp3Extension(QStringView(text).right(mp3ExtensionLength)), tested.mp3);
}

// The ending must be the very last characters: "a.mp3 " fails for its trailing space.
const NameCase names[] = {
    {"song.mp3", true},
    {"SONG.MP3", true},
    {"a.Mp3", true},
    {"a.mP3", true},
    {".mp3", true},
    {"a.mp3.mp3", true},
    {"mp3", false},
    {"a.mp4", false},
    {"a.mp3.txt", false},
    {"a_mp3", false},
    {"a.mp3 ", false},
    {"", false},
    // Only ASCII counts: a full-width "m", a superscript three.
    {"a.\xEF\xBD\x8Dp3", false},
    {"a.mp\xC2\xB3", false},
};

INSTANTIATE_TEST_SUITE_P(Names, Mp3Name, testing::ValuesIn(names));

}  // namespace
}  // namespace melorack
