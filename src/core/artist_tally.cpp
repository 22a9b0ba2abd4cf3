#include "artist_tally.h"

#include "path_bytes.h"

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

}  // namespace melorack
