// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "message_box.h"

#include <functional>
#include <vector>

class QMessageBox;
class QWidget;

namespace melorack {

// The real message box of the desktop, modal over the active window.
class DesktopMessageBox final : public MessageBox {
public:
    void show(const QString& title, const QString& text, Icon icon) override;
    // A box that stays above `window` (a transient of it) without blocking it.
    void showOver(QWidget& window, const QString& title, const QString& text, Icon icon) override;

    // For a program that is to end without waiting for any answer: the
    // boxes that are open close at once, as if answered, and each later
    // message goes to standard error in place of a box.
    void stopAsking();
    // True while a box waits for its answer.
    bool isAsking() const { return !open_.empty(); }

private:
    // Waits for the answer to `box`, unless asking has stopped meanwhile.
    void ask(QMessageBox& box, const std::function<void()>& wait);
    // True when the message was written to standard error instead of shown.
    bool toldInstead(const QString& text) const;

    std::vector<QMessageBox*> open_;
    bool stopped_ = false;
};

}  // namespace melorack
