/*
 * Gives tests a profile and a working folder of their own, and reads and writes small files. The
 * profile variable and the current directory belong to the whole process, so the constructor saves
 * both before changing them and the destructor puts them back.
 */
#include "support/temp_tree.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <unistd.h>

namespace melorack::test {

TestFolders::TestFolders()
    : previousDirectory_(QDir::currentPath()), previousProfile_(qgetenv("USERPROFILE")) {
    QDir().mkpath(profile());
    QDir().mkpath(work());
    qputenv("USERPROFILE", QFile::encodeName(profile()));
    QDir::setCurrent(work());
}

TestFolders::~TestFolders() {
    QDir::setCurrent(previousDirectory_);
    // An unset variable reads as empty, so both an unset and an empty one end up unset.
    if (previousProfile_.isEmpty()) {
        qunsetenv("USERPROFILE");
    } else {
        qputenv("USERPROFILE", previousProfile_);
    }
}

void writeFile(const QString& path, const QByteArray& content) {
    QDir().mkpath(QFileInfo(path).path());
    QFile file(path);
    ASSERT_TRUE(file.open(QIODevice::WriteOnly)) << path.toStdString();
    file.write(content);
}

void writeRawNamedFile(const QString& folder, const QByteArray& name) {
    QDir().mkpath(folder);
    // The name stays raw bytes, so it may be one that QString cannot carry.
    const QByteArray path = QFile::encodeName(folder) + '/' + name;
    const int fd = ::open(path.constData(), O_WRONLY | O_CREAT | O_TRUNC, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    ::close(fd);
}

QByteArray readFile(const QString& path) {
    QFile file(path);
    if (!file.open(QIODevice::ReadOnly)) {
        return {};
    }
    return file.readAll();
}

}  // namespace melorack::test
