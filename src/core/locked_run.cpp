// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "locked_run.h"

#include "body_file_folder.h"
#include "replacement_leftovers.h"
#include "run_lock.h"

namespace melorack {

namespace {

// A lock that cannot be taken because there is no profile folder says why the
// folder is not there.
SongListResult lockFailure(const RunLock& lock, const OwnFiles& own) {
    if (const QString folderFailure = profileFolderFailure(); !folderFailure.isEmpty()) {
        SongListResult failed;
        failed.error = folderFailure;
        return failed;
    }
    return failedRun("take the run lock", own.lock, lock.errorString());
}

}  // namespace

SongListResult runLockedSongList(const RunRequest& request, RunProgress& progress,
                                 const std::stop_token& stop, const std::function<void()>& onLocked,
                                 const StepObserver& onStep) {
    if (const QString clash = ownFileClash(request.listFile, request.own); !clash.isEmpty()) {
        return failedRun("write the song list", request.listFile, clash);
    }
    RunLock lock(request.own.lock);
    switch (lock.acquire(stop, progress.waiting)) {
        case RunLock::Outcome::Stopped:
            return stoppedRun();
        case RunLock::Outcome::CouldNotLock:
            if (!lock.folderNotWritable()) {
                return lockFailure(lock, request.own);
            }
            break;
        case RunLock::Outcome::Locked:
            // Every run writes the listing under the lock: a new version
            // left beside it now is a killed run's.
            removeReplacementLeftovers(request.own.listing, request.listFile);
            break;
    }
    if (onLocked) {
        onLocked();
    }
    const BodyFileFolder bodyFolder(request.own.body);
    if (bodyFolder.bodyPath().isEmpty()) {
        return failedRun("make a folder for the temporary file in", bodyFolder.triedFolder(),
                         bodyFolder.errorString());
    }
    SongListFiles files{request.own.listing, request.listFile, bodyFolder.bodyPath()};
    files.tagCache = request.tagCache;
    return runSongList(files, request.folderText, request.ownerName, progress, stop, onStep,
                       request.songsWanted);
}

}  // namespace melorack
