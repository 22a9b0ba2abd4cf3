// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "drives.h"

#include <QByteArray>
#include <QString>

namespace melorack {

// The mounted volumes of this system.
class MountedDrives final : public Drives {
public:
    QStringList mountPoints() override;
};

// Whether a mounted file system is one a user browses: not a pseudo or memory
// file system, not a package image, not mounted among the system's own
// folders (/proc, /sys, /dev, /run, except the removable drives in /run/media).
bool isBrowsableVolume(const QString& mountPoint, const QByteArray& fileSystemType);

}  // namespace melorack
