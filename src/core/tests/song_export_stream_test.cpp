// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The playlist and the table written as a run makes its songs: the same bytes
// as the file written whole, put in place only once told, and the old file
// kept when stopped.
#include "song_export_stream.h"
#include "case_name.h"
#include "file_faults.h"
#include "test_folders.h"

#include <gtest/gtest.h>

#include <memory>
#include <ostream>
#include <vector>

namespace melorack::test {
namespace {

struct Song {
    QByteArray entry;
    QByteArray path;
    ExportedTags tags;
};

// Songs over several blocks, the songs of a folder in a row and a folder met
// again later, some below the files' own folder, with entries and paths that
// need care: commas, quotes, formulas, bytes that are not UTF-8, a line break.
std::vector<Song> songsUnder(const QByteArray& own) {
    const QList<QByteArray> entries{"Artist - Title",     "A, B - \"Q\" x", "=1+1 - Sum",
                                    "Bj\xf6rk - J\xf3ga", "No dash at all", "Caf\xc3\xa9 - Olé",
                                    "#1 - Hash",          "Line\nBreak - z"};
    std::vector<Song> songs;
    for (int i = 0; i < 10000; ++i) {
        const QByteArray entry = entries[i % entries.size()] + ' ' + QByteArray::number(i);
        const QByteArray folder = i % 3 == 0 ? own + "/music/" + QByteArray::number(i / 40 % 9)
                                             : "/m/a, \"b\"/" + QByteArray::number(i / 50 % 7);
        const ExportedTags tags{i % 4 == 0 ? QString() : QStringLiteral("Al, \"bum\" %1").arg(i),
                                static_cast<unsigned int>(i % 20), i % 5 == 0 ? 0U : 1990U};
        songs.push_back({entry, folder + '/' + entry + (i % 2 == 0 ? ".mp3" : ".MP3"), tags});
    }
    return songs;
}

ExportedSongs wholeList(const std::vector<Song>& songs, bool withTags) {
    ExportedSongs exported;
    QList<ExportedTags> tags;
    for (const Song& song : songs) {
        exported.songs.appendUtf8(song.entry);
        exported.songs.setLastPath(song.path);
        tags.append(song.tags);
    }
    if (withTags) {
        exported.tags = tags;
    }
    return exported;
}

void streamSongs(SongExportStream& stream, const std::vector<Song>& songs, bool withTags) {
    auto block = std::make_shared<ExportedSongBlock>(withTags);
    for (const Song& song : songs) {
        block->add(song.entry, song.path, withTags ? &song.tags : nullptr);
        if (block->isFull()) {
            stream.add(std::move(block));
            block = std::make_shared<ExportedSongBlock>(withTags);
        }
    }
    stream.add(std::move(block));
    stream.end();
}

struct StreamCase : NamedCase {
    ExportKind kind;
    bool withTags;
    const char* file;
};

void PrintTo(const StreamCase& tested, std::ostream* out) {
    *out << tested.name;
}

class StreamedExport : public testing::TestWithParam<StreamCase> {
protected:
    TestFolders folders;
    const QByteArray current = QFile::encodeName(folders.root());
    const QString path = folders.path(QString::fromLatin1(GetParam().file));
    const std::vector<Song> songs = songsUnder(current);

    // The test's folders and the file, with nothing left beside it.
    QStringList onlyTheFile() const {
        QStringList entries{path.section('/', -1), "profile", "work"};
        entries.sort();
        return entries;
    }
};

TEST_P(StreamedExport, IsTheWholeFileOnceToldToReplaceTheOldOne) {
    ASSERT_TRUE(
        writeExportFile(GetParam().kind, wholeList(songs, GetParam().withTags), path, current)
            .error.isEmpty());
    const QByteArray whole = readFile(path);
    writeFile(path, "old");
    ExportFile file(GetParam().kind, path);
    SongExportStream stream(file, current, GetParam().withTags);
    streamSongs(stream, songs, GetParam().withTags);
    EXPECT_EQ(readFile(path), QByteArray("old"));
    stream.replaceWhenWhole();
    const ExportResult result = stream.wait();
    EXPECT_TRUE(result.error.isEmpty()) << result.error.toStdString();
    EXPECT_EQ(readFile(path), whole);
    EXPECT_EQ(entriesOf(folders.root()), onlyTheFile());
}

TEST_P(StreamedExport, StoppedOrGoneUntoldKeepsTheOldFile) {
    writeFile(path, "old");
    for (const bool stopped : {true, false}) {
        ExportFile file(GetParam().kind, path);
        {
            SongExportStream stream(file, current, GetParam().withTags);
            streamSongs(stream, songs, GetParam().withTags);
            if (stopped) {
                stream.stop();
                EXPECT_TRUE(stream.wait().stopped);
            }
        }
        EXPECT_EQ(readFile(path), QByteArray("old"));
    }
    EXPECT_EQ(entriesOf(folders.root()), onlyTheFile());
}

INSTANTIATE_TEST_SUITE_P(
    Files, StreamedExport,
    testing::Values(StreamCase{"Playlist", ExportKind::Playlist, false, "p.m3u8"},
                    StreamCase{"Table", ExportKind::Table, false, "t.csv"},
                    StreamCase{"TableWithTags", ExportKind::Table, true, "t.csv"}),
    test::caseName<StreamCase>);

}  // namespace
}  // namespace melorack::test
