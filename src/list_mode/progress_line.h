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
// text returns to the line's start and clears what the last one left.
class ProgressLine {
public:
    // Writes to the file descriptor `fd`, a terminal.
    explicit ProgressLine(int fd) : fd_(fd) {}
    ~ProgressLine() { erase(); }
    ProgressLine(const ProgressLine&) = delete;
    ProgressLine& operator=(const ProgressLine&) = delete;

    // Shows `text`, unless it is the one shown already.
    void show(const QString& text);
    // Clears the line and leaves the cursor at its start, for the text
    // that follows; nothing when nothing is shown.
    void erase();

    // The bytes that show `text` over the line, and those that clear it.
    static QByteArray showBytes(const QString& text);
    static QByteArray eraseBytes();

private:
    void writeAll(const QByteArray& bytes) const;

    int fd_;
    QString shown_;
    bool visible_ = false;
};

}  // namespace melorack
