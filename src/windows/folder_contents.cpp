/*
 * Lists the names directly inside a folder, sorted without regard to case. A folder that cannot be
 * read gives nullopt and one with nothing to list gives an empty list, so a caller can tell the
 * two apart.
 */
#include "windows/folder_contents.h"

#include "windows/file_name_pattern.h"

#include <QDir>
#include <QFileInfo>

#include <algorithm>

namespace melorack {

namespace {

// Asked first because entryList() returns an empty list for a folder it cannot read.
bool canList(const QString& folder) {
    const QFileInfo info(folder);
    return info.isDir() && info.isReadable() && info.isExecutable();
}

}  // namespace

void sortIgnoringCase(QStringList& names) {
    std::sort(names.begin(), names.end(), [](const QString& a, const QString& b) {
        const int ignoringCase = a.compare(b, Qt::CaseInsensitive);
        // Names that differ only in case fall back to the exact comparison, so "ABC" comes before
        // "abc" whatever order the disk gave.
        return ignoringCase != 0 ? ignoringCase < 0 : a < b;
    });
}

std::optional<QStringList> subfolderNames(const QString& folder) {
    if (!canList(folder)) {
        return std::nullopt;
    }
    QStringList names = QDir(folder).entryList(QDir::Dirs | QDir::NoDotAndDotDot, QDir::NoSort);
    sortIgnoringCase(names);
    return names;
}

std::optional<QStringList> matchingFileNames(const QString& folder, const QString& pattern) {
    if (!canList(folder)) {
        return std::nullopt;
    }
    const FileNamePattern matcher(pattern);
    QStringList names;
    for (const QString& name : QDir(folder).entryList(QDir::Files, QDir::NoSort)) {
        if (matcher.matches(name)) {
            names.append(name);
        }
    }
    sortIgnoringCase(names);
    return names;
}

}  // namespace melorack
