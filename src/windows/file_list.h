// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QListWidget>
#include <QString>

namespace melorack {

class FolderFill;

// The names, without folder, of the files in one folder that match a name
// pattern such as "*.html", letter case ignored, in case-insensitive order.
// A folder's names are read and shown without holding up the window.
class FileList final : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    // Set before the first setPath.
    void setPattern(const QString& pattern) { pattern_ = pattern; }
    QString pattern() const { return pattern_; }

    // Begins to list the matching files of `folder`: showing() follows once
    // the list shows the folder, then filled() once every name is in, or
    // readFailed() when the folder cannot be read, the list then as it was.
    void setPath(const QString& folder);
    // True while names are still being read or added.
    bool filling() const;
    // True once every name of the folder is in the list.
    bool complete() const;

signals:
    void showing();
    void filled();
    void readFailed(const QString& folder);

private:
    void addNames(const QStringList& names, bool first);

    QString pattern_;
    FolderFill* fill_ = nullptr;
};

}  // namespace melorack
