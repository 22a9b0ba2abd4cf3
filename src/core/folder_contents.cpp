// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder_contents.h"

#include "file_name_pattern.h"
#include "folder_names.h"

#include <algorithm>

namespace melorack {

namespace {

// Returns either the subfolders of one folder or those of its files that match a pattern, sorted.
// Both functions go the same way: read through readFolderNames(), pass a failed read on as
// nullopt, drop the names that begin with a dot, then sort what is left. An empty list therefore
// means a folder that was read and held nothing fitting.
bool isHidden(const QString& name) {
    return name.startsWith(QLatin1Char('.'));
}

}  // namespace

void sortIgnoringCase(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int ignoringCase = a.compare(b, Qt::CaseInsensitive);
        // Names equal but for case fall back to the case-sensitive order, so "A.mp3" comes before
        // "a.mp3"; std::sort is not stable and could otherwise leave them either way round.
        return ignoringCase != 0 ? ignoringCase < 0 : a < b;
    });
}

std::optional<QStringList> subfolderNames(const QString& folder) {
    std::optional<FolderNames> read = readFolderNames(folder);
    if (!read) {
        return std::nullopt;
    }
    QStringList names;
    for (const QString& name : read->folders) {
        if (!isHidden(name)) {
            names.append(name);
        }
    }
    sortIgnoringCase(names);
    return names;
}

std::optional<QStringList> matchingFileNames(const QString& folder, const QString& pattern) {
    std::optional<FolderNames> read = readFolderNames(folder);
    if (!read) {
        return std::nullopt;
    }
    const FileNamePattern matcher(pattern);
    QStringList names;
    for (const QString& name : read->files) {
        if (!isHidden(name) && matcher.matches(name)) {
            names.append(name);
        }
    }
    sortIgnoringCase(names);
    return names;
}

}  // namespace melorack
