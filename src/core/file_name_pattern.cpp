// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_name_pattern.h"

#include "path_bytes.h"

#include <QRegularExpression>

namespace melorack {

QString patternExtension(const QString& pattern) {
    return pattern.mid(1);
}

QString withExtension(const QString& name, const QString& extension) {
    if (name.endsWith(extension, Qt::CaseSensitive)) {
        return name;
    }
    return name + extension;
}

// File names hold no separator, so the path form of the wildcards serves.
FileNamePattern::FileNamePattern(const QString& pattern)
    : expression_(QRegularExpression::wildcardToRegularExpression(pattern),
                  QRegularExpression::CaseInsensitiveOption) {
    expression_.optimize();
}

// A name's bytes that are not UTF-8 are matched as the lists show them,
// since a regular expression takes only valid text.
bool FileNamePattern::matches(const QString& name) const {
    return expression_.match(shownText(name)).hasMatch();
}

}  // namespace melorack
