// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_report.h"

#include "html_text.h"
#include "path_bytes.h"

namespace melorack {

// Builds the song list page as text lines in page order: head, summary, one line per song, then
// the tail that closes the tags the head opened.
QStringList songReportHead(const QString& ownerName) {
    return {
        QStringLiteral("<html>"),
        QString(),
        QStringLiteral("<head>"),
        QStringLiteral("  <title>"),
        QStringLiteral("    ") + escapeHtml(shownText(ownerName)) + QStringLiteral("'s MP3 List"),
        QStringLiteral("  </title>"),
        QStringLiteral("</head>"),
        QString(),
        QStringLiteral("<body>"),
        QString(),
    };
}

// A count of 12 gives " 12  total songs<br>", with two spaces, as reportCount() already ends in
// one.
QStringList songReportSummary(const QString& ownerName, qsizetype songCount) {
    return {
        escapeHtml(shownText(ownerName)) + QStringLiteral("'s MP3 List<br>"),
        reportCount(songCount) + QStringLiteral(" total songs<br>"),
        QStringLiteral("<br>"),
    };
}

// Expects text already passed through shownText(). SongCollector also builds this line from raw
// UTF-8 bytes, so a change to the markup must be made there too.
QString songLine(const QString& song) {
    return escapeHtml(song) + QStringLiteral("<br>");
}

QString songReportTail() {
    return QStringLiteral("</body></html>");
}

QString reportCount(qsizetype count) {
    return QLatin1Char(' ') + QString::number(count) + QLatin1Char(' ');
}

}  // namespace melorack
