// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "own_files.h"

#include "file_nodes.h"
#include "profile_folder.h"
#include "settings.h"

#include <utility>

namespace melorack {

namespace {

// What the user is asked to do about a page that would be written over one
// of the program's files.
const QString chooseAnotherSongList = QStringLiteral("choose another file for the song list");
const QString chooseForBoth =
    QStringLiteral("choose another file for the song list, whose artist list is written beside it");

// Which of `own` the file at `path` is, by its path or as the same file under
// another name: "This is Melorack's own ..., PATH", or empty.
QString ownFileAt(const QString& path, const OwnFiles& own) {
    // Points into `own` rather than copying its paths. The first match wins, so the order here
    // decides which file the message names.
    const std::pair<const QString*, const char*> files[] = {
        {&own.settings, "settings file"},
        {&own.listing, "listing file"},
        {&own.body, "temporary body file"},
        {&own.lock, "run lock"},
    };
    for (const auto& [ownPath, what] : files) {
        if (sameFile(path, *ownPath)) {
            return QStringLiteral("This is Melorack's own %1, %2")
                .arg(QLatin1String(what), *ownPath);
        }
    }
    return {};
}

}  // namespace

// The braces fill OwnFiles by position: settings, listing, lock, body. All four are strings, so a
// changed order of the fields would still compile and mix up the files. With "/p" as the folder
// and "/" as the separator, the last three are "/p/mp3s.txt", "/p/mp3s.txt.lock" and
// "/p/mp3s_tmp.html".
OwnFiles ownFiles() {
    const QString folder = profileFolder();
    const QString listing = folder + pathSeparator + QStringLiteral("mp3s.txt");
    return {settingsPath(), listing, listing + QStringLiteral(".lock"),
            folder + pathSeparator + QStringLiteral("mp3s_tmp.html")};
}

QString profileFolderFailure() {
    const ProfileFolderProblem problem = profileFolderProblem();
    // An empty reason is the sign that there is no problem; runLockedSongList() relies on the
    // empty answer to fall back to the lock's own error.
    if (problem.reason.isEmpty()) {
        return {};
    }
    return QStringLiteral(
               "Could not %1 the profile folder for the settings and the listing\n%2\n\n%3")
        .arg(problem.fromUserProfile ? QStringLiteral("use") : QStringLiteral("make"),
             problem.folder, problem.reason);
}

QString ownFileClash(const QString& listFile, const OwnFiles& own) {
    const QString clash = ownFileAt(listFile, own);
    // The clash ends in a path, to which the advice is joined: "..., /p/mp3s.txt: choose another
    // file for the song list."
    return clash.isEmpty() ? clash : clash + QStringLiteral(": ") + chooseAnotherSongList + '.';
}

QString artistPageClash(const QString& artistPage, const QString& listFile, const OwnFiles& own) {
    QString clash = ownFileAt(artistPage, own);
    // Compared with the page only when no own file matched, so that an own file's message is not
    // replaced.
    if (clash.isEmpty() && sameFile(artistPage, listFile)) {
        clash = QStringLiteral("This is the song list itself, %1").arg(listFile);
    }
    return clash.isEmpty() ? clash : clash + QStringLiteral(": ") + chooseForBoth + '.';
}

QString runFileClash(const QString& path, const QString& what, const OwnFiles& own,
                     const QStringList& runFiles) {
    // Comes first and is returned as it is, without the advice that the clashes below get.
    if (const QString refusal = replaceRefusal(path); !refusal.isEmpty()) {
        return refusal;
    }
    if (const QString clash = ownFileAt(path, own); !clash.isEmpty()) {
        return clash + QStringLiteral(": choose another file for the ") + what + '.';
    }
    // `runFiles` must hold the other files only: with `path` itself among them, the file would
    // clash with itself. The first match is the one named.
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
