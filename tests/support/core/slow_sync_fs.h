// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "fuse_skip_message.h"

#include <QProcess>
#include <QString>
#include <QStringList>

#include <memory>

namespace melorack::test {

// A user-space file system (slow_sync_fs.py) mounted over a folder for one
// test, as a slow disk or a network share: every fsync and fdatasync of a file
// written since its last sync takes `syncDelayMs` longer, and every rename
// onto a file named
// `failingRename` fails with EIO. What the folder held moves onto it, and
// what it holds lies in the folder's sibling ending in ".disk". Unmounted at
// the end.
class SlowSyncFs {
public:
    explicit SlowSyncFs(const QString& folder, int syncDelayMs, const QString& failingRename = {});
    ~SlowSyncFs();
    SlowSyncFs(const SlowSyncFs&) = delete;
    SlowSyncFs& operator=(const SlowSyncFs&) = delete;

    bool isMounted() const { return mounted_; }
    // Whether its log has a line that starts with `start`, such as
    // "sync begins /mp3s.txt" or "sync ends /mp3s.txt".
    bool hasLogged(const QString& start) const;

private:
    QString folder_;
    QString log_;
    std::unique_ptr<QProcess> server_;
    bool mounted_ = false;
};

}  // namespace melorack::test
