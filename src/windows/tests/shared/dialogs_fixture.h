// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "main_window_test.h"
#include "picker_lists.h"

#include <QApplication>
#include <QWidget>

#include <optional>
#include <ostream>
#include <stdexcept>
#include <string>

namespace melorack::test {

// A dialog of the main window and the button that opens it.
struct DialogOpener {
    const char* button;
    const char* dialog;
};

inline void PrintTo(const DialogOpener& opener, std::ostream* out) {
    *out << opener.dialog;
}

inline const DialogOpener folderPicker{names::cmdFrom, names::dlgCreateFrom};
inline const DialogOpener filePicker{names::cmdTo, names::dlgSaveTo};
inline const DialogOpener artistWindow{names::cmdArtList, names::dlgArtList};

// A control of the main window, or of the dialog that `opener` opens.
struct Placed {
    std::optional<DialogOpener> opener;
    const char* control;
};

inline std::string placedName(const Placed& placed) {
    return std::string(placed.opener ? placed.opener->dialog : names::frmMelorack) + '_' +
           placed.control;
}

inline void PrintTo(const Placed& placed, std::ostream* out) {
    *out << placedName(placed);
}

// A main window after a run of one song, so that every dialog can open: the
// file picker finds the page of the run and the artist window its song.
class MainWindowWithDialogs : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        makeSongs({"Beatles - Help.mp3"});
        writeFile(report());
        openWindow();
        clickCreateList();
        ASSERT_EQ(listedSongs(), QStringList({"Beatles - Help"}));
        platform.messages.shown.clear();
    }

    // Clicks the opener's button and returns the dialog it shows, once the
    // dialog is the active window.
    QWidget& openDialog(const DialogOpener& opener) {
        QTest::mouseClick(&button(opener.button), Qt::LeftButton);
        QWidget* dialog = waitForShownWindow(opener.dialog);  // once its lists or its tally are in
        // A picker counts as active while its owner is; wait for the dialog itself.
        if (dialog == nullptr ||
            !QTest::qWaitFor([dialog] { return QApplication::activeWindow() == dialog; })) {
            ADD_FAILURE() << "no active " << opener.dialog;
            throw std::runtime_error(opener.dialog);
        }
        waitForPickerLists(*dialog);
        return *dialog;
    }

    // Shows the control's window and returns the control.
    QWidget& show(const Placed& placed) {
        QWidget& shown = placed.opener ? openDialog(*placed.opener) : *window;
        return findControl(shown, placed.control);
    }
};

}  // namespace melorack::test
