#include "windows/file_name_pattern.h"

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

bool matchesPattern(const QString& name, const QString& pattern) {
    // File names hold no separator, so the path form of the wildcards serves.
    const QRegularExpression wildcard(QRegularExpression::wildcardToRegularExpression(pattern),
                                      QRegularExpression::CaseInsensitiveOption);
    return wildcard.match(name).hasMatch();
}

}  // namespace melorack
