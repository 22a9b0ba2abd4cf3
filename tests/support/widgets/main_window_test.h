// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "controls.h"
#include "fake_platform.h"
#include "list_rows.h"
#include "list_run_job.h"
#include "main_window.h"
#include "run_to_end.h"
#include "settings_file.h"
#include "test_folders.h"

#include <QDir>
#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QStringList>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace melorack::test {

using driver::FakeClock;
using driver::FakeDrives;
using driver::FakeMessageBox;
using driver::FakePlatform;

// A main window on a temporary profile folder, whose settings name a music
// folder (made, empty) and a report inside the test's own folder, and the
// owner Ann. Tests find its controls by their names.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        writeSettings(folders, music(), report(), "Ann");
        QDir().mkpath(music());
    }

    QString settingsFile() const { return folders.settingsFile(); }
    QString music() const { return folders.path("music"); }
    QString report() const { return folders.path("out/mp3s.html"); }

    MainWindow& openWindow() {
        window = std::make_unique<MainWindow>(platform.services);
        window->show();
        return *window;
    }

    template <typename Control>
    Control& control(const char* name) const {
        return findControl<Control>(*window, name);
    }
    QLineEdit& box(const char* name) const { return control<QLineEdit>(name); }
    QPushButton& button(const char* name) const { return control<QPushButton>(name); }

    QStringList listedSongs() const { return shownRows(control<QListView>(names::lstList)); }
    std::vector<bool> inputControlsEnabled() const { return test::inputControlsEnabled(*window); }

    void clickCreateListWithoutWaiting() {
        QTest::mouseClick(&button(names::cmdList), Qt::LeftButton);
    }
    void clickCreateList() { test::clickCreateList(*window); }

    // Waits until a run that closing the window stopped has wound down on its
    // threads, as the program's end waits for it, so that the files it leaves
    // can be read.
    void waitForStoppedRun() const {
        EXPECT_TRUE(QTest::qWaitFor(
            [this] { return window->findChildren<ListRunJob*>().isEmpty(); }, 60000))
            << "the stopped run did not wind down";
    }

    // Empty files below the music folder.
    void makeSongs(const QStringList& relativePaths) const {
        for (const QString& path : relativePaths) {
            writeFile(music() + '/' + path);
        }
    }

    TestFolders folders;
    FakePlatform platform;
    std::unique_ptr<MainWindow> window;
};

}  // namespace melorack::test
