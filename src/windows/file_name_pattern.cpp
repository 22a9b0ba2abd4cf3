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

// File names hold no separator, so the path form of the wildcards serves.
FileNamePattern::FileNamePattern(const QString& pattern)
    : expression_(QRegularExpression::wildcardToRegularExpression(pattern),
                  QRegularExpression::CaseInsensitiveOption) {
    expression_.optimize();
}

bool FileNamePattern::matches(const QString& name) const {
    return expression_.match(name).hasMatch();
}

}  // namespace melorack
