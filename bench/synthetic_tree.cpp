// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "synthetic_tree.h"

#include <array>
#include <cerrno>
#include <cstring>
#include <stdexcept>
#include <string>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack::bench {

namespace {

// Builds music libraries of empty files whose names come from fixed tables, so the same song count
// always gives the same names. makeSyntheticTree nests artists, albums and songs and counts what
// it makes, while makeBigFolder puts all songs into one folder. Both use the small helpers below,
// which throw std::runtime_error with the path and the system's reason when something cannot be
// made.
constexpr int albumsPerArtist = 5;
constexpr int songsPerAlbum = 10;

constexpr std::array artistNames{
    "The Quiet Hours",    "Björk Guðmundsdóttir",
    "Simon & Garfunkel",  "Smith, John",
    "aurora borealis",    "Motörhead",
    "Earth, Wind & Fire", "Sigur Rós",
    "Zoë Keating",        "ДДТ",
    "Pink Floyd",         "blue NOTES",
};

constexpr std::array albumNames{
    "Greatest Hits", "Été Indien", "Live & Loud", "Songs, Vol. 2", "Rarities",
};

constexpr std::array songTitles{
    "Intro",   "Café del Mar", "Rock & Roll", "Night, Day", "Über Alles",
    "Sunrise", "Naïve",        "Blue Moon",   "Smørrebrød", "Outro",
};

void failIf(bool failed, const std::string& what, const std::string& path) {
    if (failed) {
        throw std::runtime_error("could not " + what + " " + path + ": " + std::strerror(errno));
    }
}

void makeFolder(const std::string& path) {
    // A folder that is already there is accepted, so a tree can be made again over an earlier one.
    failIf(mkdir(path.c_str(), 0755) != 0 && errno != EEXIST, "make folder", path);
}

void makeEmptyFile(const std::string& path) {
    // O_TRUNC empties a file left from before, so the result is empty either way.
    const int fd = open(path.c_str(), O_WRONLY | O_CREAT | O_TRUNC | O_CLOEXEC, 0644);
    failIf(fd < 0, "make file", path);
    close(fd);
}

// Fills up with zeros on the left and never cuts: 7 at width 2 gives "07", 123 stays "123".
std::string padded(qint64 number, int width) {
    std::string digits = std::to_string(number);
    if (digits.size() < static_cast<size_t>(width)) {
        digits.insert(0, static_cast<size_t>(width) - digits.size(), '0');
    }
    return digits;
}

std::string numbered(const char* name, qint64 number, int width) {
    return std::string(name) + ' ' + padded(number, width);
}

// Every fifth song has its extension in upper case.
std::string songFileName(const std::string& artist, int track) {
    // Tracks count from 0 here, so tracks 4 and 9, named 05 and 10, get the upper-case extension.
    const char* extension = track % 5 == 4 ? ".MP3" : ".mp3";
    return artist + " - " + padded(track + 1, 2) + ' ' +
           songTitles[static_cast<size_t>(track) % songTitles.size()] + extension;
}

// Makes at most songsPerAlbum songs and gives their number, which the caller adds to its total;
// the last album may be shorter.
qint64 makeAlbum(const std::string& folder, const std::string& artist, qint64 songsLeft) {
    makeFolder(folder);
    makeEmptyFile(folder + "/cover.jpg");
    makeEmptyFile(folder + "/notes.txt");
    const qint64 songs = std::min<qint64>(songsLeft, songsPerAlbum);
    for (int track = 0; track < songs; ++track) {
        makeEmptyFile(folder + '/' + songFileName(artist, track));
    }
    return songs;
}

}  // namespace

TreeCounts makeSyntheticTree(const QByteArray& root, qint64 songCount) {
    TreeCounts counts;
    const std::string base = root.toStdString();
    // Goes on until the songs are reached. For 57 songs, the first artist's five albums take 50
    // and one album of a second artist the other 7: 8 folders and 12 other files. A count of 0
    // makes nothing.
    for (qint64 artistNumber = 1; counts.songs < songCount; ++artistNumber) {
        // The table repeats after twelve artists, so the number added to the name keeps the
        // folders apart. Artist 1 takes the second entry, artist 12 the first.
        const char* name = artistNames[static_cast<size_t>(artistNumber) % artistNames.size()];
        const std::string artist = numbered(name, artistNumber, 4);
        const std::string artistFolder = base + '/' + artist;
        makeFolder(artistFolder);
        ++counts.folders;
        for (int album = 0; album < albumsPerArtist && counts.songs < songCount; ++album) {
            const std::string albumFolder =
                artistFolder + '/' +
                numbered(albumNames[static_cast<size_t>(album)], 1990 + album, 4);
            counts.songs += makeAlbum(albumFolder, artist, songCount - counts.songs);
            counts.otherFiles += 2;
            ++counts.folders;
        }
    }
    return counts;
}

QByteArray makeBigFolder(const QByteArray& root, qint64 songCount) {
    const std::string folder = root.toStdString() + "/big folder";
    makeFolder(folder);
    for (qint64 song = 0; song < songCount; ++song) {
        const auto artist = static_cast<size_t>(song) % artistNames.size();
        // The title changes every seven songs and the artist with each one, which mixes the pairs.
        // Song 15 becomes "Smith, John - 0000015 Rock & Roll.mp3"; the song number keeps every
        // name unique.
        const auto title = static_cast<size_t>(song / 7) % songTitles.size();
        makeEmptyFile(folder + "/" + artistNames[artist] + " - " + padded(song, 7) + " " +
                      songTitles[title] + ".mp3");
    }
    return QByteArray::fromStdString(folder);
}

}  // namespace melorack::bench
