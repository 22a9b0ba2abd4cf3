// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

namespace melorack {

// Whether the line feeds of a text are its own lines (a message's), or part
// of a name, which is to be shown on one line.
enum class LineFeeds { Keep, Escape };

// Text as it is printed to a terminal, a pipe or a log: every control
// character is shown as `ls -b` shows it in a name, "\033", "\r", "\t",
// "\177", so that a name cannot move the cursor, retitle or clear the
// terminal, or start a forged line of a log. These are C0 (but the line feed
// where `lineFeeds` keeps it), DEL and the C1 code points U+0080 to U+009F of
// the text, written as their UTF-8 bytes ("\302\233"); a letter's bytes
// never are. A byte that is not UTF-8 (path_bytes.h) from 0x80 to 0x9F,
// which a terminal of 8-bit characters would take as C1, is escaped as well
// ("\233"). Nothing else changes, a backslash included.
QString printedText(QStringView text, LineFeeds lineFeeds = LineFeeds::Keep);

}  // namespace melorack
