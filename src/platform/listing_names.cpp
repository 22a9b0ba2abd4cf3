/*
 * Puts names in listing order: by upper-cased UTF-16 key, then by raw bytes. NameList packs all
 * names into one string and all keys into another, and its entries hold offsets and lengths, so a
 * sort moves only the entries. precedesInListing applies the same order to two names outside a
 * list.
 */
#include "platform/listing_names.h"

#include <QString>

#include <algorithm>
#include <cstring>

namespace melorack::walk {

namespace {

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
        keys.push_back(c.toUpper().unicode());
    }
}

int compareBytes(std::string_view left, std::string_view right) {
    // Bytes compare unsigned, as QByteArray orders them.
    const size_t common = std::min(left.size(), right.size());
    const int byBytes = std::memcmp(left.data(), right.data(), common);
    if (byBytes != 0) {
        return byBytes;
    }
    // With the common part equal, the shorter name goes first: "ab" before "abc".
    return left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
}

}  // namespace

bool precedesInListing(std::string_view left, std::string_view right) {
    std::u16string leftKey;
    std::u16string rightKey;
    appendOrderKey(leftKey, left);
    appendOrderKey(rightKey, right);
    const int byKey = leftKey.compare(rightKey);
    // Equal keys do not mean equal names: "A.mp3" and "a.mp3" share one, and byte 0x41 then puts
    // "A.mp3" before 0x61.
    return byKey != 0 ? byKey < 0 : compareBytes(left, right) < 0;
}

void NameList::add(std::string_view name) {
    // Both offsets are taken before the appends move the ends. The key's length is known only
    // afterwards, as it can differ from the name's: "é" is two bytes in UTF-8 but one code unit.
    Entry entry{names_.size(), name.size(), keys_.size(), 0};
    names_.append(name);
    appendOrderKey(keys_, name);
    entry.keyLength = keys_.size() - entry.key;
    entries_.push_back(entry);
}

void NameList::sortInOrder() {
    std::sort(entries_.begin(), entries_.end(),
              [this](const Entry& left, const Entry& right) { return precedes(left, right); });
    // Only the sort needs the keys. Once they are gone the entries' key offsets are stale, so all
    // names must be added before the one sort.
    keys_.clear();
    keys_.shrink_to_fit();
}

bool NameList::precedes(const Entry& left, const Entry& right) const {
    const std::u16string_view keys(keys_);
    const int byKey =
        keys.substr(left.key, left.keyLength).compare(keys.substr(right.key, right.keyLength));
    if (byKey != 0) {
        return byKey < 0;
    }
    const std::string_view names(names_);
    return compareBytes(names.substr(left.name, left.nameLength),
                        names.substr(right.name, right.nameLength)) < 0;
}

}  // namespace melorack::walk
