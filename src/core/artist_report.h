// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "own_files.h"

#include <QString>
#include <QStringList>

namespace melorack {

// The artist page's path, always beside the song list page: the page's path
// as typed with its ".html" (in any case) replaced by "_artists.html", or,
// where the page's name ends otherwise, with "_artists.html" added to it.
QString artistReportPath(const QString& listFileText);

// The lines of the artist page for the entries "artist (count)", without line
// breaks; names are escaped for HTML.
QStringList artistReportLines(const QStringList& artists, const QString& ownerName);

// Why the artist page of the song list page named in `listFileText` may not
// be written: a message for the user that names it, when it is one of `own`
// or the song list page itself under any name; empty when it may be.
QString artistReportRefusal(const QString& listFileText, const OwnFiles& own);

// Writes the artist page beside the song list page named in `listFileText`,
// replacing any earlier one only once the new one is complete; a page that
// may not be written (see artistReportRefusal) is left as it is. Returns an
// empty string, or a message for the user when the page could not be written.
QString writeArtistReport(const QStringList& artists, const QString& listFileText,
                          const QString& ownerName, const OwnFiles& own);

}  // namespace melorack
