#!/ usr / bin / python3
# SPDX-FileCopyrightText: 2026 The Melorack developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A read-only passthrough file system whose folders named after an error fail as a broken disk or a
server would: a folder named "EIO" cannot be opened (EIO), one named "EIO when read" opens but its
entries cannot be read, and so on for every errno name (ENOMEM, ESTALE, ...). A song named after an
error ("ENOENT.mp3", "ESTALE.mp3") is listed in its folder, but its stat fails with it, as a song
gone since its folder was read would.

With --one-inode, every folder reports one and the same inode number, as some shares that pass a
host's inode numbers through under one device do; files keep their own.

Usage: failing_fs.py SOURCE MOUNTPOINT [--one-inode]
(runs in the foreground; fusermount -u MOUNTPOINT ends it)
Needs Debian's python3-fusepy and fuse3."""
import errno, os, stat, sys
import fusepy as fuse

WHEN_READ = " when read"
FOLDER_INODE = 7


def failure(path):
    """The error a folder's name asks for, and whether at its open or its read."""
    name = os.path.basename(path)
    when_read = name.endswith(WHEN_READ)
    code = getattr(errno, name[: -len(WHEN_READ)] if when_read else name, None)
    return (code, when_read) if isinstance(code, int) else (None, False)


def stat_failure(path):
    """The error a song's name asks for its stat to fail with, or None."""
    stem, extension = os.path.splitext(os.path.basename(path))
    code = getattr(errno, stem, None) if extension == ".mp3" else None
    return code if isinstance(code, int) else None


class Failing(fuse.Operations):
    def __init__(self, root, one_inode):
        self.root = root
        self.one_inode = one_inode

    def _inode(self, st):
        return FOLDER_INODE if self.one_inode and stat.S_ISDIR(st.st_mode) else st.st_ino

    def _p(self, path):
        return os.path.join(self.root, path.lstrip("/"))

    def getattr(self, path, fh=None):
        code = stat_failure(path)
        if code is not None:
            raise fuse.FuseOSError(code)
        try:
            st = os.lstat(self._p(path))
        except OSError as e:
            raise fuse.FuseOSError(e.errno)
        attributes = {k: getattr(st, k) for k in ("st_mode", "st_nlink", "st_size", "st_uid",
                                                  "st_gid", "st_atime", "st_mtime", "st_ctime")}
        attributes["st_ino"] = self._inode(st)
        return attributes

    def opendir(self, path):
        code, when_read = failure(path)
        if code is not None and not when_read:
            raise fuse.FuseOSError(code)
        return 0

    def readdir(self, path, fh):
        code, when_read = failure(path)
        if code is not None and when_read:
            raise fuse.FuseOSError(code)
        with os.scandir(self._p(path)) as entries:
            names = []
            for e in entries:
                st = e.stat(follow_symlinks=False)
                names.append((e.name, {"st_mode": st.st_mode, "st_ino": self._inode(st)}, 0))
        return [(".", None, 0), ("..", None, 0)] + names

    def readlink(self, path):
        return os.readlink(self._p(path))


if __name__ == "__main__":
    one_inode = sys.argv[3:] == ["--one-inode"]
    fuse.FUSE(Failing(os.path.abspath(sys.argv[1]), one_inode), sys.argv[2], foreground=True,
              ro=True, entry_timeout=0, attr_timeout=0, negative_timeout=0, fsname="failingfs",
              use_ino=True)
