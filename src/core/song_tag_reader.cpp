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
// spaces, what is no character (a lone surrogate of a broken UTF-16 text)
// becomes U+FFFD, and the spaces at the ends go.
QString tagText(const TagLib::String& text) {
    QString line;
    for (const wchar_t unit : text.toWString()) {
        const auto c = static_cast<char32_t>(unit);
        if (c == 0 || c == '\n' || c == '\r') {
            line += QLatin1Char(' ');
        } else if ((c >= 0xD800 && c <= 0xDFFF) || c > 0x10FFFF) {
            line += QChar(static_cast<char16_t>(replacement));
        } else {
            const char32_t code[] = {c};
            line += QString::fromUcs4(code, 1);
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

SongTags tagsOf(const TagLib::Tag& tag) {
    return {tagText(tag.artist()), tagText(tag.title()), tagText(tag.album()), tag.track(),
            tag.year()};
}

}  // namespace

SongTagsRead readSongTags(QByteArrayView path, const struct stat& status,
                          const std::stop_token& stop) {
    if (!S_ISREG(status.st_mode)) {
        return {{}, QStringLiteral("Not a regular file")};
    }
    const QByteArray name = path.toByteArray();
    // Opened without waiting, in case something else has taken the name since.
    const Descriptor file(::open(name.constData(), O_RDONLY | O_NOCTTY | O_NONBLOCK | O_CLOEXEC));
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
