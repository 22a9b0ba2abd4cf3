// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_listing.h"

namespace melorack::test {

// Runs the song list with the name fixed to Ann and with a RunProgress of its own that is dropped
// on return.
SongListResult runListing(const SongListFiles& files, const QString& folder, std::stop_token stop,
                          const StepObserver& onStep) {
    RunProgress progress;
    return runSongList(files, folder, QStringLiteral("Ann"), progress, std::move(stop), onStep);
}

}  // namespace melorack::test
