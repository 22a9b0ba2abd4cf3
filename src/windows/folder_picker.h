#pragma once

#include "platform/platform_services.h"

#include <QWidget>

class QLabel;
class QPushButton;

namespace melorack {

class DriveList;
class FolderList;
class MainWindow;

// The source folder picker: browses drives and folders and, on OK, puts the
// chosen folder into the main window's source box and saves the settings.
class FolderPicker final : public QWidget {
    Q_OBJECT

public:
    // Opens the picker at the folder in the owner's source box, with the
    // owner disabled until it closes; tells the user instead when that
    // folder cannot be opened.
    static void open(MainWindow& owner, PlatformServices& platform);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    FolderPicker(MainWindow& owner, PlatformServices& platform);
    void createControls();
    void setTabOrder();
    void connectHandlers();
    bool load();

    void changeDrive(const QString& drive);
    void confirm();
    void cancel();

    MainWindow& owner_;
    PlatformServices& platform_;
    QLabel* label1_ = nullptr;
    FolderList* dir1_ = nullptr;
    DriveList* drive1_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace melorack
