// The main window's buttons that open the pickers.
#include "windows/file_picker.h"
#include "windows/folder_picker.h"
#include "windows/main_window.h"

namespace melorack {

void MainWindow::chooseSourceFolder() {
    FolderPicker::open(*this, platform_);
}

void MainWindow::chooseListFile() {
    FilePicker::open(*this, platform_);
}

}  // namespace melorack
