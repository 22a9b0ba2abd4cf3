#include "windows/folder_picker.h"

#include "windows/caption_font.h"
#include "windows/drive_list.h"
#include "windows/folder_list.h"
#include "windows/main_window.h"
#include "windows/picker_paths.h"
#include "windows/picker_window.h"
#include "windows/push_button.h"
#include "windows/twips.h"

#include <QCloseEvent>
#include <QLabel>
#include <QLineEdit>
#include <QPushButton>

#include <memory>

namespace melorack {

void FolderPicker::open(MainWindow& owner, PlatformServices& platform) {
    std::unique_ptr<FolderPicker> picker(new FolderPicker(owner, platform));
    if (!picker->load()) {
        showOpenError(platform.messages, owner.sourceFolderBox().text());
        owner.giveBack();
        return;
    }
    picker->connectHandlers();
    showPickerOver(*picker.release(), owner);
}

FolderPicker::FolderPicker(MainWindow& owner, PlatformServices& platform)
    : QWidget(&owner), owner_(owner), platform_(platform) {
    setObjectName(QStringLiteral("dlgCreateFrom"));
    makePickerWindow(*this, QStringLiteral("Select Folder to List.."), {6030, 3195});
    createControls();
    setTabOrder();
}

void FolderPicker::createControls() {
    label1_ = placeControl<QLabel>(*this, "Label1", twipsRect(120, 120, 4455, 255));
    label1_->setText(QStringLiteral("Select Directory:"));
    dir1_ = placeControl<FolderList>(*this, "Dir1", twipsRect(120, 480, 4455, 2565));
    drive1_ = placeControl<DriveList>(*this, "Drive1", twipsRect(4680, 2760, 1215, 315));
    dir1_->setAccessibleName(label1_->text());
    drive1_->setAccessibleName(QStringLiteral("Drive"));
    okButton_ =
        placeButton(*this, "OKButton", QStringLiteral("OK"), twipsRect(4680, 120, 1215, 375));
    cancelButton_ = placeButton(*this, "CancelButton", QStringLiteral("Cancel"),
                                twipsRect(4680, 600, 1215, 375));
    keepFontSize({dir1_, drive1_});
    fitCaptionFont(*this, {{label1_, {label1_->text()}},
                           {okButton_, {okButton_->text()}},
                           {cancelButton_, {cancelButton_->text()}}});
}

void FolderPicker::setTabOrder() {
    QWidget::setTabOrder(okButton_, cancelButton_);
    QWidget::setTabOrder(cancelButton_, dir1_);
    QWidget::setTabOrder(dir1_, drive1_);
}

void FolderPicker::connectHandlers() {
    connect(drive1_, &DriveList::driveChanged, this, &FolderPicker::changeDrive);
    connect(dir1_, &FolderList::openFailed, this,
            [this](const QString& folder) { showOpenError(platform_.messages, folder); });
    connect(okButton_, &QPushButton::clicked, this, &FolderPicker::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &FolderPicker::cancel);
}

bool FolderPicker::load() {
    const QString folder = folderPath(owner_.sourceFolderBox().text());
    const QStringList drives = platform_.drives.mountPoints();
    const QString drive = driveOfPath(folder, drives);
    drive1_->setDrives(drives);
    drive1_->setDrive(drive);
    if (drive.isEmpty() || !dir1_->open(drive, folder)) {
        return false;
    }
    okButton_->setFocus();
    return true;
}

void FolderPicker::changeDrive(const QString& drive) {
    if (!dir1_->open(drive, drive)) {
        showOpenError(platform_.messages, drive);
        drive1_->setDrive(dir1_->drive());
    }
}

void FolderPicker::confirm() {
    owner_.sourceFolderBox().setText(dir1_->path());
    owner_.giveBack();
    owner_.saveFile();
    close();
}

void FolderPicker::cancel() {
    owner_.giveBack();
    close();
}

void FolderPicker::closeEvent(QCloseEvent* event) {
    owner_.giveBack();
    QWidget::closeEvent(event);
}

}  // namespace melorack
