// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QRegularExpression>
#include <QString>

namespace melorack {

// The extension a name pattern stands for: the pattern without its first
// character, ".html" for "*.html".
QString patternExtension(const QString& pattern);

// The name with `extension` appended unless it already ends in it, letter
// case included: "songs.HTML" becomes "songs.HTML.html".
QString withExtension(const QString& name, const QString& extension);

// A pattern of "*" and "?" wildcards, "*.html" say, made ready once to tell
// which file names match it, letter case ignored.
class FileNamePattern {
public:
    explicit FileNamePattern(const QString& pattern);
    bool matches(const QString& name) const;

private:
    QRegularExpression expression_;
};

}  // namespace melorack
