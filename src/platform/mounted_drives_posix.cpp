#include "platform/mounted_drives.h"

#include <QStorageInfo>

namespace melorack {

QStringList MountedDrives::mountPoints() {
    QStringList points{QStringLiteral("/")};
    for (const QStorageInfo& volume : QStorageInfo::mountedVolumes()) {
        if (volume.isValid() && volume.isReady() && !points.contains(volume.rootPath())) {
            points.append(volume.rootPath());
        }
    }
    return points;
}

}  // namespace melorack
