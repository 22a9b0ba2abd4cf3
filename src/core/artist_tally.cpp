// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "artist_tally.h"

#include "path_bytes.h"

#include <QCollator>
#include <QHash>
#include <QLocale>

#include <algorithm>
#include <vector>

namespace melorack {

namespace {

QString artistEntry(const QString& artist, qsizetype songCount) {
    return artist + QStringLiteral(" (") + QString::number(songCount) + QLatin1Char(')');
}

QString foldedText(QStringView text) {
    return text.toString().toLower().normalized(QString::NormalizationForm_C);
}

bool isLoneSurrogate(QStringView text, qsizetype at) {
    const QChar unit = text[at];
    if (unit.isHighSurrogate()) {
        return at + 1 == text.size() || !text[at + 1].isLowSurrogate();
    }
    return unit.isLowSurrogate() && (at == 0 || !text[at - 1].isHighSurrogate());
}

// What two artists share when they are the same artist: the text lower-cased
// and in normalisation form C, so that a letter with its accent composed and
// the letter followed by a combining accent compare equal. A byte that is not
// UTF-8 is decoded as a lone surrogate of its own and kept as it is (Qt's
// case and normalisation would make every one of them U+FFFD), so artists
// that differ only in such bytes stay apart.
QString artistKey(QByteArrayView artist) {
    const QString text = decodePathBytes(artist);
    QString key;
    qsizetype start = 0;
    for (qsizetype at = 0; at < text.size(); ++at) {
        if (isLoneSurrogate(text, at)) {
            key += foldedText(QStringView(text).sliced(start, at - start));
            key += text[at];
            start = at + 1;
        }
    }
    return key + foldedText(QStringView(text).sliced(start));
}

// The run of songs being counted: its artist as first spelled, in its bytes
// and as compared, and its number of songs.
struct ArtistRun {
    QByteArray artist;
    QString key;
    qsizetype songs = 0;

    bool continuesWith(QByteArrayView nextArtist) const {
        return songs > 0 && (nextArtist == artist || artistKey(nextArtist) == key);
    }
};

// The collation the rows are sorted in. Qt's collator of the C locale
// compares code points and knows no numbers: there English stands in.
QCollator rowCollator() {
    const QLocale locale;
    QCollator collator(locale.language() == QLocale::C ? QLocale(QLocale::English) : locale);
    collator.setNumericMode(true);
    collator.setCaseSensitivity(Qt::CaseInsensitive);
    return collator;
}

struct ArtistRow {
    QString artist;  // as its first song spells it
    QString key;
    qsizetype songs = 0;
};

}  // namespace

// The breaks are ASCII, so they stand at the same places in UTF-8 as in the
// text, and the artist is the same text either way.
QByteArrayView artistOf(QByteArrayView song) {
    const qsizetype dash = song.indexOf(QByteArrayView(" - "));
    const qsizetype end = dash < 0 ? song.size() : dash;
    // A ", " that starts before the " - " wins, even where the two overlap.
    const qsizetype comma = song.indexOf(QByteArrayView(", "));
    return song.first(comma >= 0 && comma < end ? comma : end);
}

QStringList tallyArtists(const SongList& songs) {
    return *tallyArtists(songs, std::stop_token());
}

std::optional<QStringList> tallyArtists(const SongList& songs, const std::stop_token& stop) {
    QStringList entries;
    ArtistRun run;
    for (qsizetype i = 0; i < songs.size(); ++i) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        const QByteArrayView artist = artistOf(songs.utf8At(i));
        if (run.continuesWith(artist)) {
            ++run.songs;
            continue;
        }
        if (run.songs > 0) {
            entries.append(artistEntry(QString::fromUtf8(run.artist), run.songs));
        }
        run.artist = artist.toByteArray();
        run.key = artistKey(artist);
        run.songs = 1;
    }
    if (run.songs > 0) {
        entries.append(artistEntry(QString::fromUtf8(run.artist), run.songs));
    }
    return entries;
}

QStringList tallyEachArtist(const SongList& artists) {
    return *tallyEachArtist(artists, std::stop_token());
}

std::optional<QStringList> tallyEachArtist(const SongList& artists, const std::stop_token& stop) {
    std::vector<ArtistRow> rows;
    QHash<QString, size_t> rowOfKey;
    QByteArrayView last;
    size_t lastRow = 0;
    for (qsizetype i = 0; i < artists.size(); ++i) {
        if (stop.stop_requested()) {
            return std::nullopt;
        }
        const QByteArrayView artist = artists.utf8At(i);
        if (i > 0 && artist == last) {
            ++rows[lastRow].songs;
            continue;
        }
        const QString key = artistKey(artist);
        const auto found = rowOfKey.constFind(key);
        if (found == rowOfKey.constEnd()) {
            lastRow = rows.size();
            rowOfKey.insert(key, lastRow);
            rows.push_back({QString::fromUtf8(artist), key, 1});
        } else {
            lastRow = *found;
            ++rows[lastRow].songs;
        }
        last = artist;
    }
    const QCollator collator = rowCollator();
    std::sort(rows.begin(), rows.end(), [&collator](const ArtistRow& a, const ArtistRow& b) {
        const int order = collator.compare(a.artist, b.artist);
        return order != 0 ? order < 0 : a.key < b.key;
    });
    QStringList entries;
    entries.reserve(static_cast<qsizetype>(rows.size()));
    for (const ArtistRow& row : rows) {
        entries.append(artistEntry(row.artist, row.songs));
    }
    return entries;
}

}  // namespace melorack
