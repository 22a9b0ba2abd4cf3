// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QIcon>
#include <QListWidget>
#include <QString>

namespace melorack {

// The classic folder list: the folders from the drive's root down to the
// current folder, each one step deeper than the last, then the current
// folder's subfolders one step deeper still. A double-click or Enter opens a
// folder and makes it the current one; a single click only highlights it.
// A folder's subfolders are read and shown without holding up the window.
class FolderFill;

class FolderList final : public QListWidget {
    Q_OBJECT

public:
    // Each row holds its folder's full path and its depth below the root.
    static constexpr int pathRole = Qt::UserRole;
    static constexpr int depthRole = Qt::UserRole + 1;

    explicit FolderList(QWidget* parent = nullptr);

    // Begins to show the tree of `drive` down to `folder`, which must lie on
    // it: pathChanged() follows once the list shows it, its subfolders then
    // or, for a folder that takes a while to read, after. When the folder
    // cannot be read, openFailed() follows and the list stays as it was.
    void open(const QString& drive, const QString& folder);

    QString drive() const { return drive_; }
    QString path() const { return path_; }
    // True while subfolders are still being read or added.
    bool filling() const;

signals:
    // After every successful open, whoever asked for it: the list shows the
    // folder.
    void pathChanged(const QString& path);
    // A folder could not be read; when it was not the current folder, the
    // list then shows the current folder afresh.
    void openFailed(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void openRow(const QListWidgetItem* row);
    void startFill(const QString& drive, const QString& path, bool afreshOnFailure);
    void fillEnded(const QString& path, bool afreshOnFailure, bool wasShown);
    void addFolders(const QString& drive, const QString& folder, const QStringList& subfolders,
                    bool first);
    void showFoldersDownTo(const QString& drive, const QString& folder);
    void describeRow(QListWidgetItem& row, const QString& folder, int depth, bool opened) const;

    QString drive_;
    QString path_;
    FolderFill* fill_ = nullptr;
    QIcon openedIcon_;
    QIcon closedIcon_;
};

}  // namespace melorack
