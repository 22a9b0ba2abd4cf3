#include "tag_stage.h"

#include "path_bytes.h"
#include "song_collector.h"

namespace melorack {

TagStage::TagStage(const QString& cachePath, std::stop_token stop)
    : stop_(std::move(stop)), cache_(cachePath) {}

void TagStage::begin() {
    cache_.load(stop_);
    readers_.emplace(cache_, readSongTags, stop_, TagReaders::defaultThreads() - 1);
}

void TagStage::addBlock(QByteArrayView block, SongCollector& collector) {
    readers_->read(block, songs_);
    for (const ReadSong& song : songs_) {
        if (stop_.stop_requested()) {
            return;
        }
        hand(song, collector);
    }
}

void TagStage::addOne(QByteArrayView path, SongCollector& collector) {
    hand(readers_->readOne(path), collector);
}

void TagStage::hand(const ReadSong& song, SongCollector& collector) {
    if (song.cached >= 0) {
        cache_.keep(song.cached);
    } else if (song.fresh) {
        cache_.add(song.stamp, song.tags);
    }
    if (!song.failure.isEmpty()) {
        if (unread_.count++ == 0) {
            unread_.firstPath = decodePathBytes(song.path);
            unread_.firstReason = song.failure;
        }
    }
    collector.addTaggedPath(song.path, song.tags);
}

// A cache that cannot be written is no failure of the run: the next run
// reads the files again.
void TagStage::saveCache(QByteArrayView folder) {
    cache_.save(folder, stop_);
}

}  // namespace melorack
