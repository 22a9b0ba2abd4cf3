// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "list_run.h"
#include "unmounted_folders.h"

#include <QByteArray>
#include <QString>

#include <stop_token>

namespace melorack {

// What every part of a run reads: its files, its folder, its progress, whether
// it is to stop and who hears of its steps.
struct RunContext {
    const SongListFiles& files;
    const QString& folderText;  // as typed: the song rule and the messages read it
    const QByteArray folder;    // the working folder's bytes, as the walk and the cache take them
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
