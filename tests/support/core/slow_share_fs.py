#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Melorack developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""SOURCE served read-only at MOUNTPOINT as a music library on a network share.

Every lookup, folder open, folder read, file open and link read waits
DELAY_MS before it is answered, as a request that crosses a network does
(about 1 ms on a local network). Nothing is cached, neither names nor
attributes, so every run pays every round trip, as a first run on a share
does. Names need not be UTF-8: they keep their own bytes.

Usage: slow_share_fs.py SOURCE MOUNTPOINT DELAY_MS
Needs Debian's python3-fusepy and fuse3, and /dev/fuse; run it with
/usr/bin/python3 in the background. fusermount -u MOUNTPOINT ends it.
"""

import codecs
import os
import sys
import time

from fusepy import FUSE, Operations

# The names' own bytes, the undecodable ones as lone surrogates, as Python's
# os functions take and give them.
NAME_CODEC = "utf_8_names"


def find_name_codec(name):
    if name != NAME_CODEC:
        return None
    return codecs.CodecInfo(
        name=NAME_CODEC,
        encode=lambda text, errors="surrogateescape": codecs.utf_8_encode(text, "surrogateescape"),
        decode=lambda data, errors="surrogateescape": codecs.utf_8_decode(
            data, "surrogateescape", True),
    )


codecs.register(find_name_codec)

STATUS_FIELDS = ("st_mode", "st_nlink", "st_size", "st_uid", "st_gid", "st_ino",
                 "st_atime", "st_mtime", "st_ctime")


class SlowShare(Operations):
    def __init__(self, source, delay_ms):
        self.source = source
        self.delay = delay_ms / 1000.0

    def wait(self):
        if self.delay > 0:
            time.sleep(self.delay)

    def real(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def getattr(self, path, fh=None):
        self.wait()
        status = os.lstat(self.real(path))
        return {key: getattr(status, key) for key in STATUS_FIELDS}

    def access(self, path, mode):
        self.wait()
        if not os.access(self.real(path), mode, follow_symlinks=False):
            raise OSError(13, "Permission denied")

    def opendir(self, path):
        self.wait()
        fd = os.open(self.real(path), os.O_RDONLY | os.O_DIRECTORY)
        os.close(fd)
        return 0

    def readdir(self, path, fh):
        self.wait()
        with os.scandir(self.real(path)) as entries:
            listed = [(entry.name, {"st_mode": entry.stat(follow_symlinks=False).st_mode}, 0)
                      for entry in entries]
        return [(".", None, 0), ("..", None, 0)] + listed

    def readlink(self, path):
        self.wait()
        return os.readlink(self.real(path))

    def open(self, path, flags):
        self.wait()
        return os.open(self.real(path), flags)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def release(self, path, fh):
        os.close(fh)
        return 0

    def statfs(self, path):
        status = os.statvfs(self.real(path))
        return {key: getattr(status, key) for key in (
            "f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree", "f_files",
            "f_flag", "f_frsize", "f_namemax")}


def main():
    if len(sys.argv) != 4:
        sys.exit(__doc__)
    source, mount_point, delay_ms = sys.argv[1], sys.argv[2], float(sys.argv[3])
    # Mounted by root, the share serves every user, as a network share does.
    FUSE(SlowShare(os.path.abspath(source), delay_ms), mount_point, foreground=True, ro=True,
         allow_other=os.geteuid() == 0, encoding=NAME_CODEC, entry_timeout=0, attr_timeout=0,
         negative_timeout=0, fsname="slowshare")


if __name__ == "__main__":
    main()
