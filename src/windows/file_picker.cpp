#include "windows/file_picker.h"

#include "windows/caption_font.h"
#include "windows/drive_list.h"
#include "windows/file_list.h"
#include "windows/file_name_pattern.h"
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

void FilePicker::open(MainWindow& owner, PlatformServices& platform) {
    std::unique_ptr<FilePicker> picker(new FilePicker(owner, platform));
    if (!picker->load()) {
        showOpenError(platform.messages, owner.listFileBox().text());
        picker->unload();
        return;
    }
    picker->connectHandlers();
    showPickerOver(*picker.release(), owner);
}

FilePicker::FilePicker(MainWindow& owner, PlatformServices& platform)
    : QWidget(&owner), owner_(owner), platform_(platform) {
    setObjectName(QStringLiteral("dlgSaveTo"));
    makePickerWindow(*this, QStringLiteral("Save To File..."), {6705, 3555});
    createControls();
    setTabOrder();
}

void FilePicker::createControls() {
    label1_ = placeControl<QLabel>(*this, "Label1", twipsRect(120, 120, 4455, 255));
    label1_->setText(QStringLiteral("Select Location:"));
    dir1_ = placeControl<FolderList>(*this, "Dir1", twipsRect(120, 360, 2535, 2565));
    file1_ = placeControl<FileList>(*this, "File1", twipsRect(2760, 360, 2535, 2625));
    file1_->setPattern(QStringLiteral("*.html"));
    label2_ = placeControl<QLabel>(*this, "Label2", twipsRect(120, 3165, 735, 255));
    label2_->setText(QStringLiteral("Open File:"));
    txtFileName_ = placeControl<QLineEdit>(*this, "txtFileName", twipsRect(960, 3120, 4335, 315));
    drive1_ = placeControl<DriveList>(*this, "Drive1", twipsRect(5400, 3120, 1215, 315));
    dir1_->setAccessibleName(label1_->text());
    file1_->setAccessibleName(QStringLiteral("Files"));
    txtFileName_->setAccessibleName(label2_->text());
    drive1_->setAccessibleName(QStringLiteral("Drive"));
    okButton_ =
        placeButton(*this, "OKButton", QStringLiteral("OK"), twipsRect(5400, 360, 1215, 375));
    okButton_->setEnabled(false);
    cancelButton_ = placeButton(*this, "CancelButton", QStringLiteral("Cancel"),
                                twipsRect(5400, 840, 1215, 375));
    keepFontSize({dir1_, file1_, txtFileName_, drive1_});
    fitCaptionFont(*this, {{label1_, {label1_->text()}},
                           {label2_, {label2_->text()}},
                           {okButton_, {okButton_->text()}},
                           {cancelButton_, {cancelButton_->text()}}});
}

void FilePicker::setTabOrder() {
    const QList<QWidget*> order{okButton_, cancelButton_, dir1_, txtFileName_, drive1_, file1_};
    for (qsizetype i = 1; i < order.size(); ++i) {
        QWidget::setTabOrder(order[i - 1], order[i]);
    }
}

void FilePicker::connectHandlers() {
    connect(drive1_, &DriveList::driveChanged, this, &FilePicker::changeDrive);
    connect(dir1_, &FolderList::pathChanged, this, &FilePicker::listFilesOf);
    connect(dir1_, &FolderList::openFailed, this,
            [this](const QString& folder) { showOpenError(platform_.messages, folder); });
    // A click names the file even when it is selected already.
    connect(file1_, &QListWidget::itemClicked, this, &FilePicker::takeSelectedName);
    connect(file1_, &QListWidget::itemSelectionChanged, this, &FilePicker::takeSelectedName);
    connect(txtFileName_, &QLineEdit::textChanged, this, &FilePicker::enableOkForName);
    connect(okButton_, &QPushButton::clicked, this, &FilePicker::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &FilePicker::cancel);
}

bool FilePicker::load() {
    const QString saveToPath = owner_.listFileBox().text();
    const FileLocation location = splitFilePath(saveToPath);
    const QString folder = folderPath(location.folder);
    const QStringList drives = platform_.drives.mountPoints();
    const QString drive = driveOfPath(folder, drives);
    drive1_->setDrives(drives);
    drive1_->setDrive(drive);
    if (drive.isEmpty() || !dir1_->open(drive, folder) || !file1_->setPath(dir1_->path())) {
        return false;
    }
    selectFile(location.name);
    (okButton_->isEnabled() ? okButton_ : cancelButton_)->setFocus();
    return true;
}

void FilePicker::selectFile(const QString& name) {
    for (int row = 0; row < file1_->count(); ++row) {
        if (file1_->item(row)->text() == name) {
            file1_->setCurrentRow(row);
            takeSelectedName();
            enableOkForName(txtFileName_->text());
        }
    }
}

void FilePicker::changeDrive(const QString& drive) {
    if (!dir1_->open(drive, drive)) {
        showOpenError(platform_.messages, drive);
        drive1_->setDrive(dir1_->drive());
    }
}

void FilePicker::listFilesOf(const QString& folder) {
    if (!file1_->setPath(folder)) {
        showOpenError(platform_.messages, folder);
    }
}

void FilePicker::takeSelectedName() {
    if (const QListWidgetItem* selected = file1_->currentItem();
        selected != nullptr && selected->isSelected()) {
        txtFileName_->setText(selected->text());
    }
}

void FilePicker::enableOkForName(const QString& name) {
    okButton_->setEnabled(!name.isEmpty());
}

void FilePicker::confirm() {
    const QString name = withExtension(txtFileName_->text(), patternExtension(file1_->pattern()));
    txtFileName_->setText(name);
    owner_.listFileBox().setText(joinFolderAndName(dir1_->path(), name));
    owner_.giveBack();
    close();
}

void FilePicker::cancel() {
    owner_.giveBack();
    close();
}

void FilePicker::closeEvent(QCloseEvent* event) {
    unload();
    QWidget::closeEvent(event);
}

void FilePicker::unload() {
    owner_.saveFile();
    owner_.giveBack();
}

}  // namespace melorack
