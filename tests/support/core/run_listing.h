// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "list_run.h"

#include <QString>

#include <stop_token>

namespace melorack::test {

// A list creation run over `folder` into `files` on the calling thread, for
// Ann, without a window: to its end, unless `stop` is requested on the way.
SongListResult runListing(const SongListFiles& files, const QString& folder,
                          std::stop_token stop = {}, const StepObserver& onStep = {});

}  // namespace melorack::test
