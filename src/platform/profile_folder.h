// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace melorack {

// The user's home folder: $HOME when it is set and not empty, otherwise the
// one the password database names for the user.
QString homeFolder();

// The per-user folder that holds the settings file and the listing file:
// $USERPROFILE when it is set and not empty, otherwise the user's
// configuration folder for the program ($XDG_CONFIG_HOME/melorack, by default
// ~/.config/melorack), created when missing. Read afresh at every call.
QString profileFolder();

// Why the profile folder cannot hold the program's files.
struct ProfileFolderProblem {
    QString folder;
    QString reason;                // empty when the folder is there
    bool fromUserProfile = false;  // named by $USERPROFILE, which is never made
};

// Makes the profile folder where profileFolder() makes it, and tells why it
// is not there when it is not.
ProfileFolderProblem profileFolderProblem();

// A file of that name in the profile folder.
QString profileFile(const QString& name);

// The platform's path separator as the program writes it.
inline constexpr QChar pathSeparator = QLatin1Char('/');

}  // namespace melorack
