#pragma once

#include <QString>

#include <optional>

namespace melorack {

// What `melorack --list` was asked for: the values given for the main
// window's three boxes (a value left out comes from the saved settings) and
// whether the artist page is to be written too.
struct ListRequest {
    std::optional<QString> sourceFolder;      // --from FOLDER
    std::optional<QString> listFile;          // --to FILE
    std::optional<QString> ownerName;         // --name NAME
    bool artists = false;                     // --artists
    std::optional<bool> tags = std::nullopt;  // --tags, --no-tags; otherwise the saved choice

    bool operator==(const ListRequest&) const = default;
};

}  // namespace melorack
