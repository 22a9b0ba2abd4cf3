#pragma once

#include <QString>

#include <ostream>

// Readable failure messages for text. Every test file of this program
// includes it, so that all of them print text the same way.
inline void PrintTo(const QString& text, std::ostream* out) {
    *out << '"' << text.toStdString() << '"';
}
