#include "song_export.h"

#include "path_bytes.h"
#include "playlist_text.h"
#include "table_text.h"
#include "text_file.h"

#include <cerrno>
#include <functional>
#include <new>

#include <unistd.h>

namespace melorack {

namespace {

constexpr qsizetype blockSize = 1 << 20;

using Sink = std::function<bool(QByteArrayView)>;

QString failure(ExportKind kind, const QString& path, const QString& reason) {
    return QStringLiteral("Could not write the %1\n%2\n\n%3").arg(exportNoun(kind), path, reason);
}

// Gives the file's bytes to `sink` a block at a time: false when the sink
// failed or the stop was asked.
bool produce(ExportKind kind, const ExportedSongs& exported, const QByteArray& playlistFolder,
             const QByteArray& currentFolder, const Sink& sink, const std::stop_token& stop) {
    const SongList& songs = exported.songs;
    const bool withTags = exported.tags && exported.tags->size() == songs.size();
    QByteArray block;
    block.reserve(blockSize + 4096);
    if (kind == ExportKind::Playlist) {
        appendPlaylistHead(block);
    } else {
        appendTableHeader(block, withTags);
    }
    // The songs of one folder come in a row: the folder is made absolute
    // and clean once for them all.
    qsizetype folderIndex = -1;
    QByteArray folder;
    QByteArray path;
    for (qsizetype i = 0; i < songs.size(); ++i) {
        if (songs.folderIndexAt(i) != folderIndex) {
            folderIndex = songs.folderIndexAt(i);
            folder = cleanAbsolutePath(songs.folder(folderIndex), currentFolder);
            if (!folder.endsWith('/')) {
                folder.append('/');
            }
        }
        path.resize(0);
        path.append(folder);
        songs.appendNameTo(path, i);
        if (kind == ExportKind::Playlist) {
            appendPlaylistSong(block, songs.utf8At(i), path, playlistFolder);
        } else {
            appendTableRow(block, songs.utf8At(i), path, withTags ? &(*exported.tags)[i] : nullptr);
        }
        if (block.size() >= blockSize) {
            if (stop.stop_requested() || !sink(block)) {
                return false;
            }
            block.clear();
        }
    }
    return !stop.stop_requested() && sink(block);
}

QString withoutPaths(const ExportedSongs& exported) {
    return !exported.songs.isEmpty() && !exported.songs.hasPaths()
               ? QStringLiteral("The run kept no paths of its songs.")
               : QString();
}

bool writeAll(int fd, QByteArrayView bytes) {
    const char* data = bytes.data();
    qsizetype left = bytes.size();
    while (left > 0) {
        const ssize_t written = ::write(fd, data, static_cast<size_t>(left));
        if (written < 0 && errno == EINTR) {
            continue;
        }
        if (written <= 0) {
            return false;
        }
        data += written;
        left -= written;
    }
    return true;
}

}  // namespace

QString exportNoun(ExportKind kind) {
    return kind == ExportKind::Playlist ? QStringLiteral("playlist") : QStringLiteral("table");
}

ExportResult writeExportFile(ExportKind kind, const ExportedSongs& songs, const QString& path,
                             const QByteArray& currentFolder, const std::stop_token& stop) {
    if (const QString missing = withoutPaths(songs); !missing.isEmpty()) {
        return {failure(kind, path, missing)};
    }
    try {
        LineWriter file(path, LineWriter::Mode::Replace);
        if (!file.open()) {
            return {failure(kind, path, file.errorString())};
        }
        const QByteArray folder =
            folderOfPath(cleanAbsolutePath(encodePathBytes(path), currentFolder));
        const bool produced = produce(
            kind, songs, folder, currentFolder,
            [&file](QByteArrayView bytes) {
                file.writeBytes(bytes);
                return file.errorString().isEmpty();
            },
            stop);
        if (stop.stop_requested()) {
            return {{}, true};
        }
        if (!produced || !file.commit()) {
            return {failure(kind, path, file.errorString())};
        }
        return {};
    } catch (const std::bad_alloc&) {
        return {failure(kind, path, qt_error_string(ENOMEM))};
    }
}

ExportResult writeExportTo(int fd, const QString& name, ExportKind kind, const ExportedSongs& songs,
                           const QByteArray& currentFolder) {
    if (const QString missing = withoutPaths(songs); !missing.isEmpty()) {
        return {failure(kind, name, missing)};
    }
    int error = 0;
    const bool written = produce(
        kind, songs, cleanAbsolutePath("", currentFolder), currentFolder,
        [fd, &error](QByteArrayView bytes) {
            if (writeAll(fd, bytes)) {
                return true;
            }
            error = errno == 0 ? EIO : errno;
            return false;
        },
        std::stop_token());
    if (!written) {
        return {QStringLiteral("Could not write the %1 to %2\n\n%3")
                    .arg(exportNoun(kind), name, qt_error_string(error))};
    }
    return {};
}

}  // namespace melorack
