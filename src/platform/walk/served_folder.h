// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>

namespace melorack {

// Whether `folder` (local 8-bit encoded) lies on a file system served from
// elsewhere, such as a network share or a user-space file system, where each
// folder read waits for a server rather than for the disk.
bool isServedFolder(const QByteArray& folder);

}  // namespace melorack
