// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QTemporaryDir>

namespace melorack::test {

// A temporary folder for one test, with the profile folder ($USERPROFILE),
// the cache folder ($XDG_CACHE_HOME) and the current directory pointed into
// it for the test's lifetime.
class TestFolders {
public:
    TestFolders();
    ~TestFolders();
    TestFolders(const TestFolders&) = delete;
    TestFolders& operator=(const TestFolders&) = delete;

    QString root() const { return dir_.path(); }
    QString profile() const { return root() + QStringLiteral("/profile"); }
    QString work() const { return root() + QStringLiteral("/work"); }
    QString cache() const { return root() + QStringLiteral("/cache"); }
    QString tagCacheFile() const { return cache() + QStringLiteral("/melorack/tags.cache"); }
    QString path(const QString& relative) const { return root() + '/' + relative; }

    // The program's own files: the settings and the listing in the profile
    // folder, and beside them the body file of a run.
    QString settingsFile() const { return profile() + QStringLiteral("/mp3dir.dat"); }
    QString listingFile() const { return profile() + QStringLiteral("/mp3s.txt"); }
    QString bodyFile() const { return profile() + QStringLiteral("/mp3s_tmp.html"); }

private:
    QTemporaryDir dir_;
    QString previousDirectory_;
    QByteArray previousProfile_;
    QByteArray previousCache_;
};

// Removes everything below `folder`, by the names' bytes.
void removeBelow(const QString& folder);
// Creates a file (and its folders) with the given content.
void writeFile(const QString& path, const QByteArray& content = {});
// Creates a file whose name is given as raw bytes, below `folder`.
void writeRawNamedFile(const QString& folder, const QByteArray& name,
                       const QByteArray& content = {});
// Creates a folder whose name is given as raw bytes, below `folder`.
void makeRawNamedFolder(const QString& folder, const QByteArray& name);
// The bytes of a file whose name is given as raw bytes, below `folder`.
QByteArray readRawNamedFile(const QString& folder, const QByteArray& name);
QByteArray readFile(const QString& path);

}  // namespace melorack::test
