// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "run_listing.h"

#include <atomic>

namespace melorack::test {

SongListResult runListing(const SongListFiles& files, const QString& folder, std::stop_token stop,
                          const StepObserver& onStep) {
    std::atomic<qint64> found{0};
    return runSongList(files, folder, QStringLiteral("Ann"), found, std::move(stop), onStep);
}

}  // namespace melorack::test
