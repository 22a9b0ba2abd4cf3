// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_tag_reader.h"

#include "song_stream.h"

#include <QByteArray>

#include <taglib/id3v2framefactory.h>
#include <taglib/mpegfile.h>
#include <taglib/tag.h>

#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace melorack {

namespace {

constexpr char32_t replacement = 0xFFFD;

// A tag's text as one line of valid text: line breaks and NULs become
// spaces, a lone surrogate (of a broken UTF-16 text) becomes U+FFFD, and the
// spaces at the ends go. The tag library keeps its text in UTF-16 units.
QString tagText(const TagLib::String& text) {
    const std::wstring units = text.toWString();
    QString line;
    line.reserve(static_cast<qsizetype>(units.size()));
    for (size_t at = 0; at < units.size(); ++at) {
        const auto unit = static_cast<char32_t>(units[at]);
        const bool high = unit >= 0xD800 && unit <= 0xDBFF;
        const bool low = unit >= 0xDC00 && unit <= 0xDFFF;
        const bool pairs = high && at + 1 < units.size() &&
                           static_cast<char32_t>(units[at + 1]) >= 0xDC00 &&
                           static_cast<char32_t>(units[at + 1]) <= 0xDFFF;
        if (unit == 0 || unit == '\n' || unit == '\r') {
            line += QLatin1Char(' ');
        } else if (pairs) {
            line += QChar(static_cast<char16_t>(unit));
            line += QChar(static_cast<char16_t>(units[++at]));
        } else if (high || low || unit > 0xFFFF) {
            line += QChar(static_cast<char16_t>(replacement));
        } else {
            line += QChar(static_cast<char16_t>(unit));
        }
    }
    return line.trimmed();
}

class Descriptor {
public:
    explicit Descriptor(int fd) : fd_(fd) {}
    ~Descriptor() {
        if (fd_ >= 0) {
            ::close(fd_);
        }
    }
    Descriptor(const Descriptor&) = delete;
    Descriptor& operator=(const Descriptor&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
};

SongTagsRead failed(int error) {
    return {{}, qt_error_string(error)};
}

// Whether the file begins with an ID3v2 tag that says it is longer than the
// file: one cut short, or a size that is garbage. Its frames are then not to
// be trusted, and neither are the tags after it.
bool holdsCutID3v2Tag(QByteArrayView head, off_t fileSize) {
    constexpr qsizetype headerSize = 10;
    if (head.size() < headerSize || !head.startsWith("ID3")) {
        return false;
    }
    off_t tagSize = 0;
    for (qsizetype i = 6; i < headerSize; ++i) {
        tagSize =
            (tagSize << 7) | (static_cast<unsigned char>(head[i]) & 0x7f);  // seven bits a byte
    }
    constexpr unsigned char footerFlag = 0x10;
    const off_t footer = (static_cast<unsigned char>(head[5]) & footerFlag) != 0 ? headerSize : 0;
    return headerSize + tagSize + footer > fileSize;
}

SongTags tagsOf(const TagLib::Tag& tag) {
    return {tagText(tag.artist()), tagText(tag.title()), tagText(tag.album()), tag.track(),
            tag.year()};
}

}  // namespace

SongTagsRead readSongTags(QByteArrayView path, const struct stat& status,
                          const std::stop_token& stop) {
    const QByteArray name = path.toByteArray();
    return readSongTagsAt(AT_FDCWD, name.constData(), path, status, stop);
}

SongTagsRead readSongTagsAt(int folderFd, const char* fileName, QByteArrayView path,
                            const struct stat& status, const std::stop_token& stop) {
    if (!S_ISREG(status.st_mode)) {
        return {{}, QStringLiteral("Not a regular file")};
    }
    const QByteArray name = path.toByteArray();
    // Opened without waiting, in case something else has taken the name since.
    const Descriptor file(
        ::openat(folderFd, fileName, O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
    if (file.fd() < 0) {
        return failed(errno);
    }
    struct stat opened {};
    if (fstat(file.fd(), &opened) != 0) {
        return failed(errno);
    }
    if (!S_ISREG(opened.st_mode)) {
        return {{}, QStringLiteral("Not a regular file")};
    }
    SongStream stream(file.fd(), name, static_cast<long>(opened.st_size), stop);
    if (stream.readError() != 0) {
        return failed(stream.readError());
    }
    if (holdsCutID3v2Tag(stream.head(), opened.st_size)) {
        return {};
    }
    const TagLib::MPEG::File song(&stream, TagLib::ID3v2::FrameFactory::instance(), false);
    if (stream.readError() != 0) {
        return failed(stream.readError());
    }
    if (!song.isValid() || song.tag() == nullptr) {
        return {};
    }
    return {tagsOf(*song.tag()), {}};
}

}  // namespace melorack
