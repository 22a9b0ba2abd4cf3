// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "html_text.h"

namespace melorack {

// Escapes text for a page in a single pass, one character at a time, so that the ampersand of an
// escape just written is never escaped again. One function works on UTF-16 text and the other on
// UTF-8 bytes, with the same three cases; a change to one belongs in the other too.
QString escapeHtml(const QString& text) {
    if (!text.contains(QLatin1Char('&')) && !text.contains(QLatin1Char('<')) &&
        !text.contains(QLatin1Char('>'))) {
        // Text with nothing to escape is handed back as the same shared string, without a copy.
        return text;
    }
    QString escaped;
    escaped.reserve(text.size() + 16);
    for (const QChar c : text) {
        switch (c.unicode()) {
            case '&':
                escaped += QLatin1String("&amp;");
                break;
            case '<':
                escaped += QLatin1String("&lt;");
                break;
            case '>':
                escaped += QLatin1String("&gt;");
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

QByteArray escapeHtmlUtf8(QByteArrayView text) {
    QByteArray escaped;
    // The 16 spare bytes are only a first guess: "<" grows by 3 bytes and "&" by 4, and the array
    // grows further when needed.
    escaped.reserve(text.size() + 16);
    for (const char c : text) {
        switch (c) {
            case '&':
                escaped += "&amp;";
                break;
            case '<':
                escaped += "&lt;";
                break;
            case '>':
                escaped += "&gt;";
                break;
            default:
                escaped += c;
        }
    }
    return escaped;
}

}  // namespace melorack
