// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pickers on their own, over a bare owner: they start from the path they
// are given, tell what the user did by their signals, in order, and change
// nothing outside themselves.
#include "picker_fixture.h"

#include "file_picker.h"
#include "folder_picker.h"

#include <ostream>

namespace melorack::test {
namespace {

// Each case builds a folder or file picker directly over a plain widget, with no main window, and
// records its signals as lines of text. The signals are connected before the picker is opened, so
// that none is missed. The test waits for the first report, which is "opened" or, for a path that
// is not there, "closed". An opened picker is then shown by the test and ended by a button or its
// close box. What was recorded must match the case in content and order, with the owner's state
// and the settings unchanged.
enum class Kind { Folder, File };

// The base comes first in the braces of a case, so its name is the first value, followed by the
// fields in the order below.
struct SignalCase : NamedCase {
    Kind kind;
    const char* start;    // below drive A
    const char* action;   // a button, closeBox, or nothing when it cannot open
    // "opened" is not listed here, since the test takes it off before comparing.
    QStringList reports;  // "A" stands for drive A
};

// A choice or a cancel is reported before "closed", while the close box gives "closed" alone. The
// paths that are not there also end with "closed", without an "opened".
const SignalCase signalCases[] = {
    {"FolderOk", Kind::Folder, "/Music", names::okButton, {"folderChosen A/Music", "closed"}},
    {"FolderCancel", Kind::Folder, "/Music", names::cancelButton, {"cancelled", "closed"}},
    {"FolderCloseBox", Kind::Folder, "/Music", closeBox, {"closed"}},
    {"FolderNotThere", Kind::Folder, "/Nowhere", nullptr, {"closed"}},
    {"FileOk",
     Kind::File,
     "/lists/mp3s.html",
     names::okButton,
     {"fileChosen A/lists/mp3s.html", "closed"}},
    {"FileCancel", Kind::File, "/lists/mp3s.html", names::cancelButton, {"cancelled", "closed"}},
    {"FileCloseBox", Kind::File, "/lists/mp3s.html", closeBox, {"closed"}},
    {"FileNotThere", Kind::File, "/Nowhere/mp3s.html", nullptr, {"closed"}},
};

class PickerSignals : public PickerTest, public testing::WithParamInterface<SignalCase> {
protected:
    // The picker of the case, its signals recorded with drive A as "A". It
    // deletes itself once closed or unopened.
    PickerWindow* makePicker(const QString& start) {
        PickerWindow* picker = nullptr;
        const auto record = [this](const QString& what, const QString& path) {
            // The copy is needed because replace() changes the string in place. The folder chosen
            // for "/Music" is recorded as "folderChosen A/Music", wherever the test's drive lies
            // on disk.
            reported.append(what + ' ' + QString(path).replace(driveA(), "A"));
        };
        if (GetParam().kind == Kind::Folder) {
            // The concrete type is kept until the choice signal is connected, since the base
            // pointer does not give access to it.
            auto* folderPicker = new FolderPicker(owner, platform.services, start);
            QObject::connect(folderPicker, &FolderPicker::folderChosen,
                             [record](const QString& folder) { record("folderChosen", folder); });
            picker = folderPicker;
        } else {
            auto* filePicker = new FilePicker(owner, platform.services, start);
            QObject::connect(filePicker, &FilePicker::fileChosen,
                             [record](const QString& file) { record("fileChosen", file); });
            picker = filePicker;
        }
        QObject::connect(picker, &PickerWindow::opened, [this] { reported.append("opened"); });
        QObject::connect(picker, &PickerWindow::cancelled,
                         [this] { reported.append("cancelled"); });
        QObject::connect(picker, &PickerWindow::closed, [this] { reported.append("closed"); });
        return picker;
    }

    QWidget owner;
    QStringList reported;
};

TEST_P(PickerSignals, TellWhatTheUserDidAndLeaveTheirOwnerAlone) {
    const SignalCase& tested = GetParam();
    owner.show();
    // The picker deletes itself, so a plain pointer would dangle. This one turns null, which is
    // also how the test sees the deletion.
    const QPointer<PickerWindow> picker = makePicker(driveA() + tested.start);

    picker->open();
    EXPECT_TRUE(reported.isEmpty()) << "the picker's lists tell from the event loop";
    // Runs the event loop until the lists have told of success or failure. Both outcomes give a
    // report, so the wait serves both kinds of case.
    ASSERT_TRUE(QTest::qWaitFor([&] { return !reported.isEmpty(); }));
    if (tested.action == nullptr) {
        // The message names the whole path as it was given, including the file name for a file
        // picker.
        EXPECT_EQ(messages(), QStringList("ERROR|Error opening " + driveA() + tested.start));
        deleteClosedWindows();
        EXPECT_TRUE(picker.isNull()) << "an unopened picker deletes itself";
    } else {
        // Once this is taken off, the list holds just what followed the opening, as the case
        // states it.
        ASSERT_EQ(reported.takeFirst(), "opened");
        EXPECT_FALSE(picker->isVisible()) << "shown by its owner";
        // Plays the part of a real owner, which is disabled while its picker shows. The check
        // after closing relies on this to prove that the picker did not enable it again.
        owner.setEnabled(false);
        picker->showInFront();
        EXPECT_TRUE(picker->isVisible());
        const QPointer<PickerWindow> shown(picker);
        // Wrapped in a QByteArray to compare the characters; two plain pointers would compare
        // addresses.
        if (QByteArray(tested.action) == names::okButton) {
            click(*shown, tested.action);
        } else {
            closeBy(*shown, tested.action);
        }
        deleteClosedWindows();
        EXPECT_TRUE(shown.isNull());
        EXPECT_TRUE(messages().isEmpty());
        EXPECT_FALSE(owner.isEnabled()) << "the owner enables itself";
    }
    EXPECT_EQ(reported, tested.reports);
    // Holds for the OK cases too: the picker hands over its choice by signal and saves nothing
    // itself.
    EXPECT_EQ(savedSettings(),
              settingsBytes(driveA() + "/Music", driveA() + "/lists/mp3s.html", "Ann"));
}

INSTANTIATE_TEST_SUITE_P(Ways, PickerSignals, testing::ValuesIn(signalCases), caseName<SignalCase>);

}  // namespace
}  // namespace melorack::test
