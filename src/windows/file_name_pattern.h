#pragma once

#include <QString>

namespace melorack {

// The extension a name pattern stands for: the pattern without its first
// character, ".html" for "*.html".
QString patternExtension(const QString& pattern);

// The name with `extension` appended unless it already ends in it, letter
// case included: "songs.HTML" becomes "songs.HTML.html".
QString withExtension(const QString& name, const QString& extension);

// Whether a file name matches a pattern of "*" and "?" wildcards, letter case
// ignored.
bool matchesPattern(const QString& name, const QString& pattern);

}  // namespace melorack
