// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "body_file_folder.h"

#include "file_nodes.h"
#include "profile_folder.h"

#include <QDir>
#include <QFileInfo>

namespace melorack {

// Settles where the body file goes on construction and clears up on destruction. When no file may
// be made beside profileBody, makePrivateFolder makes a folder elsewhere and the file keeps its
// name there. madeFolder_ stays empty unless that happened, and the destructor goes by it.
BodyFileFolder::BodyFileFolder(const QString& profileBody) {
    const QFileInfo body(profileBody);
    if (mayCreateIn(body.path())) {
        bodyPath_ = profileBody;
        return;
    }
    const QString runtime = qEnvironmentVariable("XDG_RUNTIME_DIR");
    triedFolder_ = runtime.isEmpty() ? QDir::tempPath() : runtime;
    madeFolder_ = makePrivateFolder(triedFolder_, error_);
    if (madeFolder_.isEmpty()) {
        return;
    }
    bodyPath_ = madeFolder_ + pathSeparator + body.fileName();
}

BodyFileFolder::~BodyFileFolder() {
    if (!madeFolder_.isEmpty()) {
        // The file goes first, as a folder must be empty to be removed. A body file in the profile
        // folder is left alone.
        removeRegularFile(bodyPath_);
        removeEmptyFolder(madeFolder_);
    }
}

}  // namespace melorack
