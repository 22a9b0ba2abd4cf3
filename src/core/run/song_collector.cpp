// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_collector.h"

#include "html_text.h"
#include "list_run.h"
#include "listing_line.h"
#include "mp3_name.h"
#include "path_bytes.h"
#include "song_report.h"
#include "tagged_song.h"
#include "text_file.h"

#include <cstring>

namespace melorack {

namespace {
bool isAscii(QByteArrayView bytes) {
    unsigned char any = 0;
    for (const char c : bytes) {
        any |= static_cast<unsigned char>(c);
    }
    return any < 0x80;
}

bool needsEscaping(QByteArrayView text) {
    for (const char c : text) {
        if (c == '&' || c == '<' || c == '>') {
            return true;
        }
    }
    return false;
}

qsizetype lastSeparator(QByteArrayView path) {
    const void* found = memrchr(path.data(), '/', static_cast<size_t>(path.size()));
    return found == nullptr ? -1 : static_cast<const char*>(found) - path.data();
}
}  // namespace

SongCollector::SongCollector(const ListedFolder& folder, LineWriter& body, bool keepPaths,
                             ExportedSongSink* eachSong)
    : folder_(folder), body_(body), keepPaths_(keepPaths), eachSong_(eachSong) {
    const QByteArray prefix = folder_.text.left(folderMarkLength).toUtf8();
    if (prefix.size() == folderMarkLength && isAscii(prefix)) {
        asciiPrefix_ = prefix;
    }
}

void SongCollector::addPath(QByteArrayView path) {
    path_ = path;
    qsizetype start = 0;
    for (qsizetype end = path.indexOf('\n'); end >= 0; end = path.indexOf('\n', start)) {
        QByteArrayView line = path.sliced(start, end - start);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        addPiece(line);
        start = end + 1;
    }
    addPiece(path.sliced(start));
}

void SongCollector::addLine(QByteArrayView line) {
    path_ = line;
    addPiece(line);
}

void SongCollector::addListingLines(QByteArrayView lines) {
    forEachListingLine(lines, [this](QByteArrayView line) {
        if (line.startsWith('"')) {
            addPath(pathOfListingLine(line));
        } else {
            addLine(line);
        }
    });
}

// The line is decoded with its stray bytes kept as surrogates, so that the
// song keeps the bytes of its name.
void SongCollector::addPiece(QByteArrayView line) {
    if (!addPlainPath(line)) {
        if (std::optional<QString> song =
                songFromLine(decodePathBytes(line), held_, folder_.text)) {
            add(*song);
        }
    }
}

// Almost every line is a whole path of the listed folder with an ASCII
// extension and a file name in valid UTF-8: its song is then cut from the
// bytes as they stand. The separator and the extension are ASCII, so they
// stand at the same places in UTF-8 as in the decoded text.
bool SongCollector::addPlainPath(QByteArrayView line) {
    if (asciiPrefix_.isEmpty() || line.size() < mp3ExtensionLength ||
        !line.startsWith(asciiPrefix_)) {
        return false;
    }
    const QByteArrayView extension = line.last(mp3ExtensionLength);
    if (!isMp3Extension(extension)) {
        return false;
    }
    const QByteArrayView fileName = line.sliced(lastSeparator(line) + 1);
    if (!isAscii(fileName) && !fileName.isValidUtf8()) {
        return false;
    }
    // With the extension the only copy of itself and of ".mp3", rewriting it
    // and removing every ".mp3" leaves the name without its extension.
    const qsizetype end = fileName.size() - mp3ExtensionLength;
    const qsizetype firstCopy = fileName.indexOf(extension);
    const qsizetype firstMp3 = fileName.indexOf(QByteArrayView(".mp3"));
    if (firstCopy == end && (firstMp3 < 0 || firstMp3 == end)) {
        addUtf8(fileName.first(end));
    } else {
        add(songOfFileName(QString::fromUtf8(fileName), QString::fromLatin1(extension)));
    }
    return true;
}

void SongCollector::addTaggedPath(QByteArrayView path, const SongTags& tags) {
    tags_ = &tags;
    taggedPath_ = path;
    addPath(path);
    tags_ = nullptr;
}

void SongCollector::addUtf8(QByteArrayView song) {
    if (tags_ != nullptr) {
        addNamed(QString::fromUtf8(song));
        return;
    }
    if (needsEscaping(song)) {
        body_.writeBytes(escapeHtmlUtf8(song));
    } else {
        body_.writeBytes(song);
    }
    body_.writeRawLine(QByteArrayView("<br>"));
    songs_.appendUtf8(song);
    addFile();
}

// The page shows bytes that are not UTF-8 as U+FFFD; the list keeps them.
void SongCollector::add(const QString& song) {
    if (tags_ != nullptr) {
        addNamed(song);
        return;
    }
    body_.writeLine(songLine(shownText(song)));
    songs_.append(song);
    addFile();
}

}  // namespace melorack

namespace melorack {

void SongCollector::addNamed(const QString& fileEntry) {
    const NamedSong named = nameSong(fileEntry, taggedPath_, folder_.bytes, *tags_);
    body_.writeLine(songLine(shownText(named.entry)));
    songs_.append(named.entry);
    artists_.append(named.artist);
    if (!exportedTags_ && eachSong_ == nullptr) {
        addFile();
        return;
    }
    const ExportedTags exported{tags_->album, tags_->track, tags_->year};
    if (exportedTags_) {
        exportedTags_->append(exported);
    }
    addFile(&exported);
}

void SongCollector::addFile(const ExportedTags* tags) {
    if (keepPaths_) {
        songs_.setLastPath(path_);
    }
    if (eachSong_ != nullptr) {
        eachSong_->addSong(songs_.utf8At(songs_.size() - 1), path_, tags);
    }
}

}  // namespace melorack
