// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A song list put aside, squeezed or not, comes back as it was.

#include "set_aside_songs.h"

#include <gtest/gtest.h>

#include <utility>

namespace melorack::test {
namespace {

// Every song's entry and file, and whether the list has files at all.
void expectSameSongs(const SongList& back, const SongList& songs) {
    ASSERT_EQ(back.size(), songs.size());
    EXPECT_EQ(back.hasPaths(), songs.hasPaths());
    for (qsizetype i = 0; i < songs.size(); ++i) {
        EXPECT_EQ(back.utf8At(i), songs.utf8At(i));
        if (songs.hasPaths()) {
            EXPECT_EQ(back.pathAt(i), songs.pathAt(i));
            EXPECT_EQ(back.folder(back.folderIndexAt(i)), songs.folder(songs.folderIndexAt(i)));
        }
    }
}

// Songs of every kind of file name: the song with ".mp3", with another
// extension, another name, a stray byte, a path without a folder, and a
// folder met again after another.
SongList songsOfEveryKind(bool withPaths) {
    const QList<std::pair<QByteArray, QByteArray>> songs{
        {"A - B", "/m/a/A - B.mp3"}, {"A - C", "/m/a/A - C.MP3"},
        {"C", "/m/a/01 C.mp3"},      {"\xff stray", "/m/\xfe/\xff stray.mp3"},
        {"top", "top.mP3"},          {"A - D", "/m/a/A - D.mp3"},
        {"", "/m/b/.mp3"},           {"Lied über", "/m/ü/Lied über.Mp3"}};
    SongList list;
    for (const auto& [entry, path] : songs) {
        list.appendUtf8(entry);
        if (withPaths) {
            list.setLastPath(path);
        }
    }
    return list;
}

TEST(SetAsideSongs, ComeBackAsTheyWere) {
    for (const bool withPaths : {true, false}) {
        for (const qsizetype squeezedFrom : {qsizetype(0), SetAsideSongs::squeezedFrom}) {
            SCOPED_TRACE(testing::Message() << "paths " << withPaths << ", from " << squeezedFrom);
            const SongList songs = songsOfEveryKind(withPaths);
            SetAsideSongs aside(songs, squeezedFrom);
            expectSameSongs(aside.takeBack(), songs);
        }
    }
}

// A list big enough to be squeezed as the window puts it aside.
TEST(SetAsideSongs, ABigListComesBackWhole) {
    SongList songs;
    for (int i = 0; i < 160000; ++i) {
        const QByteArray entry =
            "Some Artist " + QByteArray::number(i % 977) + " - Title " + QByteArray::number(i);
        songs.appendUtf8(entry);
        songs.setLastPath("/music/Artist " + QByteArray::number(i / 10) + '/' + entry +
                          (i % 5 == 0 ? ".MP3" : ".mp3"));
    }
    ASSERT_GE(songs.entryBytes(), SetAsideSongs::squeezedFrom);
    SetAsideSongs aside(songs);
    expectSameSongs(aside.takeBack(), songs);
}

TEST(SetAsideSongs, AnEmptyListStaysEmpty) {
    SetAsideSongs aside(SongList(), 0);
    EXPECT_TRUE(aside.takeBack().isEmpty());
    EXPECT_TRUE(SetAsideSongs().takeBack().isEmpty());
}

}  // namespace
}  // namespace melorack::test
