#pragma once

#include <QString>

namespace melorack {

// The three values the program remembers between starts.
struct Settings {
    QString sourceFolder;
    QString listFile;
    QString ownerName;

    bool operator==(const Settings&) const = default;
};

// The values of a new installation: the user's music folder (or the home
// folder where there is none), a report in the home folder, and "Luser".
Settings defaultSettings();

// The settings file in the profile folder, read afresh at every call.
QString settingsPath();

// Reads the settings file: one value a line, in field order, each line ending
// in CR LF, LF or a CR alone. A missing or unreadable file gives the defaults;
// a short file keeps the defaults for the lines it lacks.
Settings loadSettings(const QString& path);

// Writes the three values, one a line; the previous file stays whole until
// the new one is complete. Returns an empty string or the reason it failed.
QString saveSettings(const QString& path, const Settings& settings);

}  // namespace melorack
