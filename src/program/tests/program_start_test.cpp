// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program started as a child process with no display at all:
// DISPLAY, WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, its profile folder
// empty. What needs no window answers without one; Qt's own options reach Qt.
#include <QDeadlineTimer>
#include <QDir>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>
#include <QTemporaryDir>

#include <gtest/gtest.h>

namespace {

struct Finished {
    int exitStatus = -1;
    QByteArray standardOutput;
    QByteArray standardError;
};

class ProgramStart : public testing::Test {
protected:
    void SetUp() override {
        ASSERT_TRUE(home.isValid());
        for (const char* name : {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM"}) {
            environment.remove(QLatin1String(name));
        }
        environment.insert(QStringLiteral("HOME"), home.path());
        environment.insert(QStringLiteral("XDG_CONFIG_HOME"), home.filePath("config"));
        environment.insert(QStringLiteral("USERPROFILE"), profile());
    }

    QString profile() const { return home.filePath(QStringLiteral("profile")); }
    QString settingsFile() const { return profile() + QStringLiteral("/mp3dir.dat"); }

    void start(const QStringList& arguments) {
        QDir().mkpath(profile());
        program.setProcessEnvironment(environment);
        program.setWorkingDirectory(home.path());
        program.start(QStringLiteral(MELORACK_PROGRAM), arguments);
        ASSERT_TRUE(program.waitForStarted()) << program.errorString().toStdString();
    }

    Finished run(const QStringList& arguments) {
        start(arguments);
        if (!program.waitForFinished(60'000)) {
            program.kill();
            program.waitForFinished();
            ADD_FAILURE() << "the program did not end";
        }
        EXPECT_EQ(program.exitStatus(), QProcess::NormalExit);
        return {program.exitCode(), program.readAllStandardOutput(),
                program.readAllStandardError()};
    }

    // True once the started program has written its settings file, as its
    // main window does at start; false when it ended first or took a minute.
    bool windowStarted() {
        const QDeadlineTimer deadline(60'000);
        while (!QFileInfo(settingsFile()).isFile()) {
            if (program.waitForFinished(20) || program.state() == QProcess::NotRunning ||
                deadline.hasExpired()) {
                return false;
            }
        }
        return program.state() == QProcess::Running;
    }

    void TearDown() override {
        if (program.state() != QProcess::NotRunning) {
            program.kill();
            program.waitForFinished();
        }
    }

    QTemporaryDir home;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    QProcess program;
};

// Nothing was read into a window or written: the profile folder stays empty.
void expectNoWindow(const QString& profile) {
    EXPECT_TRUE(QDir(profile).isEmpty(QDir::AllEntries | QDir::NoDotAndDotDot | QDir::Hidden));
}

TEST_F(ProgramStart, HelpPrintsTheUsageOnStandardOutput) {
    const Finished finished = run({"--help"});
    EXPECT_EQ(finished.exitStatus, 0);
    EXPECT_TRUE(finished.standardOutput.startsWith("Usage: melorack [options]\n"));
    EXPECT_TRUE(finished.standardOutput.contains("-v, --version"));
    EXPECT_EQ(finished.standardError, QByteArray());
    expectNoWindow(profile());
}

TEST_F(ProgramStart, VersionPrintsTheProjectVersion) {
    for (const char* option : {"--version", "-v"}) {
        const Finished finished = run({QString::fromLatin1(option)});
        EXPECT_EQ(finished.exitStatus, 0) << option;
        EXPECT_EQ(finished.standardOutput, QByteArray("melorack " MELORACK_PROJECT_VERSION "\n"))
            << option;
        EXPECT_EQ(finished.standardError, QByteArray()) << option;
    }
    expectNoWindow(profile());
}

// With no display at all, the window cannot open: the program says so and
// ends with status 1, where Qt would abort it, and writes nothing.
TEST_F(ProgramStart, WindowWithNoDisplaySaysSoAndExitsWithOne) {
    const Finished finished = run({});
    EXPECT_EQ(finished.exitStatus, 1);
    EXPECT_EQ(finished.standardOutput, QByteArray());
    EXPECT_EQ(finished.standardError,
              "melorack: There is no display to open the window on: neither DISPLAY nor "
              "WAYLAND_DISPLAY is set.\n"
              "Try 'melorack --list' to make the song list without a window.\n");
    expectNoWindow(profile());
}

// With no display, only Qt's -platform option can make the window start: it
// starts when the program passes that option on to Qt.
TEST_F(ProgramStart, QtsOwnOptionsReachQt) {
    start({"-platform", "offscreen", "-style", "fusion", "-reverse"});
    EXPECT_TRUE(windowStarted()) << program.readAllStandardError().toStdString();
}

// As before the program had options: no arguments open the main window.
TEST_F(ProgramStart, NoArgumentsOpenTheWindow) {
    environment.insert(QStringLiteral("QT_QPA_PLATFORM"), QStringLiteral("offscreen"));
    start({});
    EXPECT_TRUE(windowStarted()) << program.readAllStandardError().toStdString();
}

}  // namespace
