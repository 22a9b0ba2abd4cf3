// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_size_limit.h"

#include <signal.h>

namespace melorack {

void failWritesBeyondFileSizeLimit() {
    signal(SIGXFSZ, SIG_IGN);
}

}  // namespace melorack
