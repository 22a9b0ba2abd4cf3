// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace melorack {

// The choices the window remembers beside the three boxes, in a file of
// their own: melorack.conf in the profile folder, in the INI format.
struct Choices {
    bool readTags = false;  // songs named by their tags ("Read Tags")

    friend bool operator==(Choices, Choices) = default;
};

// The choices file in the profile folder, read afresh at every call.
QString choicesPath();

struct LoadedChoices {
    Choices choices;
    // Why a file that is there could not be read (a folder, a device, a file
    // the user may not read, a value that is no choice); the choices are then
    // the defaults. Empty when it was read, or when there is none.
    QString error;
};

LoadedChoices loadChoices(const QString& path);

// Writes the choices, the previous file whole until the new one is: empty,
// or why it could not be written. Anything but a regular file at the path
// is left as it is.
QString saveChoices(const QString& path, Choices choices);

}  // namespace melorack
