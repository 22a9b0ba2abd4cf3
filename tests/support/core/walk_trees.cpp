// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "walk_trees.h"

#include "test_folders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack::test {

// Runs walkMp3Tree with its listing made in either of two ways, and builds the trees to walk.
// walkFolder gathers the paths through a callback; walkFolderInPieces passes none and hands over
// three functions instead, which add a line to a piece, take in a piece, and look at a song in its
// open folder. Their captures refer to the local result, so they must not be called after the walk
// returns. The count is read once the walk is over.
Walked walkFolder(const QString& folder, unsigned readers, const UnmountedFolders& unmounted) {
    Walked walked;
    std::atomic<qint64> found{0};
    walked.report = walkMp3Tree(
        QFile::encodeName(folder),
        [&walked](const QByteArray& path) { walked.listing += path + '\n'; }, found,
        std::stop_token(), readers, unmounted);
    walked.found = found.load();
    return walked;
}

namespace {
// Each song as the walk's hook saw it: its path, where a stat by its name in
// its open folder found it.
struct SeenSongs final : FolderSongs {
    QByteArray paths;
};
}  // namespace

Walked walkFolderInPieces(const QString& folder, unsigned readers) {
    Walked walked;
    std::atomic<qint64> found{0};
    const ListingPieces pieces{
        [](QByteArray& piece, QByteArrayView path) { piece.append(path).append('\n'); },
        [&walked](const QByteArray& piece, FolderSongs* songs) {
            walked.listing += piece;
            // Without songs the piece itself is added, so hookedListing can still be compared with
            // listing line by line.
            if (songs) {
                walked.hookedListing += dynamic_cast<SeenSongs*>(songs)->paths;
            } else {
                walked.hookedListing += piece;
            }
        },
        [](std::unique_ptr<FolderSongs>& songs, int folderFd, const char* name,
           QByteArrayView path) {
            // Made at the first song; later calls with the same pointer add to it.
            if (!songs) {
                songs = std::make_unique<SeenSongs>();
            }
            struct stat status {};
            // The name is looked up from the folder's descriptor, following links. A descriptor or
            // name that does not fit the path leaves the song out, and the two listings then
            // differ.
            if (fstatat(folderFd, name, &status, 0) == 0 && S_ISREG(status.st_mode) &&
                path.endsWith(name)) {
                dynamic_cast<SeenSongs&>(*songs).paths.append(path).append('\n');
            }
        }};
    walked.report = walkMp3Tree(QFile::encodeName(folder), {}, found, std::stop_token(), readers,
                                {}, nullptr, &pieces);
    walked.found = found.load();
    return walked;
}

void makeSongTree(const QString& folder, int artists, int songs) {
    for (int artist = 0; artist < artists; ++artist) {
        // Padded to five digits, so artist 7 gets "Artist 00007" and names sort by number.
        const QString artistFolder = folder + QString("/Artist %1").arg(artist, 5, 10, QChar('0'));
        QDir().mkpath(artistFolder);
        for (int song = 0; song < songs; ++song) {
            writeRawNamedFile(artistFolder, QString("Song %1.mp3").arg(song).toUtf8());
        }
    }
}

namespace {

int openFolder(int at, const char* name) {
    return openat(at, name, O_RDONLY | O_DIRECTORY | O_CLOEXEC);
}

}  // namespace

NestedFolders::NestedFolders(const QString& folder, int levels)
    : folder_(QFile::encodeName(folder)), levels_(levels) {
    int fd = openFolder(AT_FDCWD, folder_.constData());
    for (int level = 0; level < levels && fd >= 0; ++level) {
        // Each step goes down from the last descriptor by the short name "d", so the path's length
        // does not matter. A failure gives -1 and ends the loop.
        const int next = mkdirat(fd, "d", 0755) == 0 ? openFolder(fd, "d") : -1;
        close(fd);
        fd = next;
    }
    if (fd < 0) {
        ADD_FAILURE() << "could not make the nested folders: " << std::strerror(errno);
        return;
    }
    const int song = openat(fd, "song.mp3", O_WRONLY | O_CREAT | O_CLOEXEC, 0644);
    made_ = song >= 0;
    close(song);
    close(fd);
}

NestedFolders::~NestedFolders() {
    // Goes down as far as folders are found and counts them, rather than trusting levels_, so a
    // chain made only in part is removed as well.
    int fd = openFolder(AT_FDCWD, folder_.constData());
    int depth = 0;
    for (int next; fd >= 0 && (next = openFolder(fd, "d")) >= 0; ++depth) {
        close(fd);
        fd = next;
    }
    unlinkat(fd, "song.mp3", 0);
    for (; depth > 0 && fd >= 0; --depth) {
        // Climbs to the parent first, then removes the "d" just left, which is empty by now. For
        // three levels this runs three times and ends in the starting folder, which stays.
        const int parent = openFolder(fd, "..");
        close(fd);
        fd = parent;
        unlinkat(fd, "d", AT_REMOVEDIR);
    }
    close(fd);
}

QByteArray NestedFolders::songPath() const {
    QByteArray path = folder_;
    // Two bytes for each "/d" and nine for "/song.mp3": three levels add 15 to the folder's path.
    path.reserve(folder_.size() + 2 * levels_ + 9);
    for (int level = 0; level < levels_; ++level) {
        path += "/d";
    }
    return path + "/song.mp3";
}

}  // namespace melorack::test
