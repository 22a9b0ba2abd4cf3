// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "folder_picker.h"

#include "control_names.h"
#include "drive_list.h"
#include "folder_list.h"
#include "placed_controls.h"
#include "twips.h"

#include <QLabel>
#include <QPushButton>

namespace melorack {

// Lets the user browse to a folder and reports the one that is current on OK. The constructor
// makes the controls before chaining their tab order. load() opens the start folder and waits for
// the folder list's answer, which ends in loaded() or loadFailed(); confirm() sends the list's
// path and then closes.
FolderPicker::FolderPicker(QWidget& owner, PlatformServices& platform, QString startFolder)
    : PickerWindow(owner, platform, std::move(startFolder),
                   QStringLiteral("Select Folder to List.."), {6030, 3195}) {
    setObjectName(QLatin1String(names::dlgCreateFrom));
    createControls();
    setTabOrder();
}

void FolderPicker::createControls() {
    folderLabel_ = placeControl<QLabel>(*this, names::label1, twipsRect(120, 120, 4455, 255));
    folderLabel_->setText(QStringLiteral("Select Directory:"));
    placeFolderList(twipsRect(120, 480, 4455, 2565), folderLabel_->text());
    placeDriveList(twipsRect(4680, 2760, 1215, 315));
    placeOkAndCancel(twipsRect(4680, 120, 1215, 375), twipsRect(4680, 600, 1215, 375));
    fitFonts({}, {{folderLabel_, {folderLabel_->text()}}});
}

void FolderPicker::setTabOrder() {
    chainTabOrder({&okButton(), &cancelButton(), &folderList(), &driveList()});
}

void FolderPicker::load() {
    // Both answers are connected before openFolder() is called, so one that comes during the call
    // is not missed. Being single-shot, this connection leaves the focus alone when the user later
    // moves to other folders.
    connect(
        &folderList(), &FolderList::pathChanged, this,
        [this] {
            okButton().setFocus();
            loaded();
        },
        Qt::SingleShotConnection);
    connect(&folderList(), &FolderList::openFailed, this, &FolderPicker::loadFailed,
            Qt::SingleShotConnection);
    if (!openFolder(start())) {
        loadFailed();
    }
}

void FolderPicker::confirm() {
    emit folderChosen(folderList().path());
    close();
}

}  // namespace melorack
