// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

#include <optional>

namespace melorack {

// What `melorack --list` was asked for: the values given for the main
// window's three boxes (a value left out comes from the saved settings),
// whether the artist page is to be written too, and the playlist and the
// table to write beside the page (empty: none). A file named "-" is written
// to standard output. Tags left unset follow the saved choice.
struct ListRequest {
    std::optional<QString> sourceFolder;      // --from FOLDER
    std::optional<QString> listFile;          // --to FILE
    std::optional<QString> ownerName;         // --name NAME
    bool artists = false;                     // --artists
    QString playlist;                         // --playlist FILE
    QString table;                            // --csv FILE
    std::optional<bool> tags = std::nullopt;  // --tags, --no-tags; otherwise the saved choice

    bool operator==(const ListRequest&) const = default;
};

// The name that stands for standard output.
inline const QString standardOutputName = QStringLiteral("-");

}  // namespace melorack
