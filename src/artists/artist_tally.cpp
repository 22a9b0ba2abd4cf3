#include "artists/artist_tally.h"

namespace melorack {

namespace {

const QString artistBreak = QStringLiteral(" - ");
const QString nameBreak = QStringLiteral(", ");

QString artistEntry(const QString& artist, qsizetype songCount) {
    return artist + QStringLiteral(" (") + QString::number(songCount) + QLatin1Char(')');
}

// The run of songs being counted: its artist as first spelled, that artist
// lower-cased for the comparison, and its number of songs.
struct ArtistRun {
    QString artist;
    QString key;
    qsizetype songs = 0;

    bool continuesWith(QStringView nextArtist) const {
        return songs > 0 && (nextArtist == artist || nextArtist.toString().toLower() == key);
    }
};

}  // namespace

QStringView artistOf(QStringView song) {
    const qsizetype dash = song.indexOf(artistBreak);
    const qsizetype end = dash < 0 ? song.size() : dash;
    // A ", " that starts before the " - " wins, even where the two overlap.
    const qsizetype comma = song.indexOf(nameBreak);
    return song.left(comma >= 0 && comma < end ? comma : end);
}

QStringList tallyArtists(const QStringList& songs) {
    QStringList entries;
    ArtistRun run;
    for (const QString& song : songs) {
        const QStringView artist = artistOf(song);
        if (run.continuesWith(artist)) {
            ++run.songs;
            continue;
        }
        if (run.songs > 0) {
            entries.append(artistEntry(run.artist, run.songs));
        }
        run.artist = artist.toString();
        run.key = run.artist.toLower();
        run.songs = 1;
    }
    if (run.songs > 0) {
        entries.append(artistEntry(run.artist, run.songs));
    }
    return entries;
}

}  // namespace melorack
