#pragma once

#include <QListWidget>
#include <QString>

namespace melorack {

// The classic folder list: the folders from the drive's root down to the
// current folder, each one step deeper than the last, then the current
// folder's subfolders one step deeper still. A double-click or Enter opens a
// folder and makes it the current one; a single click only highlights it.
class FolderList final : public QListWidget {
    Q_OBJECT

public:
    // Each row holds its folder's full path and its depth below the root.
    static constexpr int pathRole = Qt::UserRole;
    static constexpr int depthRole = Qt::UserRole + 1;

    explicit FolderList(QWidget* parent = nullptr);

    // Shows the tree of `drive` down to `folder`, which must lie on it. When
    // the folder cannot be read, returns false and the list stays as it was.
    bool open(const QString& drive, const QString& folder);

    QString drive() const { return drive_; }
    QString path() const { return path_; }

signals:
    // After every successful open, whoever asked for it.
    void pathChanged(const QString& path);
    // A folder the user opened could not be read; the list then shows the
    // current folder afresh.
    void openFailed(const QString& path);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseDoubleClickEvent(QMouseEvent* event) override;

private:
    void openRow(const QListWidgetItem* row);
    void addRow(const QString& folder, const QString& text, int depth, bool opened);

    QString drive_;
    QString path_;
};

}  // namespace melorack
