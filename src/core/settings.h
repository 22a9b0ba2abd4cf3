// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QList>
#include <QString>

namespace melorack {

// The three values the program remembers between starts.
struct Settings {
    QString sourceFolder;
    QString listFile;
    QString ownerName;

    bool operator==(const Settings&) const = default;
};

// The three values in the order of the settings file's lines.
enum class SettingsField { SourceFolder, ListFile, OwnerName };

// The values of a new installation: the user's music folder (or the home
// folder where there is none), a report in the home folder, and "Luser".
Settings defaultSettings();

// The settings file in the profile folder, read afresh at every call.
QString settingsPath();

// What start-up found in the settings file.
struct LoadedSettings {
    Settings settings;
    // Why a settings file that is there could not be read (a folder, a
    // device, a file the user may not read); the settings are then the
    // defaults. Empty when it was read, or when there is none.
    QString error;
};

// Reads the settings file: one value a line, in field order, each line ending
// in CR LF, LF or a CR alone; a byte order mark at its start is skipped. A missing file gives the
// defaults; a short file keeps the defaults for the lines it lacks. The lines' bytes need not be
// UTF-8: each value is given back exactly when saved unchanged.
LoadedSettings loadSettings(const QString& path);

// What a save did.
struct SavedSettings {
    QString error;  // why the file could not be written; empty when it was
    // The values that hold a line break, which a file of one value a line
    // cannot keep: their lines keep the values they held before.
    QList<SettingsField> notKept;
};

// Writes the three values, one a line; the previous file stays whole until
// the new one is complete.
SavedSettings saveSettings(const QString& path, const Settings& settings);

}  // namespace melorack
