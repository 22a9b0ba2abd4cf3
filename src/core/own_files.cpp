#include "own_files.h"

#include "file_nodes.h"
#include "profile_folder.h"
#include "settings.h"

#include <utility>

namespace melorack {

OwnFiles ownFiles() {
    const QString folder = profileFolder();
    const QString listing = folder + pathSeparator + QStringLiteral("mp3s.txt");
    return {settingsPath(), listing, listing + QStringLiteral(".lock"),
            folder + pathSeparator + QStringLiteral("mp3s_tmp.html")};
}

namespace {

QString clashWithOwnFile(const QString& file, const OwnFiles& own, const QString& what) {
    const std::pair<const QString*, const char*> files[] = {
        {&own.settings, "settings file"},
        {&own.listing, "listing file"},
        {&own.body, "temporary body file"},
        {&own.lock, "run lock"},
    };
    for (const auto& [path, name] : files) {
        if (sameFile(file, *path)) {
            return QStringLiteral("This is Melorack's own %1, %2: choose another file for the %3.")
                .arg(QLatin1String(name), *path, what);
        }
    }
    return {};
}

}  // namespace

QString ownFileClash(const QString& listFile, const OwnFiles& own) {
    return clashWithOwnFile(listFile, own, QStringLiteral("song list"));
}

QString runFileClash(const QString& path, const QString& what, const OwnFiles& own,
                     const QStringList& runFiles) {
    if (const QString refusal = replaceRefusal(path); !refusal.isEmpty()) {
        return refusal;
    }
    if (const QString clash = clashWithOwnFile(path, own, what); !clash.isEmpty()) {
        return clash;
    }
    for (const QString& other : runFiles) {
        if (sameFile(path, other)) {
            return QStringLiteral(
                       "This is the same file as %1, which the run writes too: choose "
                       "another file for the %2.")
                .arg(other, what);
        }
    }
    return {};
}

}  // namespace melorack
