/*
 * Gives the picker tests a main window on a temporary folder tree, with fake platform services,
 * and helpers that work its controls as a user would. SetUp() writes the folders and the settings
 * file, and a test then calls openMain(), so the window finds both in place. Helpers look controls
 * up by object name and send events to them, while rows(), items(), messages() and savedSettings()
 * turn the outcome into plain values to compare. Closed windows stay alive until
 * deleteClosedWindows() runs, which clickBrowse() and closeBy() do themselves.
 */
#pragma once

#include "print_text.h"
#include "support/fake_platform.h"
#include "support/temp_tree.h"
#include "windows/drive_list.h"
#include "windows/file_list.h"
#include "windows/folder_list.h"
#include "windows/main_window.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <memory>
#include <stdexcept>

namespace melorack::test {

// A main window on a temporary folder tree with three drives: A and B hold
// folders, C is listed but not there (a drive that is not ready).
//
//   driveA/Music/{Rock, blues, Jazz, .hidden}
//   driveA/lists/{mp3s.html, Other.HTML, apple.Html, b.htm, notes.txt, .hidden.html, old.html/}
//   driveB/Songs/
class PickerTest : public testing::Test {
protected:
    void SetUp() override {
        // old.html is made as a folder, so a file list that went by the name's ending alone would
        // wrongly show it. driveC is not made at all.
        for (const char* folder :
             {"driveA/Music/Rock", "driveA/Music/blues", "driveA/Music/Jazz",
              "driveA/Music/.hidden", "driveA/lists/old.html", "driveB/Songs"}) {
            QDir().mkpath(folders.path(folder));
        }
        for (const char* file :
             {"mp3s.html", "Other.HTML", "apple.Html", "b.htm", "notes.txt", ".hidden.html"}) {
            writeFile(folders.path("driveA/lists/") + file);
        }
        platform.drives.points = {"/", driveA(), driveB(), driveC()};
        writeFile(settingsFile(),
                  settingsBytes(driveA() + "/Music", driveA() + "/lists/mp3s.html", "Ann"));
    }

    QString driveA() const { return folders.path("driveA"); }
    QString driveB() const { return folders.path("driveB"); }
    QString driveC() const { return folders.path("driveC"); }
    QString settingsFile() const { return folders.profile() + "/mp3dir.dat"; }
    // Three lines, each ended by CR LF, the last one too: "/a", "/b" and "Ann" give
    // "/a\r\n/b\r\nAnn\r\n".
    static QByteArray settingsBytes(const QString& from, const QString& to, const QString& name) {
        return (from + "\r\n" + to + "\r\n" + name + "\r\n").toUtf8();
    }
    QByteArray savedSettings() const { return readFile(settingsFile()); }

    MainWindow& openMain() {
        window = std::make_unique<MainWindow>(platform.services);
        window->show();
        return *window;
    }
    QLineEdit& mainBox(const char* name) const { return find<QLineEdit>(*window, name); }

    // Clicks a browse button and returns the picker it opened, if any.
    QWidget* clickBrowse(const char* button, const char* picker) {
        // A picker closed earlier but not yet deleted would still be found under the same name and
        // be taken for a new one.
        deleteClosedWindows();
        QTest::mouseClick(&find<QPushButton>(*window, button), Qt::LeftButton);
        return window->findChild<QWidget*>(QLatin1String(picker));
    }

    // Searches children at any depth. A reference cannot be null, so a missing control is recorded
    // as a failure and then thrown, which ends the test instead of letting it go on without the
    // control.
    template <typename Control>
    static Control& find(const QWidget& parent, const char* name) {
        auto* found = parent.findChild<Control*>(QLatin1String(name));
        if (found == nullptr) {
            ADD_FAILURE() << "no control " << name;
            throw std::runtime_error(name);
        }
        return *found;
    }

    // The rows of a folder list, each indented two spaces a step.
    static QStringList rows(const FolderList& list) {
        QStringList shown;
        for (int row = 0; row < list.count(); ++row) {
            const QListWidgetItem* item = list.item(row);
            const int depth = item->data(FolderList::depthRole).toInt();
            // A row of depth 2 with the text Jazz becomes four spaces and "Jazz"; the drive at
            // depth 0 has no indent.
            shown.append(QString(2 * depth, ' ') + item->text());
        }
        return shown;
    }

