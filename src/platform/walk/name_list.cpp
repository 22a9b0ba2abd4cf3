// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "name_list.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace melorack::walk {

namespace {

// Gathers names into one byte block and their upper-cased UTF-16 keys into a second, with entries
// that hold offsets into both, so that sorting moves only the entries. Order goes by key first and
// by the raw bytes on a tie. Every add must come before sortInOrder, which drops the keys that the
// comparison reads.
bool isAscii(std::string_view name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

// Appends the name's sort key: the name as UTF-16, upper-cased one code unit
// at a time.
void appendOrderKey(std::u16string& keys, std::string_view name) {
    if (isAscii(name)) {
        for (const char c : name) {
            keys.push_back(static_cast<char16_t>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c));
        }
        return;
    }
    const QString decoded = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (const QChar c : decoded) {
        // Most letters of such a name are ASCII still, which need no table.
        const char16_t unit = c.unicode();
        keys.push_back(unit < 0x80 ? static_cast<char16_t>(
                                         unit >= 'a' && unit <= 'z' ? unit - ('a' - 'A') : unit)
                                   : c.toUpper().unicode());
    }
}

int compareBytes(std::string_view left, std::string_view right) {
    // Bytes compare unsigned, as QByteArray orders them.
    const size_t common = std::min(left.size(), right.size());
    const int byBytes = std::memcmp(left.data(), right.data(), common);
    if (byBytes != 0) {
        return byBytes;
    }
    return left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
}

}  // namespace

void NameList::add(std::string_view name) {
    // Offsets, unlike pointers, stay right when a block grows: "ab" then "c" start at 0 and 2. The
    // key's length is known only after decoding, as a two-byte "é" makes one unit.
    Entry entry{names_.size(), name.size(), keys_.size(), 0, entries_.size()};
    names_.append(name);
    appendOrderKey(keys_, name);
    entry.keyLength = keys_.size() - entry.key;
    entries_.push_back(entry);
}

bool NameList::sortInOrder(const std::stop_token& stop) {
    // A part takes some milliseconds to sort, and so does the widest merge.
    constexpr size_t partSize = 1 << 15;
    const auto inOrder = [this](const Entry& left, const Entry& right) {
        return precedes(left, right);
    };
    const auto stopped = [&] {
        if (!stop.stop_requested()) {
            return false;
        }
        clear();
        return true;
    };
    const size_t count = entries_.size();
    for (size_t start = 0; start < count; start += partSize) {
        if (stopped()) {
            return false;
        }
        std::sort(entries_.begin() + start, entries_.begin() + std::min(start + partSize, count),
                  inOrder);
    }
    // Each round doubles the sorted width. With 70000 names the parts start at 0, 32768 and 65536;
    // the first round merges the first two and leaves the third, which has no partner, and the
    // second round merges it in.
    for (size_t width = partSize; width < count; width *= 2) {
        for (size_t start = 0; start + width < count; start += 2 * width) {
            if (stopped()) {
                return false;
            }
            std::inplace_merge(entries_.begin() + start, entries_.begin() + start + width,
                               entries_.begin() + std::min(start + 2 * width, count), inOrder);
        }
    }
    // clear() alone would keep the capacity, so the shrink asks for the memory back.
    keys_.clear();
    keys_.shrink_to_fit();
    return true;
}

bool NameList::precedesInListing(std::string_view left, std::string_view right) {
    NameList pair;
    pair.add(left);
    pair.add(right);
    return pair.precedes(pair.entries_[0], pair.entries_[1]);
}

bool NameList::precedes(const Entry& left, const Entry& right) const {
    const std::u16string_view keys(keys_);
    const int byKey =
        keys.substr(left.key, left.keyLength).compare(keys.substr(right.key, right.keyLength));
    if (byKey != 0) {
        return byKey < 0;
    }
    // Names such as "a" and "A", or different invalid bytes that both decode to U+FFFD, share a
    // key. The bytes settle these ties, because std::sort keeps no order among equals; "A" (0x41)
    // comes before "a" (0x61).
    const std::string_view names(names_);
    return compareBytes(names.substr(left.name, left.nameLength),
                        names.substr(right.name, right.nameLength)) < 0;
}

}  // namespace melorack::walk
