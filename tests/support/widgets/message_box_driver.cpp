// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "message_box_driver.h"

#include <QAbstractButton>
#include <QApplication>
#include <QMessageBox>
#include <QTest>
#include <QWidget>

#include <stdexcept>

namespace melorack::driver {

// Searches the application's top-level widgets for a visible QMessageBox and returns the first one
// found; answering builds on that search, so with several boxes open it clicks OK on whichever
// comes first, and throws when none is visible.
QMessageBox* shownMessageBox() {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (auto* box = qobject_cast<QMessageBox*>(window); box != nullptr && box->isVisible()) {
            return box;
        }
    }
    return nullptr;
}

void answerShownMessageBox() {
    QMessageBox* box = shownMessageBox();
    if (box == nullptr) {
        throw std::runtime_error("no message box is shown");
    }
    QTest::mouseClick(box->button(QMessageBox::Ok), Qt::LeftButton);
}

}  // namespace melorack::driver
