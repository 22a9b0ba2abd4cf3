/*
 * Opens a real main window on faked platform services and reads or clicks its controls by name.
 * SetUp() writes the settings before a test can call openWindow(), and the helpers that reach into
 * the window need that call first, as `window` is null until then.
 */
#pragma once

#include "support/fake_platform.h"
#include "support/list_rows.h"
#include "support/run_to_end.h"
#include "support/temp_tree.h"
#include "windows/main_window.h"

#include <QLineEdit>
#include <QListView>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

#include <memory>

namespace melorack::test {

// A main window on a temporary profile folder, with a music folder and a
// report path inside the test's own folder.
class MainWindowTest : public testing::Test {
protected:
    void SetUp() override {
        // One setting a line, each ended by CR LF: music folder, report path, owner.
        writeFile(settingsFile(), (music() + "\r\n" + report() + "\r\nAnn\r\n").toUtf8());
    }

    QString settingsFile() const { return folders.profile() + "/mp3dir.dat"; }
    QString music() const { return folders.path("music"); }
    QString report() const { return folders.path("out/mp3s.html"); }

    MainWindow& openWindow() {
        // On a second call the new window is built before the old one is destroyed.
        window = std::make_unique<MainWindow>(platform.services);
        window->show();
        return *window;
    }

    template <typename Control>
    Control& control(const char* name) const {
        auto* found = window->findChild<Control*>(QLatin1String(name));
        if (found == nullptr) {
            ADD_FAILURE() << "no control " << name;
            // The exception ends the test, since a reference cannot stand for a missing control.
            throw std::runtime_error(name);
        }
        return *found;
    }

    QLineEdit& box(const char* name) const { return control<QLineEdit>(name); }
    QPushButton& button(const char* name) const { return control<QPushButton>(name); }

    QStringList listedSongs() const { return shownRows(control<QListView>("lstList")); }

    // Which of the seven input controls are enabled, in their order.
    std::vector<bool> inputControlsEnabled() const {
        std::vector<bool> enabled;
        for (const char* name :
             {"cmdArtList", "cmdList", "cmdFrom", "txtFrom", "txtName", "cmdTo", "txtTo"}) {
            enabled.push_back(control<QWidget>(name).isEnabled());
        }
        return enabled;
    }

    void clickCreateListWithoutWaiting() { QTest::mouseClick(&button("cmdList"), Qt::LeftButton); }

    void clickCreateList() {
        runToEnd(*window, [this] { QTest::mouseClick(&button("cmdList"), Qt::LeftButton); });
    }

    void makeSongs(const QStringList& relativePaths) const {
        for (const QString& path : relativePaths) {
            // writeFile makes the folders in between, so a path may be "Artist/Song.mp3".
            writeFile(music() + '/' + path);
        }
    }

    // Members are destroyed from the last to the first, so the window goes while the platform
    // services it was given still exist, and the folders go last.
    TestFolders folders;
    FakePlatform platform;
    std::unique_ptr<MainWindow> window;
};

inline const std::vector<bool> allEnabled(7, true);
inline const std::vector<bool> allDisabled(7, false);
// The first entry stands for cmdArtList, by the order in inputControlsEnabled().
inline const std::vector<bool> allButArtistListEnabled{false, true, true, true, true, true, true};

}  // namespace melorack::test
