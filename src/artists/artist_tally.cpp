#include "artists/artist_tally.h"

namespace melorack {

namespace {

QString artistEntry(const QString& artist, qsizetype songCount) {
    return artist + QStringLiteral(" (") + QString::number(songCount) + QLatin1Char(')');
}

// What two artists share when they are the same artist: the text lower-cased
// and in normalisation form C, so that a letter with its accent composed and
// the letter followed by a combining accent compare equal.
QString artistKey(QByteArrayView artist) {
    return QString::fromUtf8(artist).toLower().normalized(QString::NormalizationForm_C);
}

// The run of songs being counted: its artist as first spelled, in UTF-8 and
// as compared, and its number of songs.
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
    QStringList entries;
    ArtistRun run;
    for (qsizetype i = 0; i < songs.size(); ++i) {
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
