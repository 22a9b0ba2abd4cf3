// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "list_run.h"
#include "path_bytes.h"

#include <QByteArray>
#include <QString>

namespace melorack {

// The folder a run lists, turned into the file system's bytes once, where the
// run begins: the text stays for the song rule and the messages.
struct ListedFolder {
    explicit ListedFolder(const QString& typed)
        : text(typed), bytes(encodePathBytes(workingFolder(typed))) {}

    QString text;      // as typed
    QByteArray bytes;  // the working folder's bytes, as the walk, the cache and the tags take them
};

}  // namespace melorack
