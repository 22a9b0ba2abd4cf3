// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "list_request.h"
#include "settings.h"

#include <QString>

#include <optional>

namespace melorack {

// The values a list run goes with: the main window's three boxes, and
// whether the artist page follows the song list page.
struct ListValues {
    Settings boxes;
    bool artists = false;
    QString playlist;  // empty for none, "-" for standard output
    QString table;
    bool readTags = false;  // songs named by their tags

    bool operator==(const ListValues&) const = default;
};

// The values, or why there are none.
struct ResolvedList {
    std::optional<ListValues> values;
    QString error;  // a message for the user: the settings file could not be read
};

// The values given, the name taken as the Name box takes a paste (each line
// break a space, none at its ends), and for each left out the saved one, as
// the main window shows it at start: read from the settings file at `settingsPath`, or the
// window's defaults when there is none. The file is read only when a value
// is left out; one that is there but cannot be read fails, as a run over the
// defaults would list and write what the user never chose. Nothing is
// written.
ResolvedList resolveListValues(const ListRequest& request, const QString& settingsPath);

// The same, the choice of tags given or else read from the choices file at
// `choicesPath` (which is read only then, and fails the same way).
ResolvedList resolveListValues(const ListRequest& request, const QString& settingsPath,
                               const QString& choicesPath);

}  // namespace melorack
