// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_export_stream.h"

#include "song_export_bytes.h"

#include <cerrno>
#include <cstring>
#include <new>
#include <system_error>
#include <utility>

namespace melorack {

namespace {

// Writes a playlist or table while its songs are still being found. Full blocks are queued by
// add() and taken by one thread, which turns them into lines, syncs the file after end(), and then
// waits for replaceWhenWhole() before it commits. The mutex guards the queue and the ended_ and
// replacing_ flags; result_ belongs to the thread until wait() has joined it. If the thread cannot
// be started, here_ is set and the same steps run inside the caller's own calls.
constexpr qsizetype songsABlock = 4096;
constexpr qsizetype bytesABlock = 1 << 19;

ExportResult outOfMemory(const ExportFile& file) {
    return {QStringLiteral("Could not write the %1\n%2\n\n%3")
                .arg(exportNoun(file.kind()), file.path(), qt_error_string(ENOMEM))};
}

// The length of the path's folder, its last "/" included.
qsizetype folderLengthOf(QByteArrayView path) {
    const void* slash = memrchr(path.data(), '/', static_cast<size_t>(path.size()));
    // "a/b.ogg" gives 2; a path with no "/" gives 0, so that the whole of it is the name.
    return slash == nullptr ? 0 : static_cast<const char*>(slash) - path.data() + 1;
}

}  // namespace

ExportedSongBlock::ExportedSongBlock(bool withTags) : withTags_(withTags) {
    text_.reserve(bytesABlock + 4096);
    songs_.reserve(songsABlock);
    if (withTags_) {
        tags_.reserve(songsABlock);
    }
}

// On the thread that makes the songs: only copied here, the files' threads
// take the rest.
void ExportedSongBlock::add(QByteArrayView entry, QByteArrayView path, const ExportedTags* tags) {
    // The offset must be taken before the text grows. After a first song with an entry of 5 bytes
    // and a path of 9, the second begins at 14.
    songs_.push_back({text_.size(), entry.size(), path.size()});
    appendAll(text_, entry, path);
    if (withTags_) {
        // An empty set is added for a song without tags, so that tags_ and songs_ keep the same
        // indexes.
        tags_.push_back(tags != nullptr ? *tags : ExportedTags());
    }
}

// add() does not check the limits itself, so the caller has to ask; the last song may carry the
// text past bytesABlock.
bool ExportedSongBlock::isFull() const {
    return size() >= songsABlock || text_.size() >= bytesABlock;
}

QByteArrayView ExportedSongBlock::entry(qsizetype index) const {
    const Song& song = songs_[static_cast<size_t>(index)];
    return QByteArrayView(text_).sliced(song.entry, song.entryLength);
}

QByteArrayView ExportedSongBlock::path(qsizetype index) const {
    const Song& song = songs_[static_cast<size_t>(index)];
    return QByteArrayView(text_).sliced(song.entry + song.entryLength, song.pathLength);
}

const ExportedTags* ExportedSongBlock::tags(qsizetype index) const {
    return withTags_ ? &tags_[static_cast<size_t>(index)] : nullptr;
}

SongExportStream::SongExportStream(ExportFile& file, QByteArray currentFolder, bool withTags)
    : file_(file),
      currentFolder_(std::move(currentFolder)),
      withTags_(withTags),
      lines_(file.kind(), file.folder(currentFolder_), currentFolder_) {}

SongExportStream::~SongExportStream() {
    stop();
    if (thread_.joinable()) {
        thread_.join();
    }
}

void SongExportStream::start() {
    started_ = true;
    try {
        thread_ = std::jthread([this](const std::stop_token& stop) { write(stop); });
    } catch (const std::system_error&) {
        // From here on add(), end() and replaceWhenWhole() do the work themselves, so the file is
        // opened now, as the thread would have done first.
        here_ = true;
        open();
    }
}

void SongExportStream::add(std::shared_ptr<const ExportedSongBlock> block) {
    if (!started_) {
        start();
    }
    if (here_) {
        if (result_.error.isEmpty()) {
            writeBlock(*block);
        }
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        blocks_.push_back(std::move(block));
    }
    more_.notify_one();
}

void SongExportStream::end() {
    if (!started_) {
        start();
    }
    if (here_) {
        finish();
        return;
    }
    {
        const std::lock_guard lock(mutex_);
        ended_ = true;
    }
    more_.notify_one();
}

void SongExportStream::replaceWhenWhole() {
    {
        const std::lock_guard lock(mutex_);
        // A second commit() would be refused as not written and turn a good result into an error.
        if (replacing_) {
            return;  // told once
        }
        replacing_ = true;
    }
    // Without a thread the commit happens at once, so end() must have been called before.
    if (here_) {
        replace();
        return;
    }
    more_.notify_one();
}

void SongExportStream::stop() {
    thread_.request_stop();
}

ExportResult SongExportStream::wait() {
    // Joining makes the thread's last change to result_ visible here. Without a thread, result_
    // already holds the outcome.
    if (thread_.joinable()) {
        thread_.join();
    }
    return result_;
}

void SongExportStream::write(const std::stop_token& stop) {
    open();
    while (const std::shared_ptr<const ExportedSongBlock> block = take(stop)) {
        // After a failure the blocks are still taken, so that the queue does not grow while the
        // songs go on coming.
        if (result_.error.isEmpty()) {
            writeBlock(*block);
        }
    }
    if (stop.stop_requested()) {
        result_ = {{}, true};
        return;
    }
    finish();
    std::unique_lock lock(mutex_);
    // This wait returns the state of replacing_ even when a stop was asked: a replacement told
    // before the thread gets here is still carried out.
    if (more_.wait(lock, stop, [this] { return replacing_; })) {
        lock.unlock();
        replace();
    } else {
        result_ = {{}, true};
    }
}

// The next block, or null once the songs are over or the stop was asked.
std::shared_ptr<const ExportedSongBlock> SongExportStream::take(const std::stop_token& stop) {
    std::unique_lock lock(mutex_);
    more_.wait(lock, stop, [this] { return !blocks_.empty() || ended_; });
    // A stop leaves the queued blocks unwritten, while ended_ alone does not: the blocks still
    // queued are handed out first.
    if (stop.stop_requested() || blocks_.empty()) {
        return nullptr;
    }
    std::shared_ptr<const ExportedSongBlock> block = std::move(blocks_.front());
    blocks_.pop_front();
    return block;
}

void SongExportStream::open() {
    try {
        result_ = file_.open();
        if (result_.error.isEmpty()) {
            text_.reserve(bytesABlock * 2);
            lines_.appendHead(text_, withTags_);
            if (!file_.writeBytes(text_)) {
                result_ = file_.error();
            }
        }
    } catch (const std::bad_alloc&) {
        result_ = outOfMemory(file_);
    }
}

void SongExportStream::writeBlock(const ExportedSongBlock& block) {
    try {
        // The length goes to zero but the buffer stays, so later blocks need few new allocations.
        text_.resize(0);
        for (qsizetype i = 0; i < block.size(); ++i) {
            const QByteArrayView path = block.path(i);
            const qsizetype folderLength = folderLengthOf(path);
            lines_.appendSong(text_, block.entry(i), path.first(folderLength),
                              path.sliced(folderLength), block.tags(i));
        }
        if (!file_.writeBytes(text_)) {
            result_ = file_.error();
        }
    } catch (const std::bad_alloc&) {
        result_ = outOfMemory(file_);
    }
}

void SongExportStream::finish() {
    try {
        // An earlier error is kept as the outcome, and the incomplete file is not synced, so
        // commit() would refuse it.
        if (result_.error.isEmpty()) {
            result_ = file_.sync();
        }
    } catch (const std::bad_alloc&) {
        result_ = outOfMemory(file_);
    }
}

void SongExportStream::replace() {
    if (result_.error.isEmpty() && !result_.stopped) {
        result_ = file_.commit();
    }
}

}  // namespace melorack
