// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "caption_font.h"
#include "platform_services.h"

#include <QList>
#include <QRect>
#include <QSize>
#include <QString>
#include <QWidget>

class QCloseEvent;
class QPushButton;

namespace melorack {

class DriveList;
class FolderList;

// What the two pickers share. A picker is a fixed-size dialog window of its
// owner (its parent): a caption and a close box, no minimise or maximise box,
// no task-bar button, the client area at the pickers' fixed place on the
// screen. It browses drives and folders from a start path given to it, has
// OK and Cancel, and tells what the user did by its signals; it changes
// nothing outside itself. It is deleted once closed.
class PickerWindow : public QWidget {
    Q_OBJECT

public:
    // Begins to show the start path in the picker's controls: opened()
    // follows once they show it, and the picker is then to be shown. When
    // they cannot, the picker tells the user, reports closed() and deletes
    // itself, never shown.
    void open();
    // Shows the opened picker in front, usable on its own over its owner,
    // which has just been disabled.
    void showInFront();

signals:
    // The picker's controls show the start path.
    void opened();
    // Cancel was clicked; closed() follows.
    void cancelled();
    // The picker closed, whichever way, or could not open.
    void closed();

protected:
    PickerWindow(QWidget& owner, PlatformServices& platform, QString start, const QString& caption,
                 QSize clientTwips);

    // The shared controls, placed by each picker in its own order.
    void placeFolderList(QRect geometry, const QString& accessibleName);
    void placeDriveList(QRect geometry);
    void placeOkAndCancel(QRect okGeometry, QRect cancelGeometry);
    // Once every control is placed: gives the window the largest font at
    // which the captions of its labels and buttons fit, while the browsing
    // controls and boxes keep the window's font at its present size, so that
    // they stay legible.
    void fitFonts(const QList<QWidget*>& ownBrowsingControls, QList<Caption> labelCaptions);

    FolderList& folderList() const { return *folderList_; }
    DriveList& driveList() const { return *driveList_; }
    QPushButton& okButton() const { return *okButton_; }
    QPushButton& cancelButton() const { return *cancelButton_; }
    const QString& start() const { return start_; }

    // Begins to show the folder `folderText` on its drive; false when it lies
    // on no drive. The folder list tells the rest.
    bool openFolder(const QString& folderText);
    // Tells the user that the picker cannot open `path`.
    void showOpenError(const QString& path);

    // Begins to show the start path in the picker's own controls, which then
    // call loaded() or loadFailed().
    virtual void load() = 0;
    void loaded();
    void loadFailed();
    bool loading() const { return loading_; }
    // Connects the handlers of the picker's own controls, once it has opened.
    virtual void connectOwnHandlers() {}
    // What OK does.
    virtual void confirm() = 0;

    void closeEvent(QCloseEvent* event) override;

private:
    void connectHandlers();
    void changeDrive(const QString& drive);
    void cancel();

    PlatformServices& platform_;
    const QString start_;
    FolderList* folderList_ = nullptr;
    DriveList* driveList_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QWidget* firstFocus_ = nullptr;
    bool loading_ = false;
};

}  // namespace melorack
