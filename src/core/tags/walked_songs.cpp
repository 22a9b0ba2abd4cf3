// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "walked_songs.h"

#include <algorithm>
#include <cstring>

namespace melorack {

namespace {

// What each record begins with; its bytes follow in this order.
struct RecordHead {
    // The sizes below tell how the bytes after the head divide up. Nothing else separates the
    // parts, so a part added or moved must change in appendWalkedSong() and readWalkedSong()
    // alike.
    FileStamp stamp;
    qint64 cached;
    qint32 entrySize;  // -1 where the song was not named beforehand
    qint32 artistSize;
    qint32 lineSize;
    qint32 failureSize;
    qint32 tagsSize;
    qint32 fresh;
};

// Appends the number's bytes as they lie in memory, in the machine's own byte order, which
// numberAt() expects.
template <typename Number>
void appendNumber(QByteArray& bytes, Number number) {
    bytes.append(reinterpret_cast<const char*>(&number), sizeof number);
}

// Copies the number out, because a record's tags can begin at any address and a direct read could
// be misaligned.
template <typename Number>
Number numberAt(const char* at) {
    Number number;
    std::memcpy(&number, at, sizeof number);
    return number;
}

// A song's tags as a record keeps them: track and year, the three texts'
// lengths, then the texts in UTF-8.
QByteArray tagBytes(const SongTags& tags) {
    const QByteArray artist = tags.artist.toUtf8();
    const QByteArray title = tags.title.toUtf8();
    const QByteArray album = tags.album.toUtf8();
    QByteArray bytes;
    // Five numbers of four bytes each go before the texts, which is why songTags() looks for the
    // first text at byte 20.
    bytes.reserve(5 * 4 + artist.size() + title.size() + album.size());
    appendNumber(bytes, quint32(tags.track));
    appendNumber(bytes, quint32(tags.year));
    appendNumber(bytes, qint32(artist.size()));
    appendNumber(bytes, qint32(title.size()));
    appendNumber(bytes, qint32(album.size()));
    bytes += artist;
    bytes += title;
    bytes += album;
    return bytes;
}

qint32 sizeOf(QByteArrayView bytes) {
    return static_cast<qint32>(bytes.size());
}

}  // namespace

void appendWalkedSong(QByteArray& records, const ReadSong& song, bool keepTags) {
    const QByteArray failure = song.failure.toUtf8();
    // Kept tags take at least 20 bytes even when every text is empty, so a size of 0 can only mean
    // that they were left out.
    const QByteArray tags =
        keepTags || song.fresh || !song.named ? tagBytes(song.tags) : QByteArray();
    RecordHead head{};
    head.stamp = song.stamp;
    head.cached = song.cached;
    // An empty entry has size 0, so -1 is what keeps an unnamed song apart from one named with
    // nothing.
    head.entrySize = song.named ? sizeOf(song.named->entry()) : -1;
    head.artistSize = song.named ? sizeOf(song.named->artist()) : 0;
    head.lineSize = song.named ? sizeOf(song.named->line()) : 0;
    head.failureSize = sizeOf(failure);
    head.tagsSize = sizeOf(tags);
    head.fresh = song.fresh ? 1 : 0;
    records.append(reinterpret_cast<const char*>(&head), sizeof head);
    if (song.named) {
        // These bytes must be entry, artist and line end to end, just as long as the three sizes
        // say, or the reader would cut the failure and the tags at the wrong places.
        records += song.named->bytes;
    }
    records += failure;
    records += tags;
}

// `at` must be 0 or what an earlier call returned, with a whole record behind it. The views set in
// `song` point into `records` and hold only while those bytes stay unchanged.
qsizetype readWalkedSong(QByteArrayView records, qsizetype at, WalkedSong& song) {
    RecordHead head;
    std::memcpy(&head, records.data() + at, sizeof head);
    at += static_cast<qsizetype>(sizeof head);
    // Each call moves `at` on, so the calls below must keep the order in which the parts were
    // written.
    const auto take = [&](qint32 size) {
        const QByteArrayView bytes = records.sliced(at, size);
        at += size;
        return bytes;
    };
    song.stamp = head.stamp;
    song.cached = head.cached;
    song.fresh = head.fresh != 0;
    song.named = head.entrySize >= 0;
    // An unnamed song's -1 becomes an empty view, as a slice cannot have a negative length.
    song.entry = take(std::max(head.entrySize, 0));
    song.artist = take(head.artistSize);
    song.line = take(head.lineSize);
    song.failure = take(head.failureSize);
    song.tags = take(head.tagsSize);
    return at;
}

// Track, year and the three lengths lie at bytes 0, 4, 8, 12 and 16. With the artist "Abba" and
// the title "SOS", the title starts at byte 24 and the album at 27.
std::optional<SongTags> WalkedSong::songTags() const {
    if (tags.isEmpty()) {
        return std::nullopt;
    }
    const char* at = tags.data();
    const auto artistSize = numberAt<qint32>(at + 8);
    const auto titleSize = numberAt<qint32>(at + 12);
    const auto albumSize = numberAt<qint32>(at + 16);
    const char* text = at + 20;
    return SongTags{QString::fromUtf8(text, artistSize),
                    QString::fromUtf8(text + artistSize, titleSize),
                    QString::fromUtf8(text + artistSize + titleSize, albumSize),
                    numberAt<quint32>(at), numberAt<quint32>(at + 4)};
}

void appendPiece(WalkedBlock& block, const QByteArray& piece, FolderSongs* songs) {
    block.lines.append(piece);
    WalkedPiece& added = block.pieces.emplace_back();
    // Counted from the block's start: pieces of 100 and then 50 bytes end at 100 and 150.
    added.linesEnd = block.lines.size();
    // With no songs, or songs of another kind, the cast gives null and the piece keeps a count of
    // 0.
    if (auto* walked = dynamic_cast<WalkedFolderSongs*>(songs); walked != nullptr) {
        added.records = std::move(walked->records);
        added.count = walked->count;
    }
}

void WalkedSongBatches::add(const QByteArray& piece, FolderSongs* songs) {
    appendPiece(filling_, piece, songs);
    // Checked only after the whole piece is in, so a folder's lines are never split between blocks
    // and a block may exceed the size.
    if (filling_.lines.size() >= blockSize) {
        push();
    }
}

void WalkedSongBatches::push() {
    const bool queued = queue_.put(filling_);
    // Starts a fresh block whether or not the queue took the last one; room is reserved only if it
    // did.
    filling_ = WalkedBlock();
    if (queued) {
        filling_.lines.reserve(blockSize + 4096);
    }
}

void WalkedSongBatches::abandon() {
    queue_.abandon();
}

void WalkedSongBatches::finish() {
    // The last block is usually part full and must be queued before the queue is told of the end.
    if (!filling_.lines.isEmpty()) {
        push();
    }
    queue_.finish();
}

bool WalkedSongBatches::take(WalkedBlock& block) {
    return queue_.take(block);
}

}  // namespace melorack
