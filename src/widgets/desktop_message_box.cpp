// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "desktop_message_box.h"

#include "on_screen.h"
#include "path_bytes.h"
#include "printed_text.h"
#include "screen_fit.h"
#include "shortened_text.h"

#include <QApplication>
#include <QEventLoop>
#include <QLayout>
#include <QMessageBox>
#include <QScopeGuard>
#include <QScreen>
#include <QShowEvent>

#include <algorithm>
#include <cstdio>

namespace melorack {

namespace {

QMessageBox::Icon qtIcon(MessageBox::Icon icon) {
    switch (icon) {
        case MessageBox::Icon::Warning:
            return QMessageBox::Warning;
        case MessageBox::Icon::None:
            break;
    }
    return QMessageBox::NoIcon;
}

// A message box that shows its text as it stands, never as markup, and
// never grows past the screen's available area. A text too tall for Qt's
// box first takes the screen's whole width; one still too tall, a path of
// many thousand characters say, loses the middle of its longest lines to an
// ellipsis, as much as it must and no more.
class FittedMessageBox final : public QMessageBox {
public:
    FittedMessageBox(Icon icon, const QString& title, const QString& text, QWidget* owner)
        : QMessageBox(icon, title, QString(), QMessageBox::Ok, owner), text_(text) {
        setTextFormat(Qt::PlainText);
        // No line longer than the whole screen could show is ever laid out.
        setText(shortenedLines(text_, capacity()));
    }

protected:
    // Qt sizes the box to its text as it is shown, before it reaches the
    // screen; the text is fitted, if need be, before it does.
    void showEvent(QShowEvent* event) override {
        QMessageBox::showEvent(event);
        if (!fits()) {
            fitText();
            centreOnScreen();
            sizedHere_ = true;
        }
    }

    // Qt sizes the box anew at each request of its layout, to its own
    // liking; a box sized here keeps the size it was given.
    bool event(QEvent* event) override {
        if (sizedHere_ && event->type() == QEvent::LayoutRequest) {
            return QDialog::event(event);
        }
        return QMessageBox::event(event);
    }

private:
    static constexpr qsizetype shortestLineKept = 40;

    QSize room() const {
        return screen()->availableGeometry().marginsRemoved(expectedFrameMargins()).size();
    }

    // More characters than the screen's area holds in the box's font.
    qsizetype capacity() const {
        const QFontMetrics metrics(font());
        const QSize area = room();
        const qsizetype lines = area.height() / std::max(1, metrics.lineSpacing());
        const qsizetype perLine = area.width() / std::max(1, metrics.averageCharWidth());
        return std::max<qsizetype>(shortestLineKept, lines * perLine);
    }

    void fitText() {
        showText(shortenedLines(text_, capacity()));
        qsizetype shortest = shortestLineKept;
        qsizetype longest = std::min(longestLineLength(text_), capacity()) - 1;
        if (fits() || longest <= shortest) {
            return;
        }
        // Each try lays the text out anew: the search stops a few characters
        // short of the longest lines that would fit.
        while (longest - shortest > std::max<qsizetype>(8, longest / 64)) {
            const qsizetype kept = longest - (longest - shortest) / 2;
            showText(shortenedLines(text_, kept));
            if (fits()) {
                shortest = kept;
            } else {
                longest = kept - 1;
            }
        }
        showText(shortenedLines(text_, shortest));
    }

    bool fits() const { return height() <= room().height() && width() <= room().width(); }

    // Qt sizes the box anew for each text, no wider than it likes to be;
    // a box that is then too tall or too wide takes the screen's width.
    void showText(const QString& text) {
        setText(text);
        if (!fits()) {
            const int screenWide = room().width();
            setFixedSize(screenWide, layout()->totalHeightForWidth(screenWide));
        }
    }

    void centreOnScreen() {
        const QRect available = screen()->availableGeometry();
        const QWidget* owner = parentWidget();
        const QPoint centre =
            owner != nullptr ? owner->frameGeometry().center() : available.center();
        QRect frame(QPoint(), size().grownBy(expectedFrameMargins()));
        frame.moveCenter(centre);
        move(fitInside(frame, available).topLeft());
    }

    const QString text_;
    bool sizedHere_ = false;
};

}  // namespace

void DesktopMessageBox::show(const QString& title, const QString& text, Icon icon) {
    if (toldInstead(text)) {
        return;
    }
    // A box owned by a disabled window would be disabled too, and could never
    // be answered; such a box stands on its own instead.
    QWidget* owner = QApplication::activeWindow();
    if (owner != nullptr && !owner->isEnabled()) {
        owner = nullptr;
    }
    FittedMessageBox box(qtIcon(icon), title, text, owner);
    ask(box, [&box] { box.exec(); });
}

// A modal box would keep the window from hearing that it is to close: the
// toolkit drops a close request for a window that a modal box blocks.
void DesktopMessageBox::showOver(QWidget& window, const QString& title, const QString& text,
                                 Icon icon) {
    if (toldInstead(text)) {
        return;
    }
    FittedMessageBox box(qtIcon(icon), title, text, &window);
    box.setWindowModality(Qt::NonModal);
    ask(box, [&box] {
        QEventLoop answered;
        QObject::connect(&box, &QMessageBox::finished, &answered, &QEventLoop::quit);
        box.show();
        answered.exec();
    });
}

void DesktopMessageBox::ask(QMessageBox& box, const std::function<void()>& wait) {
    open_.push_back(&box);
    const auto answered = qScopeGuard([&] { std::erase(open_, &box); });
    wait();
}

void DesktopMessageBox::stopAsking() {
    stopped_ = true;
    // Each box's own wait ends as it closes, the innermost first.
    const std::vector<QMessageBox*> open = open_;
    for (auto box = open.rbegin(); box != open.rend(); ++box) {
        (*box)->done(QMessageBox::Ok);
    }
}

bool DesktopMessageBox::toldInstead(const QString& text) const {
    if (!stopped_) {
        return false;
    }
    std::fputs(encodePathBytes(printedText(text + QLatin1Char('\n'))).constData(), stderr);
    std::fflush(stderr);
    return true;
}

}  // namespace melorack
