// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace melorack {

// The lines of the song list page, without line breaks. Names are escaped
// for HTML here; `songLine` is the line of one song in the page's body.
QStringList songReportHead(const QString& ownerName);
QStringList songReportSummary(const QString& ownerName, qsizetype songCount);
QString songLine(const QString& song);
QString songReportTail();

// A count as a report line writes it: a space on each side of the digits.
QString reportCount(qsizetype count);

}  // namespace melorack
