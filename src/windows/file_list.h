#pragma once

#include <QListWidget>
#include <QString>

namespace melorack {

// The names, without folder, of the files in one folder that match a name
// pattern such as "*.html", letter case ignored, in case-insensitive order.
class FileList final : public QListWidget {
    Q_OBJECT

public:
    explicit FileList(QWidget* parent = nullptr);

    // Set before the first setPath.
    void setPattern(const QString& pattern) { pattern_ = pattern; }
    QString pattern() const { return pattern_; }

    // Lists the matching files of `folder`. When the folder cannot be read,
    // returns false and the list stays as it was.
    bool setPath(const QString& folder);

private:
    QString pattern_;
};

}  // namespace melorack
