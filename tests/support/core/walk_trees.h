// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "mp3_tree_walk.h"

#include <QByteArray>
#include <QString>

#include <stop_token>

namespace melorack::test {

// A walk of `folder` with `readers` workers, its listing gathered one path a
// line.
struct Walked {
    QByteArray listing;
    // In pieces: the listing again as the walk's song hook saw each song, by
    // a stat in its open folder (a piece made again, with no songs, as it is).
    QByteArray hookedListing;
    WalkReport report;
    qint64 found = 0;
};
Walked walkFolder(const QString& folder, unsigned readers, const UnmountedFolders& unmounted = {});
// The same walk with the listing made in pieces by the readers, each path's
// line ended by a line break.
Walked walkFolderInPieces(const QString& folder, unsigned readers);

// `artists` folders of `songs` songs each below `folder`.
void makeSongTree(const QString& folder, int artists, int songs);

// A chain of `levels` folders "d" below `folder` with "song.mp3" at its
// bottom, made and removed through descriptors, as no path reaches that deep.
class NestedFolders {
public:
    NestedFolders(const QString& folder, int levels);
    ~NestedFolders();
    NestedFolders(const NestedFolders&) = delete;
    NestedFolders& operator=(const NestedFolders&) = delete;

    // The song's path, as a listing names it.
    QByteArray songPath() const;
    bool made() const { return made_; }

private:
    QByteArray folder_;
    int levels_;
    bool made_ = false;
};

}  // namespace melorack::test
