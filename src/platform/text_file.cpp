#include "platform/text_file.h"

namespace melorack {

namespace {
constexpr qsizetype blockSize = 1 << 20;
const QByteArray lineEnd = QByteArrayLiteral("\r\n");
}  // namespace

LineReader::LineReader(const QString& path) : file_(path) {}

bool LineReader::open() {
    return file_.open(QIODevice::ReadOnly);
}

bool LineReader::fill() {
    buffer_.remove(0, position_);
    position_ = 0;
    const QByteArray block = file_.read(blockSize);
    if (block.isEmpty()) {
        failed_ = failed_ || file_.error() != QFileDevice::NoError;
        return false;
    }
    buffer_.append(block);
    return true;
}

bool LineReader::atEnd() const {
    return position_ >= buffer_.size() && (failed_ || file_.atEnd());
}

QByteArray LineReader::readRawLine() {
    qsizetype newline = buffer_.indexOf('\n', position_);
    while (newline < 0) {
        const qsizetype searchedUpTo = buffer_.size() - position_;
        if (!fill()) {
            break;
        }
        newline = buffer_.indexOf('\n', position_ + searchedUpTo);
    }
    const qsizetype end = newline < 0 ? buffer_.size() : newline;
    qsizetype length = end - position_;
    if (newline >= 0 && length > 0 && buffer_.at(end - 1) == '\r') {
        --length;
    }
    QByteArray line = buffer_.mid(position_, length);
    position_ = newline < 0 ? buffer_.size() : newline + 1;
    if (position_ >= buffer_.size() && !file_.atEnd()) {
        fill();
    }
    return line;
}

LineWriter::LineWriter(const QString& path, Mode mode) {
    if (mode == Mode::Replace) {
        file_ = std::make_unique<QSaveFile>(path);
    } else {
        file_ = std::make_unique<QFile>(path);
    }
    buffer_.reserve(blockSize + 4096);
}

LineWriter::~LineWriter() {
    if (auto* saveFile = dynamic_cast<QSaveFile*>(file_.get()); saveFile && saveFile->isOpen()) {
        saveFile->cancelWriting();
    }
}

bool LineWriter::open() {
    return file_->open(QIODevice::WriteOnly | QIODevice::Truncate);
}

void LineWriter::writeLine(QStringView line) {
    buffer_.append(line.toUtf8());
    buffer_.append(lineEnd);
    flushIfFull();
}

void LineWriter::writeRawLine(const QByteArray& line) {
    buffer_.append(line);
    buffer_.append(lineEnd);
    flushIfFull();
}

void LineWriter::flushIfFull() {
    if (buffer_.size() >= blockSize) {
        flush();
    }
}

bool LineWriter::flush() {
    if (!buffer_.isEmpty() && !failed_) {
        failed_ = file_->write(buffer_) != buffer_.size();
    }
    buffer_.clear();
    return !failed_;
}

bool LineWriter::commit() {
    const bool written = flush();
    if (auto* saveFile = dynamic_cast<QSaveFile*>(file_.get())) {
        if (!written) {
            saveFile->cancelWriting();
        }
        return saveFile->commit() && written;
    }
    const bool flushed = file_->flush();
    file_->close();
    return written && flushed;
}

QString LineWriter::errorString() const {
    return file_->errorString();
}

}  // namespace melorack
