// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artist_report.h"

#include "html_text.h"
#include "path_bytes.h"
#include "song_report.h"
#include "text_file.h"

#include <algorithm>

namespace melorack {

namespace {

// Turns artist entries such as "Beatles (12)" into the rows of an HTML table and writes the page
// next to the song list page. Writing first asks for a refusal, then builds the lines and passes
// them to a LineWriter, and counts as done once commit() succeeds. The check and the write both
// derive the path from the same text, so they speak of the same file. Results come back as message
// text, where empty means success.
const QString pageEnding = QStringLiteral(".html");

struct ArtistRow {
    QString artist;
    QString count;
};

// An entry's count stands in its last parentheses, so an artist such as
// "Prince (Live)" keeps its own.
ArtistRow rowOf(const QString& entry) {
    const qsizetype open = entry.lastIndexOf(QLatin1Char('('));
    if (open < 0) {
        return {entry, QString()};
    }
    // "Beatles (12)" has size 12 and open 8, giving left(7) and mid(9, 2). An entry that starts
    // with its parenthesis would give -1, for which left() returns the whole string, hence the
    // floor of 0.
    const qsizetype artistLength = std::max<qsizetype>(open - 1, 0);
    const qsizetype countLength = std::max<qsizetype>(entry.size() - open - 2, 0);
    return {entry.left(artistLength), entry.mid(open + 1, countLength)};
}

QString couldNotWrite(const QString& path, const QString& reason) {
    // Both values go into one arg() call, so a "%2" inside the path is not taken for a
    // placeholder.
    return QStringLiteral("Could not write the artist list\n%1\n\n%2").arg(path, reason);
}

QString rowLine(const ArtistRow& row) {
    return QStringLiteral("<tr><td>") + escapeHtml(row.artist) +
           QStringLiteral("</td><td align=right>") + escapeHtml(row.count) +
           QStringLiteral("</td></tr>");
}

}  // namespace

QString artistReportPath(const QString& listFileText) {
    // "list.HTML" loses 5 characters and becomes "list_artists.html"; "list.htm" becomes
    // "list.htm_artists.html".
    const bool endsLikeAPage = listFileText.endsWith(pageEnding, Qt::CaseInsensitive);
    return (endsLikeAPage ? listFileText.chopped(pageEnding.size()) : listFileText) +
           QStringLiteral("_artists.html");
}

QStringList artistReportLines(const QStringList& artists, const QString& ownerName) {
    QStringList lines{
        QStringLiteral("<html><head><title>"),
        escapeHtml(shownText(ownerName)) + QStringLiteral("'s MP3 Artist List"),
        QStringLiteral("</title></head><body>"),
        QStringLiteral("<table><tr><td>"),
        reportCount(artists.size()) + QStringLiteral(" Artists"),
        QStringLiteral("</td><td align=right>"),
        QStringLiteral("# of Songs"),
        QStringLiteral("</td></tr><tr><td colspan=2><hr></td></tr>"),
    };
    lines.reserve(lines.size() + artists.size() + 1);
    for (const QString& entry : artists) {
        lines.append(rowLine(rowOf(entry)));
    }
    lines.append(QStringLiteral("</table></body></html>"));
    return lines;
}

QString artistReportRefusal(const QString& listFileText, const OwnFiles& own) {
    const QString path = artistReportPath(listFileText);
    const QString clash = artistPageClash(path, listFileText, own);
    return clash.isEmpty() ? clash : couldNotWrite(path, clash);
}

QString writeArtistReport(const QStringList& artists, const QString& listFileText,
                          const QString& ownerName, const OwnFiles& own) {
    // This comes before the writer is opened, so a refused path is not touched.
    if (const QString refusal = artistReportRefusal(listFileText, own); !refusal.isEmpty()) {
        return refusal;
    }
    const QString path = artistReportPath(listFileText);
    LineWriter page(path, LineWriter::Mode::Replace);
    if (page.open()) {
        for (const QString& line : artistReportLines(artists, ownerName)) {
            page.writeLine(line);
        }
        if (page.commit()) {
            return {};
        }
    }
    // A failed open() and a failed commit() both end here.
    return couldNotWrite(path, page.errorString());
}

}  // namespace melorack
