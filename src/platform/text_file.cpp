#include "platform/text_file.h"

namespace melorack {

namespace {
constexpr qsizetype blockSize = 1 << 20;
const QByteArray lineEnd = QByteArrayLiteral("\r\n");

// Appends `text` as UTF-8 straight into `out`, as QString::toUtf8() encodes it
// (a lone surrogate becomes "?"), without a copy of the line in between.
void appendUtf8(QByteArray& out, QStringView text) {
    qsizetype size = out.size();
    out.resize(size + text.size() * 3);  // at most three bytes per UTF-16 unit
    auto* bytes = reinterpret_cast<unsigned char*>(out.data());
    const char16_t* units = text.utf16();
    for (qsizetype i = 0; i < text.size(); ++i) {
        const char32_t unit = units[i];
        if (unit < 0x80) {
            bytes[size++] = static_cast<unsigned char>(unit);
        } else if (unit < 0x800) {
            bytes[size++] = static_cast<unsigned char>(0xC0 | (unit >> 6));
            bytes[size++] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
        } else if (QChar::isSurrogate(unit)) {
            const bool paired = QChar::isHighSurrogate(unit) && i + 1 < text.size() &&
                                QChar::isLowSurrogate(units[i + 1]);
            if (!paired) {
                bytes[size++] = '?';
                continue;
            }
            const char32_t point = QChar::surrogateToUcs4(units[i], units[i + 1]);
            ++i;
            bytes[size++] = static_cast<unsigned char>(0xF0 | (point >> 18));
            bytes[size++] = static_cast<unsigned char>(0x80 | ((point >> 12) & 0x3F));
            bytes[size++] = static_cast<unsigned char>(0x80 | ((point >> 6) & 0x3F));
            bytes[size++] = static_cast<unsigned char>(0x80 | (point & 0x3F));
        } else {
            bytes[size++] = static_cast<unsigned char>(0xE0 | (unit >> 12));
            bytes[size++] = static_cast<unsigned char>(0x80 | ((unit >> 6) & 0x3F));
            bytes[size++] = static_cast<unsigned char>(0x80 | (unit & 0x3F));
        }
    }
    out.truncate(size);
}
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
    return nextLine().toByteArray();
}

QString LineReader::readLine() {
    return QString::fromUtf8(nextLine());
}

QByteArrayView LineReader::nextLine() {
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
    const QByteArrayView line(buffer_.constData() + position_, length);
    position_ = newline < 0 ? buffer_.size() : newline + 1;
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
    appendUtf8(buffer_, line);
    buffer_.append(lineEnd);
    flushIfFull();
}

void LineWriter::writeRawLine(QByteArrayView line) {
    buffer_.append(line);
    buffer_.append(lineEnd);
    flushIfFull();
}

void LineWriter::writeBytes(QByteArrayView bytes) {
    buffer_.append(bytes);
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
