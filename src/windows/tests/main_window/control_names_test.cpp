// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The object names of the windows and their controls, and the
// captions several windows share, spelled out: every other test finds the
// controls through the shared constants, so this is where their spelling is
// checked.
#include "dialogs_fixture.h"

#include "artist_window.h"
#include "case_name.h"
#include "main_window_captions.h"

#include <algorithm>
#include <optional>
#include <ostream>

namespace melorack::test {
namespace {

struct NamedWindow : NamedCase {
    std::optional<DialogOpener> opener;
    QString windowName;
    QStringList controlNames;  // in name order
};

void PrintTo(const NamedWindow& named, std::ostream* out) {
    *out << named.windowName.toStdString();
}

// The names of the window's own controls, in name order; Qt's own parts of a
// control are named "qt_...".
QStringList controlNamesOf(const QWidget& window) {
    QStringList names;
    for (const QWidget* control : window.findChildren<QWidget*>(Qt::FindDirectChildrenOnly)) {
        if (!control->objectName().isEmpty() && !control->objectName().startsWith("qt_")) {
            names.append(control->objectName());
        }
    }
    std::sort(names.begin(), names.end());
    return names;
}

class DesignedNames : public MainWindowWithDialogs,
                      public testing::WithParamInterface<NamedWindow> {};

TEST_P(DesignedNames, NameTheWindowAndItsControls) {
    const NamedWindow& named = GetParam();
    const QWidget& shown = named.opener ? openDialog(*named.opener) : *window;
    EXPECT_EQ(shown.objectName(), named.windowName);
    EXPECT_EQ(controlNamesOf(shown), named.controlNames);
}

INSTANTIATE_TEST_SUITE_P(
    Windows, DesignedNames,
    testing::Values(NamedWindow{"MainWindow",
                                std::nullopt,
                                "frmMelorack",
                                {"Label1", "Label2", "Label4", "cmdArtList", "cmdFrom", "cmdList",
                                 "cmdTo", "lblTotal", "lstList", "txtCount", "txtFrom", "txtName",
                                 "txtTo"}},
                    NamedWindow{"FolderPicker",
                                folderPicker,
                                "dlgCreateFrom",
                                {"CancelButton", "Dir1", "Drive1", "Label1", "OKButton"}},
                    NamedWindow{"FilePicker",
                                filePicker,
                                "dlgSaveTo",
                                {"CancelButton", "Dir1", "Drive1", "File1", "Label1", "Label2",
                                 "OKButton", "txtFileName"}},
                    NamedWindow{"ArtistWindow",
                                artistWindow,
                                "dlgArtList",
                                {"cmdClose", "lblTotal", "lstArtList", "txtTotal"}}),
    caseName<NamedWindow>);

TEST(SharedCaptions, AreTheDesignedOnes) {
    EXPECT_EQ(captions::pleaseWait, "Please wait..");
    EXPECT_EQ(captions::createMp3List, "Create MP3 List");
    EXPECT_EQ(ArtistWindow::title, "Artist List");
}

}  // namespace
}  // namespace melorack::test
