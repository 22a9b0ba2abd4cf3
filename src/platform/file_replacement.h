// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

namespace melorack {

// The new version of a regular file, written whole before it takes the old
// one's place.
//
// Where a new file can be made beside the old one, the new bytes go into it,
// and commit() gives it the old one's name once it is on the disk.
//
// The new file is given the old one's owner, group and permissions before
// it takes its place. In a folder where no new file can be made, and where
// the new file cannot be given the old one's owner and group (a group the
// user does not belong to, another user's file), a file the user may write
// is written over in place, which keeps them all. The new bytes go first
// into a file without a name in the runtime or the temporary folder.
// commit() then reserves their length in the old file, and only once the
// space is there copies them over it and cuts it to their length. Until the
// copy starts, every failure keeps the old file exactly as it was; a failure
// during the copy is the only one that damages it, and its reason then says
// so.
//
// A path that names anything but a regular file (or a link to one) is
// refused and left as it is, and so is a file the user may not write.
class FileReplacement {
public:
    explicit FileReplacement(const QString& path);
    // A new version that was not committed is discarded.
    ~FileReplacement();
    FileReplacement(const FileReplacement&) = delete;
    FileReplacement& operator=(const FileReplacement&) = delete;

    // Each returns an empty string, or the reason it failed.
    QString open();
    // Brings the new bytes written so far to the disk ahead of commit().
    QString syncWritten();
    // `synced` tells that nothing was written since syncWritten() succeeded.
    QString commit(bool synced = false);

    // Where the new bytes are to be written.
    int fd() const { return fd_; }

    // The reason a write to fd() failed, with where the bytes were going
    // when that is not the file itself.
    QString writeFailure(const QString& reason) const;

private:
    QString openBeside(bool& inPlace);
    void discardNewFile();
    QString openInPlace();
    QString commitBeside(bool synced);
    QString commitInPlace();
    QString copyOver(qint64 length);

    QString path_;
    QByteArray target_;         // the file the path names, its links followed
    QByteArray newName_;        // the new file beside it, until it takes the old one's name
    QByteArray stagingFolder_;  // where the new bytes wait, where it is written in place
    int fd_ = -1;               // the new bytes
    int oldFd_ = -1;            // the old file, where it is written in place
};

}  // namespace melorack
