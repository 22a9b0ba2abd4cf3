/*
 * Keeps the program's three remembered values in a small text file, one a line. Loading starts
 * from the defaults and overwrites them line by line, so it gives usable settings even without a
 * file, while saving reports its failure as text.
 */
#include "songlist/settings.h"

#include "platform/profile_folder.h"
#include "platform/text_file.h"

#include <QDir>
#include <QFileInfo>
#include <QStandardPaths>

namespace melorack {

Settings defaultSettings() {
    const QString home = QDir::homePath();
    const QString music = QStandardPaths::writableLocation(QStandardPaths::MusicLocation);
    const bool haveMusic = !music.isEmpty() && QFileInfo(music).isDir();
    return {haveMusic ? music : home, home + QStringLiteral("/mp3s.html"), QStringLiteral("Luser")};
}

QString settingsPath() {
    return profileFile(QStringLiteral("mp3dir.dat"));
}

Settings loadSettings(const QString& path) {
    Settings settings = defaultSettings();
    if (!QFileInfo(path).isFile()) {
        return settings;
    }
    // A file written elsewhere may end its lines in CR LF, LF or a CR alone.
    LineReader reader(path, LineReader::LineEnds::AlsoLoneCr);
    if (!reader.open()) {
        return settings;
    }
    // The order must match the writes in saveSettings, since a line's position alone tells which
    // value it holds. A file with one line replaces just the source folder; an empty line counts
    // as a value and replaces the default.
    for (QString* field : {&settings.sourceFolder, &settings.listFile, &settings.ownerName}) {
        if (reader.atEnd()) {
            break;
        }
        *field = reader.readLine();
    }
    return settings;
}

QString saveSettings(const QString& path, const Settings& settings) {
    LineWriter writer(path, LineWriter::Mode::Replace);
    if (!writer.open()) {
        return writer.errorString();
    }
    writer.writeLine(settings.sourceFolder);
    writer.writeLine(settings.listFile);
    writer.writeLine(settings.ownerName);
    return writer.commit() ? QString() : writer.errorString();
}

}  // namespace melorack
