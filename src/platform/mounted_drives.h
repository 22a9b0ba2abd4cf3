#pragma once

#include "platform/drives.h"

namespace melorack {

// The mounted volumes of this system.
class MountedDrives final : public Drives {
public:
    QStringList mountPoints() override;
};

}  // namespace melorack
