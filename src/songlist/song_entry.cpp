#include "songlist/song_entry.h"

#include "platform/profile_folder.h"

namespace melorack {

namespace {
const QString mp3Extension = QStringLiteral(".mp3");
constexpr qsizetype prefixLength = 2;
constexpr qsizetype extensionLength = 4;

bool endsInMp3(QStringView extension) {
    return extension.compare(mp3Extension, Qt::CaseInsensitive) == 0;
}

// The extension test lower-cases the last four characters; outside ASCII
// only a full lower-casing tells whether they still read ".mp3".
bool isMp3Extension(QStringView extension) {
    for (const QChar c : extension) {
        if (c.unicode() >= 0x80) {
            return extension.toString().toLower() == mp3Extension;
        }
    }
    return endsInMp3(extension);
}
}  // namespace

void HeldLines::hold(const QString& line) {
    for (size_t slot = slotCount - 2; slot > 0; --slot) {
        slots_[slot] = std::move(slots_[slot - 1]);
    }
    slots_[0] = line;
}

bool startsLikeFolder(QStringView line, QStringView folderText) {
    return line.left(prefixLength) == folderText.left(prefixLength);
}

std::optional<QString> songFromLine(QString line, HeldLines& held, QStringView folderText) {
    const QString extension = line.right(extensionLength);
    if (!isMp3Extension(extension)) {
        held.hold(line);
        return std::nullopt;
    }
    for (int slot = 0; slot < HeldLines::slotCount && !startsLikeFolder(line, folderText); ++slot) {
        line = held.slot(slot) + QStringLiteral(", ") + line;
    }
    return songOfFileName(line.mid(line.lastIndexOf(pathSeparator) + 1), extension);
}

// The extension holds no separator, so rewriting it in the file name alone
// rewrites every copy the folder part would have lost anyway.
QString songOfFileName(QString song, QStringView extension) {
    if (extension != mp3Extension) {
        song.replace(extension.toString(), mp3Extension, Qt::CaseSensitive);
    }
    song.remove(mp3Extension, Qt::CaseSensitive);
    return song;
}

}  // namespace melorack
