#include "list_values.h"

namespace melorack {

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
    const Settings boxes{request.sourceFolder.value_or(saved.sourceFolder),
                         request.listFile.value_or(saved.listFile),
                         request.ownerName.value_or(saved.ownerName)};
    return {ListValues{boxes, request.artists, request.playlist, request.table}, {}};
}

}  // namespace melorack
