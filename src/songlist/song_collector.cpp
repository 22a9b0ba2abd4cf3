#include "songlist/song_collector.h"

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

bool isAsciiMp3Extension(QByteArrayView tail) {
    return isAscii(tail) && tail.compare(QByteArrayView(".mp3"), Qt::CaseInsensitive) == 0;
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
// extension: only its file name needs decoding. Decoding stops at every "/",
// so the name decodes alone as it would within the whole line.
bool SongCollector::addPlainPath(QByteArrayView line) {
    if (asciiPrefix_.isEmpty() || line.size() < extensionLength || !line.startsWith(asciiPrefix_)) {
        return false;
    }
    const QByteArrayView extension = line.last(extensionLength);
    if (!isAsciiMp3Extension(extension)) {
        return false;
    }
    const QByteArrayView fileName = line.sliced(line.lastIndexOf('/') + 1);
    static const QString plainExtension = QStringLiteral(".mp3");
    add(songOfFileName(QString::fromUtf8(fileName), extension == QByteArrayView(".mp3")
                                                        ? plainExtension
                                                        : QString::fromLatin1(extension)));
    return true;
}

void SongCollector::add(QString song) {
    body_.writeLine(songLine(song));
    songs_.append(std::move(song));
}

}  // namespace melorack
