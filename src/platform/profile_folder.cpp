/*
 * Places the program's files in the folder USERPROFILE names, or else in a melorack folder below
 * Qt's generic configuration location, which is created on demand.
 */
#include "platform/profile_folder.h"

#include <QDir>
#include <QStandardPaths>

namespace melorack {

QString profileFolder() {
    const QString fromEnvironment = qEnvironmentVariable("USERPROFILE");
    if (!fromEnvironment.isEmpty()) {
        return fromEnvironment;
    }
    const QString folder = QStandardPaths::writableLocation(QStandardPaths::GenericConfigLocation) +
                           QStringLiteral("/melorack");
    QDir().mkpath(folder);
    return folder;
}

QString profileFile(const QString& name) {
    return profileFolder() + pathSeparator + name;
}

}  // namespace melorack
