// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QFileDevice>
#include <QString>
#include <QStringView>

#include <memory>

namespace melorack {

class FileReplacement;

// Reads a UTF-8 text file line by line in large blocks. Lines end in CR LF or
// LF, and with LineEnds::AlsoLoneCr at a CR on its own as well; the line break
// is not part of the line. Only a regular file (or a link to one) is opened.
class LineReader {
public:
    enum class LineEnds { CrLfOrLf, AlsoLoneCr };

    explicit LineReader(const QString& path, LineEnds lineEnds = LineEnds::CrLfOrLf);

    bool open();
    bool atEnd() const;
    // The next line as raw bytes, or as text decoded from UTF-8.
    QByteArray readRawLine();
    QString readLine();
    bool failed() const { return failed_; }
    // Whether open() failed because nothing is at the path.
    bool fileMissing() const { return fileMissing_; }
    QString errorString() const;

private:
    bool fill();
    // Where the line that starts at position_ ends, searching from `from`;
    // -1 while the buffer holds no line break.
    qsizetype findLineBreak(qsizetype from) const;
    // A CR as the last byte read may be the first half of a CR LF.
    bool mayContinue(qsizetype lineBreak) const;
    // The next line, valid until the next read.
    QByteArrayView nextLine();

    QString path_;
    LineEnds lineEnds_;
    QFile file_;
    QString openError_;
    bool fileMissing_ = false;
    QByteArray buffer_;
    qsizetype position_ = 0;
    bool failed_ = false;
};

// Writes a UTF-8 text file line by line, each line ending in CR LF, in large
// blocks, and checks every write, the flush to the disk and the close; after a
// failure nothing more is written and errorString() gives the system's reason.
//
// Replace: the lines make a new version of the file (see FileReplacement),
// which takes the old one's place in commit() once it is complete and on the
// disk. Until then, and whenever anything fails before, the old file stays
// exactly as it was. A path that names anything but a regular file (or a link
// to one) is refused and left as it is. A file that may be written in a
// folder where no new file can be made is written over in place, but only
// once its new bytes are whole elsewhere and their space is reserved.
//
// CreateNew: creates the file exclusively, never through a link and never
// opening a node that is already there; a regular file already at the path is
// replaced.
class LineWriter {
public:
    enum class Mode { Replace, CreateNew };

    LineWriter(const QString& path, Mode mode);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    bool open();
    // From now on each block written goes on to the disk at once, without
    // waiting for it, so that syncWritten() has little left to wait for.
    void writeToDiskAsItGoes() { toDiskAsItGoes_ = true; }
    void writeLine(QStringView line);
    void writeRawLine(QByteArrayView line);
    // Bytes as they stand, line breaks included.
    void writeBytes(QByteArrayView bytes);
    // Writes what is buffered and brings it to the disk ahead of commit(),
    // which then only puts the file in place; false when anything failed.
    bool syncWritten();
    // Writes what is buffered and closes the file; false when anything failed.
    bool commit();
    QString errorString() const { return error_; }

private:
    bool openReplacement();
    bool openNew();
    bool fail(const QString& reason);
    void flushIfFull();
    bool flush();
    bool commitReplacement();
    bool commitNew();

    QString path_;
    Mode mode_;
    std::unique_ptr<FileReplacement> replacement_;  // in Replace mode
    std::unique_ptr<QFileDevice> file_;
    QByteArray buffer_;
    QString error_;
    bool failed_ = false;
    bool synced_ = false;  // nothing written since the last syncWritten()
    bool toDiskAsItGoes_ = false;
};

}  // namespace melorack
