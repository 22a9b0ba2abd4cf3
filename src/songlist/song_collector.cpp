#include "songlist/song_collector.h"

#include "platform/mp3_name.h"
#include "platform/text_file.h"
#include "songlist/song_report.h"

namespace melorack {

namespace {
constexpr qsizetype prefixLength = 2;
constexpr qsizetype extensionLength = 4;

bool isAscii(QByteArrayView bytes) {
    for (const char c : bytes) {
        if (static_cast<unsigned char>(c) >= 0x80) {
            return false;
        }
    }
    return true;
}

bool needsEscaping(QByteArrayView text) {
    for (const char c : text) {
        if (c == '&' || c == '<' || c == '>') {
            return true;
        }
    }
    return false;
}
}  // namespace

SongCollector::SongCollector(const QString& folderText, LineWriter& body)
    : folderText_(folderText), body_(body) {
    const QByteArray prefix = folderText.left(prefixLength).toUtf8();
    if (prefix.size() == prefixLength && isAscii(prefix)) {
        asciiPrefix_ = prefix;
    }
}

void SongCollector::addPath(QByteArrayView path) {
    qsizetype start = 0;
    for (qsizetype end = path.indexOf('\n'); end >= 0; end = path.indexOf('\n', start)) {
        QByteArrayView line = path.sliced(start, end - start);
        if (line.endsWith('\r')) {
            line.chop(1);
        }
        addLine(line);
        start = end + 1;
    }
    addLine(path.sliced(start));
}

void SongCollector::addLine(QByteArrayView line) {
    if (!addPlainPath(line)) {
        if (std::optional<QString> song =
                songFromLine(QString::fromUtf8(line), held_, folderText_)) {
            add(std::move(*song));
        }
    }
}

// Almost every line is a whole path of the listed folder with an ASCII
// extension and a file name in valid UTF-8: its song is then cut from the
// bytes as they stand. The separator and the extension are ASCII, so they
// stand at the same places in UTF-8 as in the decoded text.
bool SongCollector::addPlainPath(QByteArrayView line) {
    if (asciiPrefix_.isEmpty() || line.size() < extensionLength || !line.startsWith(asciiPrefix_)) {
        return false;
    }
    const QByteArrayView extension = line.last(extensionLength);
    const QByteArrayView fileName = line.sliced(line.lastIndexOf('/') + 1);
    if (!isMp3Extension(extension) || !fileName.isValidUtf8()) {
        return false;
    }
    const qsizetype firstMp3 = fileName.indexOf(QByteArrayView(".mp3"));
    if (firstMp3 == fileName.size() - extensionLength) {
        addUtf8(fileName.chopped(extensionLength));  // the extension is the only ".mp3"
    } else {
        add(songOfFileName(QString::fromUtf8(fileName), QString::fromLatin1(extension)));
    }
    return true;
}

void SongCollector::addUtf8(QByteArrayView song) {
    if (needsEscaping(song)) {
        add(QString::fromUtf8(song));
        return;
    }
    body_.writeBytes(song);
    body_.writeRawLine(QByteArrayView("<br>"));
    songs_.appendUtf8(song);
}

void SongCollector::add(const QString& song) {
    body_.writeLine(songLine(song));
    songs_.append(song);
}

}  // namespace melorack
