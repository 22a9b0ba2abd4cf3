#pragma once

#include <QString>

namespace melorack {

// Text as an HTML page shows it literally: "&", "<" and ">" escaped.
QString escapeHtml(const QString& text);

}  // namespace melorack
