// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace melorack {

// Under a file size limit (`ulimit -f`, systemd's LimitFSIZE=), a write
// beyond it would end the program at once by SIGXFSZ, leaving its files
// behind; with the signal ignored, the write fails with "File too large" and
// the run fails as on a full disk, every file kept.
void failWritesBeyondFileSizeLimit();

}  // namespace melorack
