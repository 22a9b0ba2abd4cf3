#!/usr/bin/python3
# SPDX-FileCopyrightText: 2026 The Melorack developers
# SPDX-License-Identifier: GPL-3.0-or-later
"""A file system over SOURCE at MOUNTPOINT, as a slow disk or a network share.

Every request passes through to SOURCE. Each fsync and fdatasync of a file
written since its last sync takes DELAY_MS longer, as it does on a slow disk
or a share, where bringing data to the disk is what takes the time; a sync
with nothing new to write returns at once. With --fail-rename NAME
every rename onto a file called NAME fails with EIO, as on a file system that
fails a rename. With --log FILE it writes "mounted" once it serves and
"sync begins PATH", "sync ends PATH" around every delayed sync.

Needs Debian's python3-fusepy and fuse3; run it with /usr/bin/python3 in the
background. fusermount -u MOUNTPOINT ends it.
"""

import argparse
import errno
import os
import threading
import time

from fusepy import FUSE, FuseOSError, Operations


class SlowSync(Operations):
    def __init__(self, source, delay, fail_renames, log):
        self.source = source
        self.delay = delay
        self.fail_renames = fail_renames
        self.log_path = log
        self.log_lock = threading.Lock()
        self.unsynced = set()  # the open files written since their last sync

    def log(self, line):
        if self.log_path:
            with self.log_lock, open(self.log_path, "a") as log:
                log.write(line + "\n")

    def real(self, path):
        return os.path.join(self.source, path.lstrip("/"))

    def init(self, path):
        self.log("mounted")

    def access(self, path, mode):
        if not os.access(self.real(path), mode):
            raise FuseOSError(errno.EACCES)

    def getattr(self, path, fh=None):
        status = os.lstat(self.real(path))
        return {key: getattr(status, key) for key in (
            "st_atime", "st_ctime", "st_gid", "st_mode", "st_mtime", "st_nlink", "st_size",
            "st_uid", "st_ino")}

    def readdir(self, path, fh):
        return [".", ".."] + os.listdir(self.real(path))

    def readlink(self, path):
        return os.readlink(self.real(path))

    def chmod(self, path, mode):
        os.chmod(self.real(path), mode)

    def chown(self, path, uid, gid):
        os.lchown(self.real(path), uid, gid)

    def mknod(self, path, mode, dev):
        os.mknod(self.real(path), mode, dev)

    def mkdir(self, path, mode):
        os.mkdir(self.real(path), mode)

    def rmdir(self, path):
        os.rmdir(self.real(path))

    def unlink(self, path):
        os.unlink(self.real(path))

    def symlink(self, target, source):
        os.symlink(source, self.real(target))

    def link(self, target, source):
        os.link(self.real(source), self.real(target))

    def rename(self, old, new):
        if os.path.basename(new) in self.fail_renames:
            raise FuseOSError(errno.EIO)
        os.rename(self.real(old), self.real(new))

    def utimens(self, path, times=None):
        os.utime(self.real(path), times, follow_symlinks=False)

    def statfs(self, path):
        status = os.statvfs(self.real(path))
        return {key: getattr(status, key) for key in (
            "f_bavail", "f_bfree", "f_blocks", "f_bsize", "f_favail", "f_ffree", "f_files",
            "f_flag", "f_frsize", "f_namemax")}

    def open(self, path, flags):
        return os.open(self.real(path), flags)

    def create(self, path, mode, fi=None):
        return os.open(self.real(path), os.O_WRONLY | os.O_CREAT | os.O_EXCL, mode)

    def read(self, path, size, offset, fh):
        return os.pread(fh, size, offset)

    def write(self, path, data, offset, fh):
        self.unsynced.add(fh)
        return os.pwrite(fh, data, offset)

    def truncate(self, path, length, fh=None):
        if fh is None:
            os.truncate(self.real(path), length)
        else:
            os.ftruncate(fh, length)

    def flush(self, path, fh):
        return 0

    def release(self, path, fh):
        self.unsynced.discard(fh)
        os.close(fh)

    def fsync(self, path, datasync, fh):
        if fh not in self.unsynced:
            return
        self.unsynced.discard(fh)
        self.log("sync begins " + path)
        time.sleep(self.delay)
        if datasync:
            os.fdatasync(fh)
        else:
            os.fsync(fh)
        self.log("sync ends " + path)


def main():
    parser = argparse.ArgumentParser(description=__doc__.splitlines()[0])
    parser.add_argument("source")
    parser.add_argument("mountpoint")
    parser.add_argument("delay_ms", type=float)
    parser.add_argument("--fail-rename", action="append", default=[], metavar="NAME")
    parser.add_argument("--log", metavar="FILE")
    arguments = parser.parse_args()
    operations = SlowSync(os.path.abspath(arguments.source), arguments.delay_ms / 1000.0,
                          set(arguments.fail_rename), arguments.log)
    # hard_remove: a file removed while open goes at once, as on a disk,
    # rather than lingering as .fuse_hidden* until its last close is served.
    FUSE(operations, arguments.mountpoint, foreground=True, allow_other=True,
         default_permissions=True, hard_remove=True)


if __name__ == "__main__":
    main()
