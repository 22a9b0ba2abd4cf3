#pragma once

#include <QListWidget>
#include <QString>

namespace melorack {

class FolderFill;

// The names, without folder, of the files in one folder that match a name
// pattern such as "*.html", letter case ignored, in case-insensitive order.
// A large folder's names are read and shown without holding up the window.
class FileList final : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    // Set before the first setPath.
    void setPattern(const QString& pattern) { pattern_ = pattern; }
    QString pattern() const { return pattern_; }

    // Lists the matching files of `folder`. When the folder cannot be read,
    // returns false and the list stays as it was. A folder whose names take
    // a while to read shows an empty list at first, then filled() follows,
    // or readFailed() when it cannot be read after all.
    bool setPath(const QString& folder);
    // True while names are still being read or added.
    bool filling() const;

signals:
    void filled();
    void readFailed(const QString& folder);

private:
    void addNames(const QStringList& names, bool first);

    QString pattern_;
    QString folder_;
    FolderFill* fill_ = nullptr;
};

}  // namespace melorack
