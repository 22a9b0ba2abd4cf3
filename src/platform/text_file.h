#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QFile>
#include <QSaveFile>
#include <QString>
#include <QStringView>

#include <memory>

namespace melorack {

// Reads a UTF-8 text file line by line in large blocks. Lines may end in
// CR LF or LF; the line break is not part of the line.
class LineReader {
public:
    explicit LineReader(const QString& path);

    bool open();
    bool atEnd() const;
    // The next line as raw bytes, or as text decoded from UTF-8.
    QByteArray readRawLine();
    QString readLine();
    bool failed() const { return failed_; }
    QString errorString() const { return file_.errorString(); }

private:
    bool fill();
    // The next line, valid until the next read.
    QByteArrayView nextLine();

    QFile file_;
    QByteArray buffer_;
    qsizetype position_ = 0;
    bool failed_ = false;
};

// Writes a UTF-8 text file line by line, each line ending in CR LF, in large
// blocks. A Replace writer leaves any previous file untouched until commit()
// succeeds; a writer destroyed without commit() leaves nothing half-written
// behind in that mode.
class LineWriter {
public:
    enum class Mode { Replace, Truncate };

    LineWriter(const QString& path, Mode mode);
    ~LineWriter();
    LineWriter(const LineWriter&) = delete;
    LineWriter& operator=(const LineWriter&) = delete;

    bool open();
    void writeLine(QStringView line);
    void writeRawLine(QByteArrayView line);
    // Bytes as they stand, line breaks included.
    void writeBytes(QByteArrayView bytes);
    // Writes what is buffered and closes the file; false when any write failed.
    bool commit();
    QString errorString() const;

private:
    void flushIfFull();
    bool flush();

    std::unique_ptr<QFileDevice> file_;
    QByteArray buffer_;
    bool failed_ = false;
};

}  // namespace melorack