    static QStringList items(const QListWidget& list) {
        QStringList shown;
        for (int row = 0; row < list.count(); ++row) {
            shown.append(list.item(row)->text());
        }
        return shown;
    }

    static QListWidgetItem& item(const QListWidget& list, const QString& text) {
        const QList<QListWidgetItem*> found = list.findItems(text, Qt::MatchExactly);
        // Both no match and several matches are refused, as a click on one of two equal rows would
        // make the test ambiguous.
        if (found.size() != 1) {
            ADD_FAILURE() << "no single row " << text.toStdString();
            throw std::runtime_error("no row");
        }
        return *found.front();
    }

    // The point is in the viewport's coordinates, which is why the click helpers send their events
    // to the viewport and not to the list itself.
    static QPoint centreOf(const QListWidget& list, const QString& text) {
        return list.visualItemRect(&item(list, text)).center();
    }

    static void clickRow(QListWidget& list, const QString& text) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, text));
    }

    static void doubleClickRow(QListWidget& list, const QString& text) {
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, text));
    }

    // Picks a drive from the drop-down with the mouse.
    static void chooseDrive(DriveList& drives, const QString& drive) {
        const int target = drives.findText(drive);
        // A failed ASSERT leaves only this helper, not the test that called it.
        ASSERT_GE(target, 0) << drive.toStdString();
        // The popup has to be open before the row's rectangle is asked for, since the click must
        // land where the row is really laid out.
        drives.showPopup();
        QAbstractItemView* choices = drives.view();
        const QPoint where = choices->visualRect(choices->model()->index(target, 0)).center();
        QTest::mouseClick(choices->viewport(), Qt::LeftButton, {}, where);
        ASSERT_FALSE(choices->isVisible()) << "the drop-down took the click";
    }

    // Closes a window as its close box does and lets Qt delete it.
    static void closeByCloseBox(QWidget& picker) {
        // Closing the QWindow takes the route of a close by the window system. The handle exists
        // only once the widget has been shown.
        picker.windowHandle()->close();
        QApplication::processEvents();
    }

    void click(const QWidget& picker, const char* button) const {
        QTest::mouseClick(&find<QPushButton>(picker, button), Qt::LeftButton);
    }

    // Closes a picker by Cancel or by its close box (`way` "CancelButton" or
    // anything else) and lets Qt delete it.
    void closeBy(QWidget& picker, const char* way) const {
        // Wrapped in a QByteArray to compare the characters; two `const char*` would be compared
        // by address.
        if (QByteArray(way) == "CancelButton") {
            click(picker, way);
        } else {
            closeByCloseBox(picker);
        }
        deleteClosedWindows();
    }

    // deleteLater() waits for an event loop, which these tests do not run, so the deletions are
    // delivered by hand. The null receiver covers all objects of this thread with one pending;
    // pointers to closed pickers dangle afterwards unless they are QPointers.
    static void deleteClosedWindows() {
        QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
    }

    // Types through key events, so the box reports the change as a user's edit, which setText()
    // does not. Select all and Delete clear the old text first.
    static void retype(QLineEdit& box, const QString& text) {
        box.setFocus();
        QTest::keyClick(&box, Qt::Key_A, Qt::ControlModifier);
        QTest::keyClick(&box, Qt::Key_Delete);
        QTest::keyClicks(&box, text);
    }

    // The messages shown so far, as "title|text".
    QStringList messages() const {
        QStringList shown;
        for (const FakeMessageBox::Shown& message : platform.messages.shown) {
            // Checked here so that each test that reads its messages also verifies that they carry
            // no icon.
            EXPECT_EQ(message.icon, MessageBox::Icon::None) << message.text.toStdString();
            shown.append(message.title + '|' + message.text);
        }
        return shown;
    }

    // Members are destroyed in reverse order: the window goes first, while the platform it was
    // given and the folder tree still exist. Keep `window` last.
    TestFolders folders;
    FakePlatform platform;
    std::unique_ptr<MainWindow> window;
};

}  // namespace melorack::test
