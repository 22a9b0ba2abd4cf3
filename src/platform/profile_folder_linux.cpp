// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "profile_folder.h"

#include "file_nodes.h"
#include "path_bytes.h"

#include <cerrno>
#include <vector>

#include <pwd.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack {

namespace {

// Works out the home and profile folders from the environment, with the password database as the
// fallback for the home. profileFolderProblem() makes the choice and also checks or creates the
// folder; profileFolder() and profileFile() go through it, so even asking for a file's path can
// create the folder. Paths are decoded with decodePathBytes(), which keeps names that are not
// UTF-8 intact.
constexpr size_t defaultEntrySize = 16384;

// The home folder the password database names for the user; empty when it
// names none.
QString passwordDatabaseHome() {
    const long suggested = sysconf(_SC_GETPW_R_SIZE_MAX);
    // sysconf() returns -1 when the system suggests no size.
    std::vector<char> buffer(suggested > 0 ? static_cast<size_t>(suggested) : defaultEntrySize);
    passwd entry{};
    passwd* found = nullptr;
    // ERANGE means the entry did not fit, so the buffer doubles until it does. Any other failure,
    // or no entry, leaves `found` null. The entry's strings lie in the buffer, so the folder is
    // decoded before that goes.
    while (getpwuid_r(getuid(), &entry, buffer.data(), buffer.size(), &found) == ERANGE) {
        buffer.resize(buffer.size() * 2);
    }
    return found != nullptr && found->pw_dir != nullptr ? decodePathBytes(found->pw_dir)
                                                        : QString();
}

QString inFolder(const QString& folder, const QString& name) {
    // Avoids a doubled separator when the folder is "/", which homeFolder() returns when nothing
    // else names one.
    return folder.endsWith(pathSeparator) ? folder + name : folder + pathSeparator + name;
}

}  // namespace

QString homeFolder() {
    const QByteArray fromEnvironment = qgetenv("HOME");
    if (!fromEnvironment.isEmpty()) {
        return decodePathBytes(fromEnvironment);
    }
    const QString fromDatabase = passwordDatabaseHome();
    return fromDatabase.isEmpty() ? QString(pathSeparator) : fromDatabase;
}

ProfileFolderProblem profileFolderProblem() {
    const QByteArray fromEnvironment = qgetenv("USERPROFILE");
    if (!fromEnvironment.isEmpty()) {
        const QString folder = decodePathBytes(fromEnvironment);
        struct stat status {};
        const bool there = stat(fromEnvironment.constData(), &status) == 0;
        // A path that is there but is no folder has no errno of its own, so ENOTDIR supplies the
        // reason.
        const int error = there ? ENOTDIR : errno;
        return {folder, there && S_ISDIR(status.st_mode) ? QString() : qt_error_string(error),
                true};
    }
    // A relative configuration folder is ignored, as the desktops ignore it.
    const QByteArray configuration = qgetenv("XDG_CONFIG_HOME");
    const QString configFolder = configuration.startsWith('/')
                                     ? decodePathBytes(configuration)
                                     : inFolder(homeFolder(), QStringLiteral(".config"));
    const QString folder = inFolder(configFolder, QStringLiteral("melorack"));
    return {folder, makeFolders(folder), false};
}

QString profileFolder() {
    return profileFolderProblem().folder;
}

QString profileFile(const QString& name) {
    return profileFolder() + pathSeparator + name;
}

}  // namespace melorack
