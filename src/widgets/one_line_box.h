// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QClipboard>
#include <QLineEdit>

class QContextMenuEvent;
class QDropEvent;
class QKeyEvent;
class QMouseEvent;

namespace melorack {

// The program's single-line text box: what is pasted or dropped into it is
// made one line first (see asOneLine), by the keys, the context menu, the
// middle button and drag and drop alike. Text the program itself puts in
// stays as it is.
class OneLineBox final : public QLineEdit {
    Q_OBJECT

public:
    explicit OneLineBox(QWidget* parent = nullptr);

    // Pastes the clipboard's text (or the selection's) as one line.
    void pasteAsOneLine(QClipboard::Mode mode = QClipboard::Clipboard);

protected:
    void keyPressEvent(QKeyEvent* event) override;
    void mouseReleaseEvent(QMouseEvent* event) override;
    void contextMenuEvent(QContextMenuEvent* event) override;
    void dropEvent(QDropEvent* event) override;
};

}  // namespace melorack
