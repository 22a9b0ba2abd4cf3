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

#include <algorithm>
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

// A text without surrogates (a name with a stray byte, or a character
// beyond the first 65,536) is written as QString::toUtf8() gives it, and
// shows as it stands.
bool hasSurrogates(QStringView text) {
    return std::any_of(text.begin(), text.end(), [](QChar unit) { return unit.isSurrogate(); });
}

QByteArray bytesOfText(const QString& text) {
    return hasSurrogates(text) ? encodePathBytes(text) : text.toUtf8();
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
std::optional<PlainName> SongCollector::plainName(QByteArrayView line) const {
    if (asciiPrefix_.isEmpty() || line.size() < mp3ExtensionLength ||
        !line.startsWith(asciiPrefix_)) {
        return std::nullopt;
    }
    const QByteArrayView extension = line.last(mp3ExtensionLength);
    if (!isMp3Extension(extension)) {
        return std::nullopt;
    }
    const QByteArrayView fileName = line.sliced(lastSeparator(line) + 1);
    if (!isAscii(fileName) && !fileName.isValidUtf8()) {
        return std::nullopt;
    }
    // With the extension the only copy of itself and of ".mp3", rewriting it
    // and removing every ".mp3" leaves the name without its extension.
    const qsizetype end = fileName.size() - mp3ExtensionLength;
    const qsizetype firstCopy = fileName.indexOf(extension);
    const qsizetype firstMp3 = fileName.indexOf(QByteArrayView(".mp3"));
    return PlainName{fileName, extension, firstCopy == end && (firstMp3 < 0 || firstMp3 == end)};
}

bool SongCollector::addPlainPath(QByteArrayView line) {
    const std::optional<PlainName> name = plainName(line);
    if (!name) {
        return false;
    }
    if (name->asItStands) {
        addUtf8(name->fileName.chopped(mp3ExtensionLength));
    } else {
        add(songOfFileName(QString::fromUtf8(name->fileName),
                           QString::fromLatin1(name->extension)));
    }
    return true;
}

namespace {
// The entry of a song by its plain file name.
QString fileEntryOf(const PlainName& name) {
    return name.asItStands ? QString::fromUtf8(name.fileName.chopped(mp3ExtensionLength))
                           : songOfFileName(QString::fromUtf8(name.fileName),
                                            QString::fromLatin1(name.extension));
}
}  // namespace

std::optional<NamedLine> SongCollector::nameTagged(QByteArrayView path,
                                                   const SongTags& tags) const {
    const std::optional<PlainName> name = path.contains('\n') ? std::nullopt : plainName(path);
    if (!name) {
        return std::nullopt;
    }
    const NamedSong song = namesItsSong(tags)
                               ? songOfTags(tags)
                               : nameSong(fileEntryOf(*name), path, folder_.bytes, tags);
    NamedLine named{bytesOfText(song.entry)};
    named.entryEnd = named.bytes.size();
    named.bytes += bytesOfText(song.artist);
    named.artistEnd = named.bytes.size();
    if (hasSurrogates(song.entry)) {
        // The line has no lone surrogate left to be written otherwise.
        named.bytes += songLine(shownText(song.entry)).toUtf8();
    } else {
        const QByteArrayView entry = named.entry();
        named.bytes += needsEscaping(entry) ? escapeHtmlUtf8(entry) : entry.toByteArray();
        named.bytes += "<br>";
    }
    return named;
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

void SongCollector::addNamedLine(QByteArrayView path, const NamedParts& song,
                                 const SongTags* tags) {
    body_.writeRawLine(song.line);
    songs_.appendUtf8(song.entry);
    artists_.appendUtf8(song.artist);
    if (keepPaths_) {
        songs_.setLastPath(path);
    }
    if (!keepsTags()) {
        return;
    }
    const ExportedTags exported{tags->album, tags->track, tags->year};
    if (exportedTags_) {
        exportedTags_->append(exported);
    }
    if (eachSong_ != nullptr) {
        eachSong_->addSong(song.entry, path, &exported);
    }
}

}  // namespace melorack
