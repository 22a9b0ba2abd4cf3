#pragma once

#include "platform/platform_services.h"

#include <QWidget>

class QLabel;
class QLineEdit;
class QPushButton;

namespace melorack {

class DriveList;
class FileList;
class FolderList;
class MainWindow;

// The destination file picker: browses drives and folders, lists the HTML
// files of the folder and takes a typed or clicked name; on OK puts the
// chosen path into the main window's list file box. Every closing saves the
// settings.
class FilePicker final : public QWidget {
    Q_OBJECT

public:
    // Opens the picker at the file in the owner's list file box, with the
    // owner disabled until it closes; tells the user instead when that
    // file's folder cannot be opened.
    static void open(MainWindow& owner, PlatformServices& platform);

protected:
    void closeEvent(QCloseEvent* event) override;

private:
    FilePicker(MainWindow& owner, PlatformServices& platform);
    void createControls();
    void setTabOrder();
    void connectHandlers();
    bool load();
    void selectFile(const QString& name);

    void changeDrive(const QString& drive);
    void listFilesOf(const QString& folder);
    void takeSelectedName();
    void enableOkForName(const QString& name);
    void confirm();
    void cancel();
    void unload();

    MainWindow& owner_;
    PlatformServices& platform_;
    QLabel* label1_ = nullptr;
    FolderList* dir1_ = nullptr;
    FileList* file1_ = nullptr;
    QLabel* label2_ = nullptr;
    QLineEdit* txtFileName_ = nullptr;
    DriveList* drive1_ = nullptr;
    QPushButton* okButton_ = nullptr;
    QPushButton* cancelButton_ = nullptr;
};

}  // namespace melorack
