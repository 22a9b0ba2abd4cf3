// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "case_name.h"
#include "drive_list.h"
#include "file_list.h"
#include "folder_list.h"
#include "main_window_test.h"
#include "picker_lists.h"
#include "print_text.h"

#include <QApplication>
#include <QDir>
#include <QLineEdit>
#include <QPointer>
#include <QPushButton>
#include <QTest>
#include <QWindow>

#include <gtest/gtest.h>

#include <ostream>
#include <stdexcept>

namespace melorack::test {

// The way of closing a picker with its close box, beside its Cancel button.
inline constexpr const char* closeBox = "close box";

// A way of closing a picker other than OK: a button's name or closeBox.
struct ClosingWay {
    const char* name;
    const char* way;
};

inline void PrintTo(const ClosingWay& closing, std::ostream* out) {
    *out << closing.way;
}

inline const ClosingWay closingWays[] = {{"CancelButton", names::cancelButton},
                                         {"CloseBox", closeBox}};

// A start path that a picker cannot open.
struct UnopenableStart {
    const char* name;
    const char* what;
    bool rootListed;   // the drives are the root folder and drive A, or drive A alone
    const char* path;  // below the test's folder
};

inline void PrintTo(const UnopenableStart& start, std::ostream* out) {
    *out << start.what;
}

// A main window on a temporary folder tree with three drives: A and B hold
// folders, C is listed but not there (a drive that is not ready).
//
//   driveA/Music/{Rock, blues, Jazz, .hidden}
//   driveA/lists/{mp3s.html, Other.HTML, apple.Html, b.htm, notes.txt, .hidden.html, old.html/}
//   driveB/Songs/
class PickerTest : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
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
        writeSettings(folders, driveA() + "/Music", driveA() + "/lists/mp3s.html", "Ann");
    }

    QString driveA() const { return folders.path("driveA"); }
    QString driveB() const { return folders.path("driveB"); }
    QString driveC() const { return folders.path("driveC"); }
    QByteArray savedSettings() const { return readFile(settingsFile()); }

    // Lists the drives of `start` and gives its path.
    QString useDrivesOf(const UnopenableStart& start) {
        platform.drives.points =
            start.rootListed ? QStringList{"/", driveA()} : QStringList{driveA()};
        return folders.path(start.path);
    }

    // Clicks a browse button and returns the picker it opened, if any.
    QWidget* clickBrowse(const char* browse, const char* picker) {
        deleteClosedWindows();
        QTest::mouseClick(&button(browse), Qt::LeftButton);
        QWidget* shown = waitForPicker(picker);
        if (shown != nullptr) {
            waitForPickerLists(*shown);
        }
        return shown;
    }

    // The rows of a folder list, each indented two spaces a step.
    static QStringList rows(const FolderList& list) {
        QStringList shown;
        for (int row = 0; row < list.count(); ++row) {
            const QListWidgetItem* item = list.item(row);
            const int depth = item->data(FolderList::depthRole).toInt();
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
        if (found.size() != 1) {
            ADD_FAILURE() << "no single row " << text.toStdString();
            throw std::runtime_error("no row");
        }
        return *found.front();
    }

    static QPoint centreOf(const QListWidget& list, const QString& text) {
        return list.visualItemRect(&item(list, text)).center();
    }

    static void clickRow(QListWidget& list, const QString& text) {
        QTest::mouseClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, text));
    }

    static void doubleClickRow(QListWidget& list, const QString& text) {
        QTest::mouseDClick(list.viewport(), Qt::LeftButton, {}, centreOf(list, text));
        waitForPickerLists(*list.window());
    }

    // Picks a drive from the drop-down with the mouse.
    static void chooseDrive(DriveList& drives, const QString& drive) {
        const int target = drives.findText(drive);
        ASSERT_GE(target, 0) << drive.toStdString();
        drives.showPopup();
        QAbstractItemView* choices = drives.view();
        const QPoint where = choices->visualRect(choices->model()->index(target, 0)).center();
        QTest::mouseClick(choices->viewport(), Qt::LeftButton, {}, where);
        ASSERT_FALSE(choices->isVisible()) << "the drop-down took the click";
        waitForPickerLists(*drives.window());
    }

    // Closes a window as its close box does and lets Qt delete it.
    static void closeByCloseBox(QWidget& picker) {
        picker.windowHandle()->close();
        QApplication::processEvents();
    }

    static void click(const QWidget& picker, const char* pickerButton) {
        QTest::mouseClick(&findControl<QPushButton>(picker, pickerButton), Qt::LeftButton);
    }

    // Closes a picker by Cancel or by its close box (`way` names::cancelButton
    // or closeBox) and lets Qt delete it.
    static void closeBy(QWidget& picker, const char* way) {
        if (QByteArray(way) == names::cancelButton) {
            click(picker, way);
        } else {
            closeByCloseBox(picker);
        }
        deleteClosedWindows();
    }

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
            EXPECT_EQ(message.icon, MessageBox::Icon::None) << message.text.toStdString();
            shown.append(message.title + '|' + message.text);
        }
        return shown;
    }
};

}  // namespace melorack::test
