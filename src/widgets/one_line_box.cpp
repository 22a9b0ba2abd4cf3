// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "one_line_box.h"

#include "one_line_text.h"

#include <QContextMenuEvent>
#include <QDropEvent>
#include <QGuiApplication>
#include <QKeyEvent>
#include <QMenu>
#include <QMimeData>
#include <QMouseEvent>

namespace melorack {

// Makes text that the user pastes or drops into the box one line before the line edit takes it.
// The paste keys, the middle button and the menu's Paste all end in pasteAsOneLine(), while a drop
// holding line breaks is rebuilt with changed text and handed to QLineEdit. Other input goes to
// the base class as it came.
OneLineBox::OneLineBox(QWidget* parent) : QLineEdit(parent) {}

void OneLineBox::pasteAsOneLine(QClipboard::Mode mode) {
    if (isReadOnly()) {
        return;
    }
    const QString pasted = QGuiApplication::clipboard()->text(mode);
    // Pasting empty text over a selection still deletes the selected text; with no selection there
    // is nothing to do.
    if (!pasted.isEmpty() || hasSelectedText()) {
        insert(asOneLine(pasted));
    }
}

void OneLineBox::keyPressEvent(QKeyEvent* event) {
    if (!event->matches(QKeySequence::Paste)) {
        QLineEdit::keyPressEvent(event);
        return;
    }
    // Ctrl+Shift+Insert pastes the selection where the system has one.
    const bool selection = event->key() == Qt::Key_Insert &&
                           event->modifiers() == (Qt::ControlModifier | Qt::ShiftModifier) &&
                           QGuiApplication::clipboard()->supportsSelection();
    pasteAsOneLine(selection ? QClipboard::Selection : QClipboard::Clipboard);
    event->accept();
}

void OneLineBox::mouseReleaseEvent(QMouseEvent* event) {
    if (event->button() == Qt::MiddleButton && !isReadOnly() &&
        QGuiApplication::clipboard()->supportsSelection()) {
        // insert() replaces selected text, so without this a middle click would overwrite the
        // selection.
        deselect();
        pasteAsOneLine(QClipboard::Selection);
        event->accept();
        return;
    }
    QLineEdit::mouseReleaseEvent(event);
}

// The standard menu, with its Paste pasting one line.
void OneLineBox::contextMenuEvent(QContextMenuEvent* event) {
    QMenu* menu = createStandardContextMenu();
    for (QAction* action : menu->actions()) {
        // disconnect() returns true only where triggered() was wired to paste(), which finds the
        // Paste action without relying on its translated caption or its position.
        if (disconnect(action, SIGNAL(triggered()), this, SLOT(paste()))) {
            connect(action, &QAction::triggered, this, [this] { pasteAsOneLine(); });
        }
    }
    // popup() returns at once, so the menu has to delete itself when it closes.
    menu->setAttribute(Qt::WA_DeleteOnClose);
    menu->popup(event->globalPos());
}

// The line edit's own drop, with the dropped text made one line.
void OneLineBox::dropEvent(QDropEvent* event) {
    const QMimeData* dropped = event->mimeData();
    if (dropped == nullptr || !dropped->hasText() || !holdsLineBreak(dropped->text())) {
        QLineEdit::dropEvent(event);
        return;
    }
    QMimeData oneLine;
    oneLine.setText(asOneLine(dropped->text()));
    QDropEvent changed(event->position(), event->possibleActions(), &oneLine, event->buttons(),
                       event->modifiers(), event->type());
    changed.setDropAction(event->dropAction());
    QLineEdit::dropEvent(&changed);
    // The drag's source learns the outcome from the original event, so the result is copied back
    // to it.
    event->setDropAction(changed.dropAction());
    event->setAccepted(changed.isAccepted());
}

}  // namespace melorack
