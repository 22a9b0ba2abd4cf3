// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_file.h"

#include "file_nodes.h"
#include "file_replacement.h"

#include <algorithm>

#include <unistd.h>

namespace melorack {

namespace {
// Reads a file as lines and writes lines as a file, each side through a byte buffer of its own. In
// the reader, nextLine() looks for a break in the buffer, has fill() add a block while none is
// certain, and moves position_ past the line it hands out. In the writer, the write methods append
// to the buffer, flush() passes it on once it holds a block, and commit() flushes the rest and
// finishes the file. The writer keeps its first failure, after which flush() writes nothing. Both
// need open() first.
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
            // Four bytes for two units stay within the six reserved for them. U+1F600, stored as
            // D83D DE00, becomes F0 9F 98 80.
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

LineReader::LineReader(const QString& path, LineEnds lineEnds) : path_(path), lineEnds_(lineEnds) {}

bool LineReader::open() {
    const OpenedFile opened = openRegularFileForReading(path_);
    if (opened.fd < 0) {
        openError_ = opened.error;
        fileMissing_ = opened.missing;
        return false;
    }
    return file_.open(opened.fd, QIODevice::ReadOnly, QFileDevice::AutoCloseHandle);
}

QString LineReader::errorString() const {
    return openError_.isEmpty() ? file_.errorString() : openError_;
}

bool LineReader::fill() {
    const QByteArray block = file_.read(blockSize);
    if (block.isEmpty()) {
        // An empty read means either the end or an error, and only the file's error state tells
        // which.
        failed_ = failed_ || file_.error() != QFileDevice::NoError;
        return false;
    }
    // Dropping the consumed bytes moves the unread ones to offset 0, so views from nextLine() no
    // longer hold and offsets kept across a fill() must be relative to position_.
    buffer_.remove(0, position_);
    position_ = 0;
    buffer_.append(block);
    return true;
}

bool LineReader::atEnd() const {
    // A failed read counts as the end, so that a loop on atEnd() stops, but only once the bytes
    // already buffered are used up.
    return position_ >= buffer_.size() && (failed_ || file_.atEnd());
}

QByteArray LineReader::readRawLine() {
    return nextLine().toByteArray();
}

QString LineReader::readLine() {
    return QString::fromUtf8(nextLine());
}

qsizetype LineReader::findLineBreak(qsizetype from) const {
    if (lineEnds_ == LineEnds::CrLfOrLf) {
        return buffer_.indexOf('\n', from);
    }
    const char* begin = buffer_.constData();
    const char* end = begin + buffer_.size();
    const char* found =
        std::find_if(begin + from, end, [](char byte) { return byte == '\n' || byte == '\r'; });
    return found == end ? -1 : found - begin;
}

bool LineReader::mayContinue(qsizetype lineBreak) const {
    return buffer_.at(lineBreak) == '\r' && lineBreak + 1 == buffer_.size();
}

QByteArrayView LineReader::nextLine() {
    qsizetype lineBreak = findLineBreak(position_);
    while (lineBreak < 0 || mayContinue(lineBreak)) {
        // Relative to position_, as fill() shifts the buffer. After "ab\r" the search resumes at
        // 2, on the CR itself, so that it is found again with the byte after it now in view.
        const qsizetype searchedUpTo = (lineBreak < 0 ? buffer_.size() : lineBreak) - position_;
        // A fill() that fails changes neither buffer nor position, so a CR found as the last byte
        // still ends its line.
        if (!fill()) {
            break;
        }
        lineBreak = findLineBreak(position_ + searchedUpTo);
    }
    if (lineBreak < 0) {
        // The last line may have no break; at the end of the file this is an empty view.
        const QByteArrayView rest(buffer_.constData() + position_, buffer_.size() - position_);
        position_ = buffer_.size();
        return rest;
    }
    qsizetype length = lineBreak - position_;
    qsizetype next = lineBreak + 1;
    if (buffer_.at(lineBreak) == '\r') {
        next += next < buffer_.size() && buffer_.at(next) == '\n' ? 1 : 0;
    } else if (length > 0 && buffer_.at(lineBreak - 1) == '\r') {
        // The CR belongs to the break: "a\r\n" has its break at 2, and the length goes from 2 to
        // 1. The check on length keeps the look back inside this line.
        --length;
    }
    const QByteArrayView line(buffer_.constData() + position_, length);
    position_ = next;
    return line;
}

LineWriter::LineWriter(const QString& path, Mode mode) : path_(path), mode_(mode) {
    // A flush comes only after the line that fills the block, so the spare room takes the overhang
    // of a line of usual length without a reallocation.
    buffer_.reserve(blockSize + 4096);
}

// A replacement that was not committed is discarded with its file.
LineWriter::~LineWriter() = default;

bool LineWriter::open() {
    return mode_ == Mode::Replace ? openReplacement() : openNew();
}

bool LineWriter::openReplacement() {
    auto replacement = std::make_unique<FileReplacement>(path_);
    if (const QString error = replacement->open(); !error.isEmpty()) {
        return fail(error);
    }
    // Unbuffered, so that every write reaches the system and its failure is
    // seen at once; the lines are gathered into large blocks here.
    auto file = std::make_unique<QFile>();
    if (!file->open(replacement->fd(), QIODevice::WriteOnly | QIODevice::Unbuffered,
                    QFileDevice::DontCloseHandle)) {
        return fail(file->errorString());
    }
    // Set only when both have opened: after a failure file_ stays null, which flush() checks for.
    replacement_ = std::move(replacement);
    file_ = std::move(file);
    return true;
}

bool LineWriter::openNew() {
    const OpenedFile created = createNewFile(path_);
    if (created.fd < 0) {
        return fail(created.error);
    }
    auto file = std::make_unique<QFile>();
    // QFile takes the descriptor over only when it opens; after a failure it has to be closed
    // here.
    if (!file->open(created.fd, QIODevice::WriteOnly | QIODevice::Unbuffered,
                    QFileDevice::AutoCloseHandle)) {
        ::close(created.fd);
        return fail(file->errorString());
    }
    file_ = std::move(file);
    return true;
}

bool LineWriter::fail(const QString& reason) {
    // Only the first reason is kept, since later failures tend to follow from it. The result is
    // false in either case, so callers can return it directly.
    if (!failed_) {
        failed_ = true;
        error_ = reason;
    }
    return false;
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
    // A failure here is not reported to the caller of the write; it shows in the result of
    // syncWritten() or commit().
    if (buffer_.size() >= blockSize) {
        flush();
    }
}

bool LineWriter::flush() {
    // A write may take only part of the block; the next one then gives the
    // system's reason, such as a full disk.
    if (!file_) {
        fail(QStringLiteral("The file is not open"));
    }
    // Bytes waiting now were not covered by an earlier syncWritten(), so commitReplacement() must
    // not rely on it.
    synced_ = synced_ && buffer_.isEmpty();
    for (qsizetype written = 0; !failed_ && written < buffer_.size();) {
        const qint64 count = file_->write(buffer_.constData() + written, buffer_.size() - written);
        // Zero counts as a failure too, or the loop would never end.
        if (count <= 0) {
            fail(replacement_ ? replacement_->writeFailure(file_->errorString())
                              : file_->errorString());
        } else {
            written += count;
        }
    }
    if (toDiskAsItGoes_ && !failed_ && !buffer_.isEmpty()) {
        startWritingToDisk(file_->handle());
    }
    // Emptied after a failure as well, so that further lines do not pile up in memory.
    buffer_.resize(0);  // keeps the block for the next lines
    return !failed_;
}

bool LineWriter::commit() {
    // flush() is false without a file, so neither commit method meets a null file_.
    const bool written = flush() && (mode_ == Mode::Replace ? commitReplacement() : commitNew());
    // The file goes first, because in Replace mode it uses a descriptor that the replacement owns.
    file_.reset();
    replacement_.reset();
    return written;
}

bool LineWriter::syncWritten() {
    if (!flush()) {
        return false;
    }
    const QString error = replacement_ ? replacement_->syncWritten() : syncToDisk(file_->handle());
    if (!error.isEmpty()) {
        return fail(error);
    }
    synced_ = true;
    return true;
}

bool LineWriter::commitReplacement() {
    file_->close();
    // What syncWritten() brought to the disk is not synced a second time.
    const QString error = replacement_->commit(synced_);
    return error.isEmpty() || fail(error);
}

bool LineWriter::commitNew() {
    // close() returns nothing; a failure in it shows only in error().
    file_->close();
    return file_->error() == QFileDevice::NoError || fail(file_->errorString());
}

}  // namespace melorack
