#!/usr/bin/python3
"""A read-only passthrough file system whose folders named after an error fail as a broken disk or a
server would: a folder named "EIO" cannot be opened (EIO), one named "EIO when read" opens but its
entries cannot be read, and so on for every errno name (ENOMEM, ESTALE, ...).

Usage: failing_fs.py SOURCE MOUNTPOINT   (runs in the foreground; fusermount -u MOUNTPOINT ends it)
Needs Debian's python3-fusepy and fuse3."""
import errno, os, sys
import fusepy as fuse

WHEN_READ = " when read"


def failure(path):
    """The error a folder's name asks for, and whether at its open or its read."""
    name = os.path.basename(path)
    when_read = name.endswith(WHEN_READ)
    code = getattr(errno, name[: -len(WHEN_READ)] if when_read else name, None)
    return (code, when_read) if isinstance(code, int) else (None, False)


class Failing(fuse.Operations):
    def __init__(self, root):
        self.root = root

    def _p(self, path):
        return os.path.join(self.root, path.lstrip("/"))

    def getattr(self, path, fh=None):
        try:
            st = os.lstat(self._p(path))
        except OSError as e:
            raise fuse.FuseOSError(e.errno)
        return {k: getattr(st, k) for k in ("st_mode", "st_nlink", "st_size", "st_uid", "st_gid",
                                            "st_atime", "st_mtime", "st_ctime")}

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
            names = [(e.name, {"st_mode": e.stat(follow_symlinks=False).st_mode}, 0) for e in entries]
        return [(".", None, 0), ("..", None, 0)] + names

    def readlink(self, path):
        return os.readlink(self._p(path))


if __name__ == "__main__":
    fuse.FUSE(Failing(os.path.abspath(sys.argv[1])), sys.argv[2], foreground=True, ro=True,
              entry_timeout=0, attr_timeout=0, negative_timeout=0, fsname="failingfs")
