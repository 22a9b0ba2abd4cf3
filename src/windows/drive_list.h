// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QComboBox>
#include <QString>
#include <QStringList>

namespace melorack {

// A drop-down of the drives (mount points) that shows the current one.
class DriveList final : public QComboBox {
    Q_OBJECT

public:
    explicit DriveList(QWidget* parent = nullptr);

    void setDrives(const QStringList& mountPoints);
    // Shows `drive` as the current drive without reporting a change.
    void setDrive(const QString& drive);
    QString drive() const { return currentText(); }

signals:
    // The user chose a drive other than the current one.
    void driveChanged(const QString& drive);

private:
    void choose(int index);

    QString shownDrive_;
};

}  // namespace melorack
