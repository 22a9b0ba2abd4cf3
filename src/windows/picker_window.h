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
    // Shows the start path in the picker's controls. When they cannot show
    // it, tells the user, reports closed() and returns false: the picker is
    // then not to be shown.
    bool open();
    // Shows the opened picker in front, usable on its own over its owner,
    // which has just been disabled.
    void showInFront();

signals:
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

    FolderList& folderList() const { return *dir1_; }
    DriveList& driveList() const { return *drive1_; }
    QPushButton& okButton() const { return *okButton_; }
    QPushButton& cancelButton() const { return *cancelButton_; }
    const QString& start() const { return start_; }

    // Shows the folder `folderText` on its drive; false when it lies on no
    // drive or cannot be read.
    bool openFolder(const QString& folderText);
    // Tells the user that the picker cannot open `path`.
    void showOpenError(const QString& path);

    // Shows the start path in the picker's own controls; false when it cannot.
    virtual bool load() = 0;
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
    FolderList* dir1_ = nullptr;
    DriveList* drive1_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
    QWidget* firstFocus_ = nullptr;
};

}  // namespace melorack
