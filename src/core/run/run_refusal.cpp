// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_refusal.h"

#include "mp3_tree_walk.h"
#include "path_bytes.h"

#include <cerrno>

namespace melorack {

namespace {

// Turns what keeps a run from going on into results that carry a message. refusal looks at the
// folder box, then the page box, then the folder itself, and returns the first reason found; an
// empty optional lets the run go on.
SongListResult emptyBox(const char* what) {
    SongListResult refused;
    refused.error = QStringLiteral("Could not %1\n\nThe box is empty.").arg(QLatin1String(what));
    return refused;
}

}  // namespace

std::optional<SongListResult> refusal(const RunContext& run) {
    if (run.folder.text.isEmpty()) {
        return emptyBox("list the folder in Create List From");
    }
    if (run.files.listFile.isEmpty()) {
        return emptyBox("write the song list in Save List To");
    }
    const QByteArray& folder = run.folder.bytes;
    if (const std::optional<QString> reason = unlistableFolderReason(folder, run.unmounted)) {
        // Empty folder bytes are named as "/" so that the message does not show a blank.
        return unlistedFolder({folder.isEmpty() ? QByteArray("/") : folder, *reason});
    }
    return std::nullopt;
}

SongListResult unlistedFolder(const WalkProblem& problem) {
    // The problem's path is in the file system's bytes and must be decoded to be shown.
    return failedRun("list the folder", decodePathBytes(problem.path), problem.reason);
}

SongListResult outOfMemory(const RunContext& run) {
    return failedRun("make the song list of", workingFolder(run.folder.text),
                     qt_error_string(ENOMEM));
}

}  // namespace melorack
