// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picker_window.h"

#include "accessible_roles.h"
#include "control_names.h"
#include "drive_list.h"
#include "folder_list.h"
#include "on_screen.h"
#include "picker_paths.h"
#include "placed_controls.h"
#include "push_button.h"
#include "twips.h"

#include <QCloseEvent>
#include <QPushButton>

namespace melorack {

namespace {
// Builds the dialog window the pickers share, fills its drive and folder lists from a start path,
// and reports the outcome by signals. open() sets loading_ and calls the derived class's load(),
// which answers with loaded() or loadFailed(); the first answer clears loading_, so a later one
// does nothing. The handlers are connected in loaded(), so changes made to the lists while they
// are being filled do not reach them. The derived class has to place the lists and buttons before
// fitFonts(), openFolder() or loaded() uses their pointers.
constexpr int clientLeftTwips = 2760;
constexpr int clientTopTwips = 3750;
}  // namespace

PickerWindow::PickerWindow(QWidget& owner, PlatformServices& platform, QString start,
                           const QString& caption, QSize clientTwips)
    : QWidget(&owner), platform_(platform), start_(std::move(start)) {
    // A dialog window of its parent gets no task-bar button of its own.
    setWindowFlags(Qt::Dialog | Qt::CustomizeWindowHint | Qt::WindowTitleHint |
                   Qt::WindowCloseButtonHint);
    setAttribute(Qt::WA_DeleteOnClose);
    setWindowTitle(caption);
    announceWindowAs(*this, QAccessible::Dialog);
    const QRect client =
        twipsRect(clientLeftTwips, clientTopTwips, clientTwips.width(), clientTwips.height());
    setFixedSize(client.size());
    placeOnScreen(*this, client);
}

void PickerWindow::placeFolderList(QRect geometry, const QString& accessibleName) {
    folderList_ = placeControl<FolderList>(*this, names::dir1, geometry);
    folderList_->setAccessibleName(accessibleName);
}

void PickerWindow::placeDriveList(QRect geometry) {
    driveList_ = placeControl<DriveList>(*this, names::drive1, geometry);
    driveList_->setAccessibleName(QStringLiteral("Drive"));
    keepAccessibleName(*driveList_);
}

void PickerWindow::placeOkAndCancel(QRect okGeometry, QRect cancelGeometry) {
    okButton_ = placeButton(*this, names::okButton, QStringLiteral("OK"), okGeometry);
    cancelButton_ =
        placeButton(*this, names::cancelButton, QStringLiteral("Cancel"), cancelGeometry);
}

void PickerWindow::fitFonts(const QList<QWidget*>& ownBrowsingControls,
                            QList<Caption> labelCaptions) {
    QList<QWidget*> browsing{folderList_, driveList_};
    browsing.append(ownBrowsingControls);
    for (QWidget* control : browsing) {
        // These fonts are pinned before fitCaptionFont() runs, or the browsing controls would take
        // on the window font it changes.
        QFont own = control->font();
        own.setPointSizeF(own.pointSizeF());  // set explicitly, so no longer inherited
        control->setFont(own);
    }
    labelCaptions.append({okButton_, {okButton_->text()}});
    labelCaptions.append({cancelButton_, {cancelButton_->text()}});
    fitCaptionFont(*this, labelCaptions);
}

void PickerWindow::open() {
    // Set before load(), because a picker may answer before load() returns, and an answer that
    // finds loading_ false is ignored.
    loading_ = true;
    load();
}

void PickerWindow::loaded() {
    if (!loading_) {
        return;
    }
    loading_ = false;
    // Remembered before opened() goes out: its receiver may disable the owner, which takes the
    // focus from this window's controls. showInFront() gives it back.
    firstFocus_ = focusWidget();
    connectHandlers();
    emit opened();
}

void PickerWindow::loadFailed() {
    if (!loading_) {
        return;
    }
    loading_ = false;
    showOpenError(start_);
    // The window was never shown and is not closed through close(), so neither closeEvent() nor
    // WA_DeleteOnClose does this work: the signal and the deletion are done by hand.
    emit closed();
    deleteLater();
}

void PickerWindow::showInFront() {
    // A window follows its disabled parent unless enabled again on its own;
    // being disabled took the focus away from its controls.
    setEnabled(true);
    if (firstFocus_ != nullptr) {
        firstFocus_->setFocus();
    }
    show();
    raise();
    activateWindow();
}

bool PickerWindow::openFolder(const QString& folderText) {
    const QString folder = folderPath(folderText);
    const QStringList drives = platform_.drives.mountPoints();
    const QString drive = driveOfPath(folder, drives);
    // The drive list is updated even when the folder lies on no drive and `drive` is empty; the
    // folder list then stays as it was.
    driveList_->setDrives(drives);
    driveList_->setDrive(drive);
    if (drive.isEmpty()) {
        return false;
    }
    folderList_->open(drive, folder);
    return true;
}

void PickerWindow::showOpenError(const QString& path) {
    platform_.messages.show(QStringLiteral("ERROR"), QStringLiteral("Error opening ") + path,
                            MessageBox::Icon::None);
}

void PickerWindow::connectHandlers() {
    connect(driveList_, &DriveList::driveChanged, this, &PickerWindow::changeDrive);
    connect(folderList_, &FolderList::openFailed, this, [this](const QString& path) {
        showOpenError(path);
        // A drive that could not be shown gives way to the one shown.
        driveList_->setDrive(folderList_->drive());
    });
    connect(okButton_, &QPushButton::clicked, this, &PickerWindow::confirm);
    connect(cancelButton_, &QPushButton::clicked, this, &PickerWindow::cancel);
    connectOwnHandlers();
}

void PickerWindow::changeDrive(const QString& drive) {
    // The drive doubles as the folder to show, so a change of drive starts at its top.
    folderList_->open(drive, drive);
}

void PickerWindow::cancel() {
    // Goes out before close(), whose close event emits closed(), so listeners hear the two in that
    // order.
    emit cancelled();
    close();
}

void PickerWindow::closeEvent(QCloseEvent* event) {
    emit closed();
    QWidget::closeEvent(event);
}

}  // namespace melorack
