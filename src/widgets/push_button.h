// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QPushButton>
#include <QRect>
#include <QString>

class QKeyEvent;
class QWidget;

namespace melorack {

// The program's push button: with the focus, Enter presses it as Space does.
// It never becomes a default button, so Enter elsewhere in its window leaves
// it alone.
class PushButton final : public QPushButton {
    Q_OBJECT

public:
    explicit PushButton(QWidget* parent = nullptr);

protected:
    void keyPressEvent(QKeyEvent* event) override;
};

// A push button of `window` with its name, caption and place.
QPushButton* placeButton(QWidget& window, const char* name, const QString& caption, QRect geometry);

}  // namespace melorack
