// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "file_picker.h"

#include "control_names.h"
#include "drive_list.h"
#include "file_list.h"
#include "file_name_pattern.h"
#include "folder_list.h"
#include "picker_paths.h"
#include "placed_controls.h"
#include "twips.h"

#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

namespace melorack {

// Lets the user choose a destination from a folder and a file name. load() wires the handlers of
// the start, which show the start folder, list its files and select the start file;
// connectOwnHandlers() wires the lasting ones, by which a folder change relists the files, a
// selected file fills the name box and the box's text enables OK. startName_ holds the start
// file's name until its selection is tried or listFilesOf drops it.
FilePicker::FilePicker(QWidget& owner, PlatformServices& platform, QString startFile)
    : PickerWindow(owner, platform, std::move(startFile), QStringLiteral("Save To File..."),
                   {6705, 3555}) {
    setObjectName(QLatin1String(names::dlgSaveTo));
    createControls();
    setTabOrder();
}

void FilePicker::createControls() {
    locationLabel_ = placeControl<QLabel>(*this, names::label1, twipsRect(120, 120, 4455, 255));
    locationLabel_->setText(QStringLiteral("Select Location:"));
    placeFolderList(twipsRect(120, 360, 2535, 2565), locationLabel_->text());
    fileList_ = placeControl<FileList>(*this, names::file1, twipsRect(2760, 360, 2535, 2625));
    // Set before any setPath, since each fill copies the pattern; confirm() takes the extension it
    // adds from it too.
    fileList_->setPattern(QStringLiteral("*.html"));
    fileList_->setAccessibleName(QStringLiteral("Files"));
    fileNameLabel_ = placeControl<QLabel>(*this, names::label2, twipsRect(120, 3165, 735, 255));
    fileNameLabel_->setText(QStringLiteral("Open File:"));
    txtFileName_ =
        placeControl<QLineEdit>(*this, names::txtFileName, twipsRect(960, 3120, 4335, 315));
    txtFileName_->setAccessibleName(fileNameLabel_->text());
    placeDriveList(twipsRect(5400, 3120, 1215, 315));
    placeOkAndCancel(twipsRect(5400, 360, 1215, 375), twipsRect(5400, 840, 1215, 375));
    okButton().setEnabled(false);
    fitFonts({fileList_, txtFileName_}, {{locationLabel_, {locationLabel_->text()}},
                                         {fileNameLabel_, {fileNameLabel_->text()}}});
}

void FilePicker::setTabOrder() {
    chainTabOrder(
        {&okButton(), &cancelButton(), &folderList(), txtFileName_, &driveList(), fileList_});
}

// The folder list shows the start folder first, then the file list its
// files; either failing, the picker does not open.
void FilePicker::load() {
    const FileLocation location = splitFilePath(start());
    startName_ = location.name;
    // Unlike listFilesOf, this one-time listing leaves startName_ set, so the start file can still
    // be selected.
    connect(
        &folderList(), &FolderList::pathChanged, this,
        [this](const QString& folder) { fileList_->setPath(folder); }, Qt::SingleShotConnection);
    connect(&folderList(), &FolderList::openFailed, this, &FilePicker::loadFailed,
            Qt::SingleShotConnection);
    connect(fileList_, &FileList::showing, this, &FilePicker::showStartFolder,
            Qt::SingleShotConnection);
    connect(fileList_, &FileList::readFailed, this, &FilePicker::loadFailed,
            Qt::SingleShotConnection);
    // Not single-shot: selectStartFile removes the connection itself, as showStartFolder may also
    // call it directly.
    connect(fileList_, &FileList::filled, this, &FilePicker::selectStartFile);
    if (!openFolder(location.folder)) {
        loadFailed();
    }
}

void FilePicker::showStartFolder() {
    // A fill whose first part holds every name is already complete when showing() arrives, so the
    // start file is selected before loaded().
    if (fileList_->complete()) {
        selectStartFile();
    }
    loaded();
}

// The start file is selected once its folder's files are listed, which in a
// large or slow folder is after the picker is shown, unless the user has
// gone to another folder by then.
void FilePicker::selectStartFile() {
    disconnect(fileList_, &FileList::filled, this, &FilePicker::selectStartFile);
    // A second call, or one after listFilesOf dropped the name, ends here.
    if (!startName_) {
        return;
    }
    selectFile(*startName_);
    startName_.reset();
    QWidget* focused = focusWidget();
    // Focus moves only from nowhere or from a button, so a user already typing or browsing keeps
    // their place. Cancel gets it while OK is disabled, as when the start file was not found and
    // the box is empty.
    if (focused == nullptr || focused == &cancelButton() || focused == &okButton()) {
        (okButton().isEnabled() ? okButton() : cancelButton()).setFocus();
    }
}

void FilePicker::selectFile(const QString& name) {
    for (int row = 0; row < fileList_->count(); ++row) {
        if (fileList_->item(row)->text() == name) {
            fileList_->setCurrentRow(row);
            takeSelectedName();
            // Called directly because textChanged leads to it only after connectOwnHandlers has
            // run.
            enableOkForName(txtFileName_->text());
        }
    }
}

void FilePicker::connectOwnHandlers() {
    connect(&folderList(), &FolderList::pathChanged, this, &FilePicker::listFilesOf);
    // A click names the file even when it is selected already.
    connect(fileList_, &QListWidget::itemClicked, this, &FilePicker::takeSelectedName);
    connect(fileList_, &QListWidget::itemSelectionChanged, this, &FilePicker::takeSelectedName);
    connect(txtFileName_, &QLineEdit::textChanged, this, &FilePicker::enableOkForName);
    connect(fileList_, &FileList::readFailed, this, &FilePicker::showOpenError);
}

void FilePicker::listFilesOf(const QString& folder) {
    // Another folder may hold a file of the same name, which must not be selected as the start
    // file.
    startName_.reset();
    fileList_->setPath(folder);
}

void FilePicker::takeSelectedName() {
    // The current row can be unselected, and then the typed name stays.
    if (const QListWidgetItem* selected = fileList_->currentItem();
        selected != nullptr && selected->isSelected()) {
        txtFileName_->setText(selected->text());
    }
}

void FilePicker::enableOkForName(const QString& name) {
    okButton().setEnabled(!name.isEmpty());
}

void FilePicker::confirm() {
    // With the pattern "*.html", "songs" becomes "songs.html", and the box shows the completed
    // name before fileChosen() goes out.
    const QString name =
        withExtension(txtFileName_->text(), patternExtension(fileList_->pattern()));
    txtFileName_->setText(name);
    emit fileChosen(joinFolderAndName(folderList().path(), name));
    close();
}

}  // namespace melorack
