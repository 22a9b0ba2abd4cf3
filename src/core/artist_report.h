#pragma once

#include <QString>
#include <QStringList>

namespace melorack {

// The artist page's path: the song list page's path as typed, less its last
// five characters (".html"), followed by "_artists.html".
QString artistReportPath(const QString& listFileText);

// The lines of the artist page for the entries "artist (count)", without line
// breaks; names are escaped for HTML.
QStringList artistReportLines(const QStringList& artists, const QString& ownerName);

// Writes the artist page beside the song list page named in `listFileText`,
// replacing any earlier one only once the new one is complete. Returns an
// empty string, or a message for the user when the page could not be written.
QString writeArtistReport(const QStringList& artists, const QString& listFileText,
                          const QString& ownerName);

}  // namespace melorack
