// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "exported_songs.h"
#include "song_export.h"
#include "song_export_lines.h"

#include <QByteArray>
#include <QByteArrayView>

#include <condition_variable>
#include <deque>
#include <memory>
#include <mutex>
#include <stop_token>
#include <thread>
#include <vector>

namespace melorack {

// Songs with their files as a run makes them, a few thousand at a time, for
// the playlists and tables written while the walk goes on. A block is not
// changed once made, so that the files' threads may all read it.
class ExportedSongBlock {
public:
    // In a run with tags, `withTags` keeps what a table shows of each song's.
    explicit ExportedSongBlock(bool withTags);

    void add(QByteArrayView entry, QByteArrayView path, const ExportedTags* tags);
    bool isFull() const;
    qsizetype size() const { return static_cast<qsizetype>(songs_.size()); }
    QByteArrayView entry(qsizetype index) const;
    QByteArrayView path(qsizetype index) const;
    // Null in a block without tags.
    const ExportedTags* tags(qsizetype index) const;

private:
    struct Song {
        qsizetype entry;  // where its entry begins in text_; its path follows
        qsizetype entryLength;
        qsizetype pathLength;
    };

    const bool withTags_;
    QByteArray text_;  // each song's entry and path
    std::vector<Song> songs_;
    std::vector<ExportedTags> tags_;
};

// One playlist or table written as the songs come: the blocks go to a
// thread of its own (started with the first), which makes their lines and
// writes them, and once the songs are over brings the file to the disk.
// Only once told to does it put the file in the old one's place
// (ExportFile::commit()); stopped, or gone before, it leaves the old file as
// it was. Where no thread can be had, the blocks are written as they are
// given.
class SongExportStream {
public:
    SongExportStream(ExportFile& file, QByteArray currentFolder, bool withTags);
    ~SongExportStream();  // stops, and waits for the thread
    SongExportStream(const SongExportStream&) = delete;
    SongExportStream& operator=(const SongExportStream&) = delete;

    void add(std::shared_ptr<const ExportedSongBlock> block);
    // No more songs: the file is finished and brought to the disk.
    void end();
    // Once whole on the disk, the file takes the old one's place.
    void replaceWhenWhole();
    // The rest is given up as soon as can be; the old file stays.
    void stop();
    // Once told to replace or to stop, waits for the file to be finished
    // (and put in place, when told to), or given up: its outcome.
    ExportResult wait();

private:
    void start();
    void write(const std::stop_token& stop);
    std::shared_ptr<const ExportedSongBlock> take(const std::stop_token& stop);
    void open();
    void writeBlock(const ExportedSongBlock& block);
    void finish();
    void replace();

    ExportFile& file_;
    const QByteArray currentFolder_;
    const bool withTags_;
    SongExportLines lines_;
    QByteArray text_;  // the lines of a block, kept for the next
    ExportResult result_;

    std::mutex mutex_;
    std::condition_variable_any more_;
    std::deque<std::shared_ptr<const ExportedSongBlock>> blocks_;
    bool ended_ = false;
    bool replacing_ = false;
    bool started_ = false;
    bool here_ = false;  // no thread: each block is written as it is given
    std::jthread thread_;
};

}  // namespace melorack
