// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

class QWidget;

namespace melorack {

// Shows a message box with only an OK button and returns when it is answered.
// The program talks to the user only through this interface, so tests can read
// every message and answer it.
class MessageBox {
public:
    enum class Icon { None, Warning };

    MessageBox() = default;
    Q_DISABLE_COPY_MOVE(MessageBox)
    virtual ~MessageBox() = default;
    virtual void show(const QString& title, const QString& text, Icon icon) = 0;
    // The same over `window` without blocking it: the window goes on getting
    // its events, a request to close it among them, which it holds back
    // itself until the message is answered. Where a box cannot do that, it
    // is shown as by show().
    virtual void showOver(QWidget& window, const QString& title, const QString& text, Icon icon) {
        static_cast<void>(window);
        show(title, text, icon);
    }
};

// The title of every message that names no other.
inline const QString applicationTitle = QStringLiteral("melorack");

}  // namespace melorack
