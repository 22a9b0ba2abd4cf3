// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QString>

namespace melorack {

// Text as an HTML page shows it literally: "&", "<" and ">" escaped.
QString escapeHtml(const QString& text);
// The same for UTF-8 text: the three are ASCII, so they are escaped in the
// bytes as they stand.
QByteArray escapeHtmlUtf8(QByteArrayView text);

}  // namespace melorack
