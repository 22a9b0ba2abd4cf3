// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "choices_file.h"

#include "file_nodes.h"
#include "profile_folder.h"

#include <QFileInfo>
#include <QSettings>

#include <unistd.h>

namespace melorack {

namespace {
const QString readTagsKey = QStringLiteral("ReadTags");

QString statusText(QSettings::Status status) {
    return status == QSettings::AccessError ? QStringLiteral("The file could not be accessed.")
                                            : QStringLiteral("The file is not in the INI format.");
}
}  // namespace

QString choicesPath() {
    return profileFile(QStringLiteral("melorack.conf"));
}

LoadedChoices loadChoices(const QString& path) {
    // Only a regular file the user may read goes to QSettings, which would
    // wait on a FIFO and says nothing of a folder.
    const OpenedFile opened = openRegularFileForReading(path);
    if (opened.fd < 0) {
        // A profile folder that is not there holds no choices either; what
        // keeps it from being made is told where the run needs it.
        const bool absent = opened.missing || !isFolder(QFileInfo(path).path());
        return {{}, absent ? QString() : opened.error};
    }
    ::close(opened.fd);
    const QSettings file(path, QSettings::IniFormat);
    if (file.status() != QSettings::NoError) {
        return {{}, statusText(file.status())};
    }
    Choices choices;
    if (file.contains(readTagsKey)) {
        const QString value = file.value(readTagsKey).toString();
        if (value != QLatin1String("true") && value != QLatin1String("false")) {
            return {{},
                    QStringLiteral("%1 is \"%2\", which is neither true nor false.")
                        .arg(readTagsKey, value)};
        }
        choices.readTags = value == QLatin1String("true");
    }
    return {choices, {}};
}

QString saveChoices(const QString& path, Choices choices) {
    if (const QString refusal = replaceRefusal(path); !refusal.isEmpty()) {
        return refusal;
    }
    QSettings file(path, QSettings::IniFormat);
    file.setValue(readTagsKey, choices.readTags);
    file.sync();
    return file.status() == QSettings::NoError ? QString() : statusText(file.status());
}

}  // namespace melorack
