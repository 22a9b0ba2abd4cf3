#pragma once

#include <QString>
#include <QStringList>

namespace melorack {

// The folder a run lists: the folder as typed, less one trailing separator.
QString workingFolder(const QString& folderText);

// The files a run reads and writes.
struct SongListFiles {
    QString listingPath;  // the listing of the folder, one path a line
    QString listFile;     // the song list page
    QString bodyPath;     // holds the page's song lines until their count is known
};

struct SongListResult {
    QStringList songs;  // the song entries, in listing order
    QString error;      // empty, or a message for the user when the run failed
};

// Reads the listing, turns its lines into song entries and writes the song
// list page. On failure the previous page stays as it was and the body file
// is gone.
SongListResult writeSongList(const SongListFiles& files, const QString& folderText,
                             const QString& ownerName);

}  // namespace melorack
