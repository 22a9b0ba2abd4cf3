// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace melorack {

// The length, in UTF-16 units, of the longest line of `text`.
qsizetype longestLineLength(const QString& text);

// `text` with every line longer than `kept` characters cut down to `kept`:
// its beginning and its end, an ellipsis in place of the middle. A character
// written as two UTF-16 units is kept or cut whole.
QString shortenedLines(const QString& text, qsizetype kept);

}  // namespace melorack
