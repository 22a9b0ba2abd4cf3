// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>
#include <QStringView>

namespace melorack {

// Names and settings as bytes and as text. The file system and the settings
// file hold bytes, which need not be UTF-8; the boxes and the lists hold text.
// Valid UTF-8 is decoded as it stands, and every byte that is not part of a
// valid sequence becomes a lone surrogate U+DC80 to U+DCFF (U+DC00 plus the
// byte), as Python's "surrogateescape" does. Encoding turns such a surrogate
// back into its byte, so that any name survives the trip into text and back
// unchanged.

QString decodePathBytes(QByteArrayView bytes);

// Any other lone surrogate, which no decoded name holds, is written as "?".
QByteArray encodePathBytes(QStringView text);

// The text as the pages and the song list show it, decoded from its bytes as
// they decode the names of the listing: what is not UTF-8 shows as U+FFFD.
QString shownText(QStringView text);

}  // namespace melorack
