// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_save_file_dialog.h"

#include <QFileDialog>
#include <QPointer>

namespace melorack {

QString DesktopSaveFileDialog::askForFile(QWidget& window, const QString& caption,
                                          const QString& suggested, const QString& filter) {
    QPointer<QFileDialog> dialog = new QFileDialog(&window, caption);
    dialog->setObjectName(QStringLiteral("dlgSaveFile"));
    dialog->setAcceptMode(QFileDialog::AcceptSave);
    dialog->setFileMode(QFileDialog::AnyFile);
    dialog->setNameFilter(filter);
    dialog->selectFile(suggested);
    const bool chosen = dialog->exec() == QDialog::Accepted;
    // The window may have gone while the dialog was up, taking the dialog along.
    if (dialog.isNull()) {
        return {};
    }
    const QStringList files = dialog->selectedFiles();
    delete dialog;
    return chosen && !files.isEmpty() ? files.constFirst() : QString();
}

}  // namespace melorack
