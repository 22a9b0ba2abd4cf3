// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "list_run.h"
#include "listed_folder.h"
#include "unmounted_folders.h"

#include <QString>

#include <stop_token>

namespace melorack {

// What every part of a run reads: its files, its folder, its progress, whether
// it is to stop and who hears of its steps.
struct RunContext {
    const SongListFiles& files;
    const ListedFolder folder;
    const QString& ownerName;
    RunProgress& progress;
    const std::stop_token stop;
    const StepObserver& onStep;
    const SongsWanted& wanted;
    const UnmountedFolders unmounted;

    void tell(RunStep step) const {
        if (onStep) {
            onStep(step);
        }
    }
};

}  // namespace melorack
