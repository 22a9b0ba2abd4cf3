// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QChar>
#include <QStringView>

#include <string_view>

namespace melorack {

// What makes a file an MP3 file: its name ends in ".mp3", letter case
// ignored. Only the ASCII letters count as the two cases of "m" and "p", so
// the rule reads the same on bytes and on text.
inline constexpr qsizetype mp3ExtensionLength = 4;

namespace mp3_name_detail {

constexpr bool readsMp3(char32_t dot, char32_t m, char32_t p, char32_t three) {
    return dot == U'.' && (m == U'm' || m == U'M') && (p == U'p' || p == U'P') && three == U'3';
}

constexpr char32_t unit(char c) {
    return static_cast<unsigned char>(c);
}

constexpr char32_t unit(QChar c) {
    return c.unicode();
}

}  // namespace mp3_name_detail

// True when `tail`, four bytes or four UTF-16 units, reads ".mp3".
template <typename Text>
constexpr bool isMp3Extension(const Text& tail) {
    using mp3_name_detail::unit;
    return static_cast<qsizetype>(tail.size()) == mp3ExtensionLength &&
           mp3_name_detail::readsMp3(unit(tail[0]), unit(tail[1]), unit(tail[2]), unit(tail[3]));
}

// True when the file name `name` (bytes) ends in ".mp3".
constexpr bool hasMp3Extension(std::string_view name) {
    constexpr auto length = static_cast<std::string_view::size_type>(mp3ExtensionLength);
    return name.size() >= length && isMp3Extension(name.substr(name.size() - length));
}

}  // namespace melorack
