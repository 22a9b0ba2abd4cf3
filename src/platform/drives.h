// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

namespace melorack {

// The volumes a user browses: the root folder first, then the mount points of
// real, ready file systems.
class Drives {
public:
    Drives() = default;
    Q_DISABLE_COPY_MOVE(Drives)
    virtual ~Drives() = default;
    virtual QStringList mountPoints() = 0;
};

}  // namespace melorack
