// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>
#include <QtGlobal>

namespace melorack {

// How far a list run has come, as its progress line tells it.
struct ListProgress {
    bool waitingForLock = false;  // another instance's run holds the lock
    qint64 folders = 0;           // folders read
    qint64 songs = 0;             // songs found
};

// The text of the progress line: "melorack: 1,204 folders read, 13,520 songs
// found", or that the run waits for another instance's.
QString progressText(const ListProgress& progress);

// One line of progress on a terminal, written over itself in place: each new
// text returns to the line's start and clears what the last one left. A text
// wider than the terminal is cut to one column less than its width, which is
// read (TIOCGWINSZ) at each text, so that it never wraps onto a second row
// that the next text would leave behind; a terminal made narrower (SIGWINCH)
// gets its cut at the next text, even an unchanged one.
class ProgressLine {
public:
    // Writes to the file descriptor `fd`, a terminal.
    explicit ProgressLine(int fd) : fd_(fd) {}
    ~ProgressLine() { erase(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Shows `text`, unless it is the one shown already at this width.
    void show(const QString& text);
    // Clears the line and leaves the cursor at its start, for the text
    // that follows; nothing when nothing is shown.
    void erase();

    // The bytes that show `text` over the line on a terminal of `columns`
    // (0: of unknown width), and those that clear it.
    static QByteArray showBytes(const QString& text, int columns);
    static QByteArray eraseBytes();

private:
    void writeAll(const QByteArray& bytes) const;
    int columns() const;

    int fd_;
    QString shown_;
    int shownColumns_ = 0;
    bool visible_ = false;
};

}  // namespace melorack
