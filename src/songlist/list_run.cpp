#include "songlist/list_run.h"

#include "platform/file_nodes.h"
#include "platform/profile_folder.h"
#include "platform/text_file.h"
#include "songlist/song_entry.h"
#include "songlist/song_report.h"

namespace melorack {

namespace {

QString failure(const QString& what, const QString& path, const QString& reason) {
    return QStringLiteral("Could not %1\n%2\n\n%3").arg(what, path, reason);
}

void writeLines(LineWriter& writer, const QStringList& lines) {
    for (const QString& line : lines) {
        writer.writeLine(line);
    }
}

// The listing's songs, each also written to the body file as its page line.
QStringList readSongs(LineReader& listing, LineWriter& body, const QString& folderText) {
    QStringList songs;
    HeldLines held;
    while (!listing.atEnd()) {
        if (std::optional<QString> song = songFromLine(listing.readLine(), held, folderText)) {
            body.writeLine(songLine(*song));
            songs.append(std::move(*song));
        }
    }
    return songs;
}

bool copyLines(LineReader& from, LineWriter& to) {
    while (!from.atEnd()) {
        to.writeRawLine(from.readRawLine());
    }
    return !from.failed();
}

SongListResult writePage(const SongListFiles& files, const QString& folderText,
                         const QString& ownerName) {
    LineReader listing(files.listingPath);
    if (!listing.open()) {
        return {{}, failure("read the listing file", files.listingPath, listing.errorString())};
    }
    LineWriter page(files.listFile, LineWriter::Mode::Replace);
    if (!page.open()) {
        return {{}, failure("write the song list", files.listFile, page.errorString())};
    }
    writeLines(page, songReportHead(ownerName));

    LineWriter body(files.bodyPath, LineWriter::Mode::CreateNew);
    if (!body.open()) {
        return {{}, failure("write the temporary file", files.bodyPath, body.errorString())};
    }
    QStringList songs = readSongs(listing, body, folderText);
    if (listing.failed()) {
        return {{}, failure("read the listing file", files.listingPath, listing.errorString())};
    }
    if (!body.commit()) {
        return {{}, failure("write the temporary file", files.bodyPath, body.errorString())};
    }

    writeLines(page, songReportSummary(ownerName, songs.size()));
    LineReader bodyLines(files.bodyPath);
    if (!bodyLines.open() || !copyLines(bodyLines, page)) {
        return {{}, failure("read the temporary file", files.bodyPath, bodyLines.errorString())};
    }
    page.writeLine(songReportTail());
    if (!page.commit()) {
        return {{}, failure("write the song list", files.listFile, page.errorString())};
    }
    return {std::move(songs), {}};
}

}  // namespace

QString workingFolder(const QString& folderText) {
    return folderText.endsWith(pathSeparator) ? folderText.chopped(1) : folderText;
}

SongListResult writeSongList(const SongListFiles& files, const QString& folderText,
                             const QString& ownerName) {
    SongListResult result = writePage(files, folderText, ownerName);
    removeRegularFile(files.bodyPath);
    return result;
}

}  // namespace melorack
