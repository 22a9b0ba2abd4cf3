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
