// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QObject>
#include <QPointer>
#include <QWidget>

namespace melorack {

// Keeps a window that is disabled while one of its dialogs is open from
// answering anything itself: a request to close it is refused, and
// activating or clicking it brings the dialog to the front instead. Once the
// dialog has closed, the window behaves as before.
class DialogGuard final : public QObject {
    Q_OBJECT

public:
    // Watches `owner` for as long as the owner lives.
    explicit DialogGuard(QWidget& owner);

    // `dialog` has just been shown over the disabled owner.
    void waitFor(QWidget& dialog);

protected:
    bool eventFilter(QObject* watched, QEvent* event) override;

private:
    QWidget* openDialog() const;
    static void bringForward(QWidget& dialog);

    QWidget& owner_;
    QPointer<QWidget> dialog_;
};

}  // namespace melorack
