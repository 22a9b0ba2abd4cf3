// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QtGlobal>

namespace melorack::bench {

// The peak resident memory of this process (VmHWM), in KiB; -1 if unknown.
qint64 peakResidentKiB();

// Sets the peak back to the current resident size (through
// /proc/self/clear_refs); false where the system does not allow it.
bool resetPeakResident();

}  // namespace melorack::bench
