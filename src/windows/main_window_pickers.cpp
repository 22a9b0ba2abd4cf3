// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The main window's buttons that open the pickers, and what it does with
// their answers.
#include "main_window.h"

#include "dialog_guard.h"
#include "file_picker.h"
#include "folder_picker.h"

#include <QLineEdit>
#include <QPushButton>

namespace melorack {

// OK puts the folder into its box and saves the settings; any closing gives
// the window back.
void MainWindow::chooseSourceFolder() {
    auto picker = std::make_unique<FolderPicker>(*this, platform_, txtFrom_->text());
    connect(picker.get(), &FolderPicker::folderChosen, this, [this](const QString& folder) {
        txtFrom_->setText(folder);
        giveBack();
        writeSettingsAndWarn();
    });
    connect(picker.get(), &PickerWindow::closed, this, &MainWindow::giveBack);
    openPicker(std::move(picker), *cmdFrom_);
}

// OK puts the file into its box; any closing saves the settings and gives
// the window back.
void MainWindow::chooseListFile() {
    auto picker = std::make_unique<FilePicker>(*this, platform_, txtTo_->text());
    connect(picker.get(), &FilePicker::fileChosen, this, [this](const QString& file) {
        txtTo_->setText(file);
        giveBack();
    });
    connect(picker.get(), &PickerWindow::closed, this, [this] {
        writeSettingsAndWarn();
        giveBack();
    });
    openPicker(std::move(picker), *cmdTo_);
}

// The window is disabled only once the picker has opened, which its lists
// tell once they show its folder; a picker that cannot open has told the
// user and is gone. Until then a second picker does not open. Disabling the
// window took the focus from `opener`; it gets it back whichever way the
// picker closes, as it would have kept it had the window stayed enabled.
void MainWindow::openPicker(std::unique_ptr<PickerWindow> picker, QPushButton& opener) {
    if (openingPicker_) {
        return;
    }
    connect(picker.get(), &PickerWindow::cancelled, this, &MainWindow::giveBack);
    connect(picker.get(), &PickerWindow::closed, &opener, [&opener] { opener.setFocus(); });
    PickerWindow* opening = picker.release();  // deleted once closed, or unopened
    openingPicker_ = opening;
    connect(opening, &PickerWindow::opened, this, [this, opening] {
        openingPicker_ = nullptr;
        setEnabled(false);
        opening->showInFront();
        dialogGuard_->waitFor(*opening);
    });
    opening->open();
}

// A picker whose lists are still being filled goes with the window, never
// shown.
void MainWindow::dropOpeningPicker() {
    if (openingPicker_) {
        disconnect(openingPicker_, nullptr, this, nullptr);
        openingPicker_->deleteLater();
        openingPicker_ = nullptr;
    }
}

}  // namespace melorack
