/*
 * Builds the paths of the program's own files from the profile folder and compares a chosen page
 * path with them.
 */
#include "own_files.h"

#include "file_nodes.h"
#include "profile_folder.h"
#include "settings.h"

#include <utility>

namespace melorack {

OwnFiles ownFiles() {
    const QString folder = profileFolder();
    const QString listing = folder + pathSeparator + QStringLiteral("mp3s.txt");
    // The values fill OwnFiles by position, so their order must follow its fields: settings,
    // listing, lock, body.
    return {settingsPath(), listing, listing + QStringLiteral(".lock"),
            folder + pathSeparator + QStringLiteral("mp3s_tmp.html")};
}

QString ownFileClash(const QString& listFile, const OwnFiles& own) {
    const std::pair<const QString*, const char*> files[] = {
        {&own.settings, "settings file"},
        {&own.listing, "listing file"},
        {&own.body, "temporary body file"},
        {&own.lock, "run lock"},
    };
    for (const auto& [path, what] : files) {
        if (sameFile(listFile, *path)) {
            // One arg() call fills both places in a single pass, so a "%1" inside the path stays
            // as it is.
            return QStringLiteral(
                       "This is Melorack's own %1, %2: choose another file for the "
                       "song list.")
                .arg(QLatin1String(what), *path);
        }
    }
    return {};
}

}  // namespace melorack
