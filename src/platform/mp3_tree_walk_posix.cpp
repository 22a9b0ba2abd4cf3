#include "platform/mp3_tree_walk.h"

#include <QString>

#include <algorithm>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack {

namespace {

struct Name {
    QByteArray bytes;
    QString key;  // upper-cased one code unit at a time, as the order compares
};

QString orderKey(const QByteArray& name) {
    QString key = QString::fromUtf8(name);
    for (QChar& c : key) {
        c = c.toUpper();
    }
    return key;
}

bool keyPrecedes(const Name& left, const Name& right) {
    const int byKey = QStringView(left.key).compare(QStringView(right.key));
    return byKey != 0 ? byKey < 0 : left.bytes < right.bytes;
}

bool hasMp3Suffix(const char* name, size_t length) {
    if (length < 4) {
        return false;
    }
    const char* tail = name + length - 4;
    return tail[0] == '.' && (tail[1] | 0x20) == 'm' && (tail[2] | 0x20) == 'p' && tail[3] == '3';
}

enum class Kind { File, Folder, Other };

Kind kindOf(int folderFd, const dirent& entry) {
    switch (entry.d_type) {
        case DT_REG:
            return Kind::File;
        case DT_DIR:
            return Kind::Folder;
        case DT_LNK:
        case DT_UNKNOWN:
            break;
        default:
            return Kind::Other;
    }
    struct stat status {};
    if (fstatat(folderFd, entry.d_name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return Kind::Other;
    }
    if (S_ISLNK(status.st_mode)) {
        // A link to a file lists as that file; links to folders are not
        // followed, so a link to an ancestor cannot loop.
        const bool toFile =
            fstatat(folderFd, entry.d_name, &status, 0) == 0 && S_ISREG(status.st_mode);
        return toFile ? Kind::File : Kind::Other;
    }
    if (S_ISDIR(status.st_mode)) {
        return Kind::Folder;
    }
    return S_ISREG(status.st_mode) ? Kind::File : Kind::Other;
}

class Walker {
public:
    Walker(const ListingSink& sink, std::atomic<qint64>& found, std::stop_token stop)
        : sink_(sink), found_(found), stop_(std::move(stop)) {}

    // Takes ownership of folderFd. `path` ends in the separator.
    void walk(int folderFd, QByteArray& path) {
        DIR* folder = fdopendir(folderFd);
        if (folder == nullptr) {
            close(folderFd);
            return;
        }
        std::vector<Name> files;
        std::vector<Name> subfolders;
        while (const dirent* entry = readdir(folder)) {
            const size_t length = strlen(entry->d_name);
            if (isDotEntry(entry->d_name, length)) {
                continue;
            }
            const Kind kind = kindOf(dirfd(folder), *entry);
            if (kind == Kind::File && hasMp3Suffix(entry->d_name, length)) {
                files.push_back(named(entry->d_name, length));
            } else if (kind == Kind::Folder) {
                subfolders.push_back(named(entry->d_name, length));
            }
        }
        emitFiles(files, path);
        descend(dirfd(folder), subfolders, path);
        closedir(folder);
    }

private:
    static bool isDotEntry(const char* name, size_t length) {
        return name[0] == '.' && (length == 1 || (length == 2 && name[1] == '.'));
    }

    static Name named(const char* name, size_t length) {
        QByteArray bytes(name, static_cast<qsizetype>(length));
        QString key = orderKey(bytes);
        return {std::move(bytes), std::move(key)};
    }

    void emitFiles(std::vector<Name>& files, QByteArray& path) {
        std::sort(files.begin(), files.end(), keyPrecedes);
        const qsizetype base = path.size();
        for (const Name& file : files) {
            path.append(file.bytes);
            sink_(path);
            path.truncate(base);
        }
        found_.fetch_add(static_cast<qint64>(files.size()), std::memory_order_relaxed);
    }

    void descend(int folderFd, std::vector<Name>& subfolders, QByteArray& path) {
        std::sort(subfolders.begin(), subfolders.end(), keyPrecedes);
        const qsizetype base = path.size();
        for (const Name& subfolder : subfolders) {
            if (stop_.stop_requested()) {
                return;
            }
            const int fd = openat(folderFd, subfolder.bytes.constData(),
                                  O_RDONLY | O_DIRECTORY | O_NOFOLLOW | O_CLOEXEC);
            if (fd < 0) {
                continue;  // unreadable folders are skipped
            }
            path.append(subfolder.bytes);
            path.append('/');
            walk(fd, path);
            path.truncate(base);
        }
    }

    const ListingSink& sink_;
    std::atomic<qint64>& found_;
    std::stop_token stop_;
};

}  // namespace

bool namePrecedes(const QByteArray& left, const QByteArray& right) {
    return keyPrecedes({left, orderKey(left)}, {right, orderKey(right)});
}

void walkMp3Tree(const QByteArray& folder, const ListingSink& sink, std::atomic<qint64>& found,
                 std::stop_token stop) {
    const QByteArray start = folder.isEmpty() ? QByteArrayLiteral("/") : folder;
    const int fd = open(start.constData(), O_RDONLY | O_DIRECTORY | O_CLOEXEC);
    if (fd < 0) {
        return;  // a folder that does not exist lists no files
    }
    QByteArray path = folder;
    path.append('/');
    Walker(sink, found, std::move(stop)).walk(fd, path);
}

}  // namespace melorack
