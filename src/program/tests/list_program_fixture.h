// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "child_program.h"
#include "file_faults.h"
#include "test_folders.h"

#include <QDir>
#include <QDirIterator>
#include <QMap>
#include <QString>
#include <QStringList>

#include <gtest/gtest.h>

namespace melorack::test {

// The real program with --list started as a child process with no display,
// its home folder, profile folder and current folder in a temporary folder.
class ListProgramTest : public testing::Test {
public:
    ListProgramTest() { QDir().mkpath(home()); }

    QString home() const { return folders.path(QStringLiteral("home")); }
    QString page() const { return folders.path(QStringLiteral("out/mp3s.html")); }
    QString artistPage() const { return folders.path(QStringLiteral("out/mp3s_artists.html")); }
    QString music() const { return folders.path(QStringLiteral("music")); }

    // Runs `melorack --list` with `arguments` from the current folder to its end.
    Ended runList(const QStringList& arguments) {
        child.start(QStringLiteral(MELORACK_PROGRAM),
                    QStringList{QStringLiteral("--list")} + arguments, folders.work());
        return child.finish();
    }

    void startList(const QStringList& arguments) {
        child.start(QStringLiteral(MELORACK_PROGRAM),
                    QStringList{QStringLiteral("--list")} + arguments, folders.work());
    }

    // Every node below the test's folder, and what it is.
    QMap<QString, QString> everyNode() const {
        QMap<QString, QString> nodes;
        QDirIterator below(folders.root(),
                           QDir::AllEntries | QDir::Hidden | QDir::System | QDir::NoDotAndDotDot,
                           QDirIterator::Subdirectories);
        while (below.hasNext()) {
            const QString path = below.next();
            nodes.insert(path, nodeAt(path));
        }
        return nodes;
    }

    // The three values as arguments.
    QStringList values(const QString& from, const QString& to, const QString& name) const {
        return {QStringLiteral("--from"), from, QStringLiteral("--to"), to,
                QStringLiteral("--name"), name};
    }

    TestFolders folders;
    ChildProgram child{noDisplayEnvironment(home(), folders.profile())};
};

}  // namespace melorack::test
