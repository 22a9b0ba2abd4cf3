// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "drive_list.h"

namespace melorack {

// Reports a drive only when the user picks one different from shownDrive_, which both setters
// refresh, so changes made in code emit nothing.
DriveList::DriveList(QWidget* parent) : QComboBox(parent) {
    setEditable(false);
    connect(this, &QComboBox::activated, this, &DriveList::choose);
}

void DriveList::setDrives(const QStringList& mountPoints) {
    clear();
    addItems(mountPoints);
    shownDrive_ = currentText();
}

void DriveList::setDrive(const QString& drive) {
    // A drive not in the list gives index -1, which leaves nothing selected and shownDrive_ empty.
    setCurrentIndex(findText(drive, Qt::MatchExactly | Qt::MatchCaseSensitive));
    shownDrive_ = currentText();
}

void DriveList::choose(int index) {
    const QString chosen = itemText(index);
    if (chosen == shownDrive_) {
        return;
    }
    shownDrive_ = chosen;
    emit driveChanged(chosen);
}

}  // namespace melorack
