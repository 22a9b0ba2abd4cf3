// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace melorack {

// The names in one folder, as the pickers list them: its subfolders and its
// regular files, links followed (a link to nothing is neither), in the order
// the folder gives them. Each name is decoded from its bytes (see
// path_bytes.h), so that joined to the folder it names the entry again.
struct FolderNames {
    QStringList folders;
    QStringList files;
};

// Nothing when `folder` is not a folder the user may read and enter.
std::optional<FolderNames> readFolderNames(const QString& folder);

}  // namespace melorack
