// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "list_values.h"

#include "choices_file.h"
#include "one_line_text.h"

namespace melorack {

// Settles the values of a run from the command line first and the saved files second. The longer
// overload calls this one and then adds the choice of tags, so a settings error returns before the
// choices file is touched. With all three values given, `saved` keeps its defaults and none of
// them is used. A value given as empty text still counts as given, since only an absent one falls
// back.
ResolvedList resolveListValues(const ListRequest& request, const QString& settingsPath) {
    const bool complete = request.sourceFolder && request.listFile && request.ownerName;
    Settings saved;
    if (!complete) {
        const LoadedSettings loaded = loadSettings(settingsPath);
        if (!loaded.error.isEmpty()) {
            return {std::nullopt,
                    QStringLiteral("Could not read the settings, which hold the values that "
                                   "--from, --to and --name leave out\n%1\n\n%2")
                        .arg(settingsPath, loaded.error)};
        }
        saved = loaded.settings;
    }
    // The name goes into the box as a paste does, so that it titles the
    // pages on one line.
    const Settings boxes{request.sourceFolder.value_or(saved.sourceFolder),
                         request.listFile.value_or(saved.listFile),
                         request.ownerName ? asOneLine(*request.ownerName) : saved.ownerName};
    // `readTags` stays false here, whatever the request says; the overload below sets it.
    return {ListValues{boxes, request.artists, request.playlist, request.table}, {}};
}

ResolvedList resolveListValues(const ListRequest& request, const QString& settingsPath,
                               const QString& choicesPath) {
    ResolvedList resolved = resolveListValues(request, settingsPath);
    if (!resolved.values) {
        return resolved;
    }
    // Tests whether a choice was given, not which: --no-tags holds false and still ends here,
    // without reading the choices.
    if (request.tags) {
        resolved.values->readTags = *request.tags;
        return resolved;
    }
    const LoadedChoices loaded = loadChoices(choicesPath);
    if (!loaded.error.isEmpty()) {
        // The values resolved so far are dropped, so that a caller finds either a full set or an
        // error.
        return {std::nullopt,
                QStringLiteral("Could not read the choices, which tell whether songs are named "
                               "by their tags when neither --tags nor --no-tags is given\n%1\n\n%2")
                    .arg(choicesPath, loaded.error)};
    }
    resolved.values->readTags = loaded.choices.readTags;
    return resolved;
}

}  // namespace melorack
