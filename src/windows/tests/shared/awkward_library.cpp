// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "awkward_library.h"

#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <cstring>

#include <fcntl.h>
#include <ftw.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack::test {

namespace {

// Builds a music folder on disk full of awkward names, links and nesting, and takes it down again.
// It uses system calls on raw bytes, since some of the names are not valid UTF-8. While building,
// it records each real song's path and the entry expected for it, so the order in which songs are
// added here is the listing order the tests compare with. Links, the pipe and files of other kinds
// are made without being recorded.
constexpr int nestingDepth = 40;

void check(bool done, const char* what, const QByteArray& path) {
    // The failure is recorded without stopping, as a constructor cannot use GoogleTest's ASSERT
    // macros. The reason comes from errno, so the system call has to be the last thing done before
    // this.
    if (!done) {
        ADD_FAILURE() << "could not " << what << " " << path.toStdString() << ": "
                      << std::strerror(errno);
    }
}

void makeFolder(const QByteArray& path) {
    check(mkdir(path.constData(), 0755) == 0, "make folder", path);
}

void makeFile(const QByteArray& path) {
    // O_EXCL makes a name that already exists fail, so two entries cannot quietly become one file.
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    check(fd >= 0, "make file", path);
    close(fd);
}

void makeLink(const QByteArray& target, const QByteArray& path) {
    // The target need not exist, which is what lets a broken link be made. A relative target is
    // resolved from the link's own folder.
    check(symlink(target.constData(), path.constData()) == 0, "make link", path);
}

}  // namespace

AwkwardLibrary::AwkwardLibrary(const QString& folder) : root(QFile::encodeName(folder)) {
    makeFolder(root);

    // The folder's own files, in case-insensitive order: space, ".", "A",
    // "B", "S", "X", then the non-ASCII "É".
    const QByteArray longName = QByteArray(251, 'x') + ".mp3";  // 255 bytes
    const QList<std::pair<QByteArray, QString>> ownFiles{
        {"/  Tom & Jerry <Live> \"Best\" 'Cut'.mp3", "  Tom & Jerry <Live> \"Best\" 'Cut'"},
        {"/.mp3", ""},
        // The song line's ".MP3" is rewritten before the held line joins it.
        {"/A.MP3 B\nC.MP3", "A.MP3 B, C"},
        {"/bad\xff\xfe name.MP3", QString::fromUtf8("bad\xff\xfe name")},
        {"/Smith\nJohn - Hit.mp3", "Smith, John - Hit"},  // the song rule joins the two lines
        {"/" + longName, QString(251, 'x')},
        {"/\xc3\x89mile - Chanson.mp3", QString::fromUtf8("\xc3\x89mile - Chanson")},
    };
    // File and expectation come from the same entry, which keeps the two lists in step: equal
    // length, same order.
    for (const auto& [path, song] : ownFiles) {
        makeFile(root + path);
        songPaths.append(path);
        songs.append(song);
    }
    makeFile(root + "/cover.jpg");
    makeFile(root + "/notes.mp3.txt");
    makeLink("nowhere/lost.mp3", root + "/broken.mp3");
    // Its name ends like a song's, but it is no regular file: opening it to read would wait for a
    // writer.
    check(mkfifo((root + "/pipe.mp3").constData(), 0644) == 0, "make pipe", root + "/pipe.mp3");

    // Subfolders, in the same order: "album.mp3", "deep", "Loop", "R&B <Live>".
    makeFolder(root + "/album.mp3");
    // The folder's name must not make it a song, yet the song inside it has to be found.
    makeFile(root + "/album.mp3/inside.mp3");
    songPaths.append("/album.mp3/inside.mp3");
    songs.append("inside");

    QByteArray deep = "/deep";
    makeFolder(root + deep);
    // mkdir makes one level at a time, so the path grows from "/deep/d01" to "/deep/d01/d02" and
    // so on down to d40.
    for (int level = 1; level <= nestingDepth; ++level) {
        deep += "/d" + QByteArray::number(level).rightJustified(2, '0');
        makeFolder(root + deep);
    }
    makeFile(root + deep + "/deep song.mp3");
    songPaths.append(deep + "/deep song.mp3");
    songs.append("deep song");

    makeFolder(root + "/Loop");
    // These three lead to the library, to Loop itself and to the library again. Following them
    // would list songs twice or go round without end.
    makeLink("..", root + "/Loop/back to the top");
    makeLink(".", root + "/Loop/itself");
    makeLink(root, root + "/Loop/the whole library");
    makeFile(root + "/Loop/loop song.mp3");
    songPaths.append("/Loop/loop song.mp3");
    songs.append("loop song");

    makeFolder(root + "/R&B <Live>");
    makeFile(root + "/R&B <Live>/Ann & Bob - Hey.mp3");
    songPaths.append("/R&B <Live>/Ann & Bob - Hey.mp3");
    songs.append("Ann & Bob - Hey");
}

AwkwardLibrary::~AwkwardLibrary() {
    // Captures nothing, so it can be passed as the plain function pointer nftw takes. FTW_DP marks
    // a folder whose contents have been visited; links, files and the pipe are unlinked.
    const auto remove = [](const char* path, const struct stat*, int type, FTW*) {
        return type == FTW_DP ? rmdir(path) : unlink(path);
    };
    // FTW_DEPTH visits contents before their folder, as rmdir needs it empty. FTW_PHYS keeps the
    // walk from following the looping links. The 64 folders it may hold open cover the deepest
    // path here, 42 folders with the root.
    nftw(root.constData(), remove, 64, FTW_DEPTH | FTW_PHYS);
}

}  // namespace melorack::test
