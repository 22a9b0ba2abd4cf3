// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <stop_token>
#include <string>
#include <string_view>
#include <vector>

namespace melorack::walk {

// The names of one kind of entry in one folder, kept in a single block.
class NameList {
public:
    void add(std::string_view name);

    // Puts the names in listing order; the keys are dropped afterwards. A
    // long list is sorted in parts, so that a stop is heard on the way; then
    // the list is left empty and false comes back.
    bool sortInOrder(const std::stop_token& stop = {});

    size_t size() const { return entries_.size(); }
    std::string_view name(size_t index) const {
        const Entry& entry = entries_[index];
        return std::string_view(names_).substr(entry.name, entry.nameLength);
    }
    // Where the name at `index` stood among the names as they were added, so
    // that what was known of each entry can be kept beside the list.
    size_t addedAs(size_t index) const { return entries_[index].added; }

    // Whether `left` comes before `right` in a folder's listing order, for
    // the few names that are not worth a list.
    static bool precedesInListing(std::string_view left, std::string_view right);

    void clear() {
        names_ = {};
        keys_ = {};
        entries_ = {};
    }

private:
    struct Entry {
        size_t name;
        size_t nameLength;
        size_t key;
        size_t keyLength;
        size_t added;
    };

    bool precedes(const Entry& left, const Entry& right) const;

    std::string names_;
    std::u16string keys_;
    std::vector<Entry> entries_;
};

}  // namespace melorack::walk
