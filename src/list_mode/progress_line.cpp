// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "progress_line.h"

#include "path_bytes.h"
#include "whole_write.h"

#include <QLocale>

#include <cerrno>

#include <sys/ioctl.h>
#include <unistd.h>

namespace melorack {

namespace {
// Back to the line's start, and clear to its end (ECMA-48 "erase in line").
constexpr char clearLine[] = "\r\x1b[K";
}  // namespace

QString progressText(const ListProgress& progress) {
    if (progress.waitingForLock) {
        return QStringLiteral("melorack: waiting for another Melorack's list");
    }
    const QLocale locale;
    return QStringLiteral("melorack: %1 folders read, %2 songs found")
        .arg(locale.toString(progress.folders), locale.toString(progress.songs));
}

// The last column is left free: some terminals wrap as soon as it is
// written.
QByteArray ProgressLine::showBytes(const QString& text, int columns) {
    const qsizetype fits = columns > 1 ? columns - 1 : text.size();
    return QByteArray(clearLine) + encodePathBytes(QStringView(text).left(fits));
}

QByteArray ProgressLine::eraseBytes() {
    return QByteArray(clearLine);
}

void ProgressLine::show(const QString& text) {
    const int width = columns();
    if (visible_ && text == shown_ && width == shownColumns_) {
        return;
    }
    writeAll(showBytes(text, width));
    shown_ = text;
    shownColumns_ = width;
    visible_ = true;
}

void ProgressLine::erase() {
    if (!visible_) {
        return;
    }
    writeAll(eraseBytes());
    visible_ = false;
}

int ProgressLine::columns() const {
    winsize size{};
    return ioctl(fd_, TIOCGWINSZ, &size) == 0 ? size.ws_col : 0;
}

// A terminal that takes no more is left as it is: the line only informs.
void ProgressLine::writeAll(const QByteArray& bytes) const {
    writeWhole(fd_, bytes);
}

}  // namespace melorack
