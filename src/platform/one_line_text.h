// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

namespace melorack {

// Text pasted or dropped into a single-line box, made one line as web
// browsers make it: the line breaks (CR, LF or CR LF) at its ends go, as a
// terminal's copy ends in one, and each line break inside becomes a space.
QString asOneLine(QStringView text);

// Whether the text holds a CR or an LF.
bool holdsLineBreak(QStringView text);

}  // namespace melorack
