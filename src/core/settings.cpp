// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "settings.h"

#include "file_nodes.h"
#include "one_line_text.h"
#include "path_bytes.h"
#include "profile_folder.h"
#include "text_file.h"

#include <QDir>
#include <QStandardPaths>

#include <array>

namespace melorack {

namespace {

constexpr std::array<QString Settings::*, 3> fields{&Settings::sourceFolder, &Settings::listFile,
                                                    &Settings::ownerName};

// The settings file's first line, less the byte order mark some editors put
// at the start of a UTF-8 file, which is no part of the folder.
QByteArray firstLine(LineReader& reader) {
    static constexpr QByteArrayView byteOrderMark("\xEF\xBB\xBF");
    QByteArray line = reader.readRawLine();
    if (line.startsWith(byteOrderMark)) {
        line.remove(0, byteOrderMark.size());
    }
    return line;
}

// The settings file's lines as they stand, for the values a save cannot
// write; the defaults' where the file has no such line.
std::array<QByteArray, 3> linesBefore(const QString& path) {
    const Settings defaults = defaultSettings();
    std::array<QByteArray, 3> lines;
    for (size_t i = 0; i < fields.size(); ++i) {
        lines[i] = encodePathBytes(defaults.*fields[i]);
    }
    LineReader reader(path, LineReader::LineEnds::AlsoLoneCr);
    if (!reader.open()) {
        return lines;
    }
    std::array<QByteArray, 3> read = lines;
    for (size_t i = 0; i < read.size() && !reader.atEnd(); ++i) {
        read[i] = i == 0 ? firstLine(reader) : reader.readRawLine();
    }
    return reader.failed() ? lines : read;
}

}  // namespace

Settings defaultSettings() {
    const QString home = homeFolder();
    // Qt finds the music folder from its own idea of the home folder, which
    // is this one only when $HOME names it in UTF-8.
    const QString music = QDir::homePath() == home
                              ? QStandardPaths::writableLocation(QStandardPaths::MusicLocation)
                              : home + QStringLiteral("/Music");
    const bool haveMusic = !music.isEmpty() && isFolder(music);
    return {haveMusic ? music : home, home + QStringLiteral("/mp3s.html"), QStringLiteral("Luser")};
}

QString settingsPath() {
    return profileFile(QStringLiteral("mp3dir.dat"));
}

LoadedSettings loadSettings(const QString& path) {
    LoadedSettings loaded{defaultSettings(), {}};
    // A file written elsewhere may end its lines in CR LF, LF or a CR alone.
    LineReader reader(path, LineReader::LineEnds::AlsoLoneCr);
    if (!reader.open()) {
        if (!reader.fileMissing()) {
            loaded.error = reader.errorString();
        }
        return loaded;
    }
    for (size_t i = 0; i < fields.size() && !reader.atEnd(); ++i) {
        loaded.settings.*fields[i] =
            decodePathBytes(i == 0 ? firstLine(reader) : reader.readRawLine());
    }
    if (reader.failed()) {
        return {defaultSettings(), reader.errorString()};
    }
    return loaded;
}

SavedSettings saveSettings(const QString& path, const Settings& settings) {
    SavedSettings saved;
    std::array<QByteArray, 3> lines;
    for (size_t i = 0; i < fields.size(); ++i) {
        const QString& value = settings.*fields[i];
        if (holdsLineBreak(value)) {
            saved.notKept.append(static_cast<SettingsField>(i));
        } else {
            lines[i] = encodePathBytes(value);
        }
    }
    if (!saved.notKept.isEmpty()) {
        const std::array<QByteArray, 3> before = linesBefore(path);
        for (const SettingsField field : saved.notKept) {
            lines[static_cast<size_t>(field)] = before[static_cast<size_t>(field)];
        }
    }
    LineWriter writer(path, LineWriter::Mode::Replace);
    if (!writer.open()) {
        saved.error = writer.errorString();
        return saved;
    }
    for (const QByteArray& line : lines) {
        writer.writeRawLine(line);
    }
    if (!writer.commit()) {
        saved.error = writer.errorString();
    }
    return saved;
}

}  // namespace melorack
