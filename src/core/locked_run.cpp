#include "locked_run.h"

#include "body_file_folder.h"
#include "run_lock.h"

namespace melorack {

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
                return failedRun("take the run lock", request.own.lock, lock.errorString());
            }
            break;
        case RunLock::Outcome::Locked:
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
    return runSongList({request.own.listing, request.listFile, bodyFolder.bodyPath()},
                       request.folderText, request.ownerName, progress.found, stop, onStep,
                       &progress.folders, request.songsWanted);
}

}  // namespace melorack
