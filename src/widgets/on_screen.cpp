// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "on_screen.h"

#include "screen_fit.h"
#include "twips.h"

#include <QEvent>
#include <QGuiApplication>
#include <QScreen>
#include <QWidget>
#include <QWindow>

namespace melorack {

namespace {

QRect availableArea(const QWidget& window, QRect frame) {
    const QScreen* screen = QGuiApplication::screenAt(frame.center());
    if (screen == nullptr) {
        screen = window.screen();
    }
    return screen->availableGeometry();
}

// The client area whose frame, with `margins`, fits inside the screen's area.
QRect fittedClient(const QWidget& window, QRect client, QMargins margins) {
    QRect frame = client.marginsAdded(margins);
    const QRect available = availableArea(window, frame);
    const QSize room = available.marginsRemoved(margins).size();
    client.setSize(client.size().boundedTo(room).expandedTo(window.minimumSize()));
    frame = fitInside(client.marginsAdded(margins), available);
    return frame.marginsRemoved(margins);
}

// Places the window once more when it is first shown: only then has the
// window manager drawn the real frame, and Qt knows its size. The window
// goes where the real frame puts it, from the place it was meant to have.
class FrameCheck final : public QObject {
public:
    FrameCheck(QWidget& window, QWindow& handle, QRect client)
        : QObject(&window), window_(window), client_(client) {
        handle.installEventFilter(this);
    }

protected:
    bool eventFilter(QObject* watched, QEvent* event) override {
        auto* handle = static_cast<QWindow*>(watched);
        if (event->type() == QEvent::Expose && handle->isExposed()) {
            handle->removeEventFilter(this);
            keepFrameOnScreen(handle->frameMargins());
            deleteLater();
        }
        return false;
    }

private:
    void keepFrameOnScreen(QMargins margins) {
        const QRect fitted = fittedClient(window_, client_, margins);
        if (fitted != window_.geometry()) {
            window_.setGeometry(fitted);
        }
    }

    QWidget& window_;
    const QRect client_;
};

}  // namespace

QMargins expectedFrameMargins() {
    const int side = pixels(layoutFrameTwips.width()) / 2;
    const int caption = pixels(layoutFrameTwips.height()) - 2 * side;
    return {side, side + caption, side, side};
}

void placeOnScreen(QWidget& window, QRect client) {
    window.setGeometry(fittedClient(window, client, expectedFrameMargins()));
    window.winId();  // the native window, whose first showing is watched
    new FrameCheck(window, *window.windowHandle(), client);
}

}  // namespace melorack
