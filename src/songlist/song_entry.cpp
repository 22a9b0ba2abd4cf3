#include "songlist/song_entry.h"

#include "platform/mp3_name.h"
#include "platform/profile_folder.h"

namespace melorack {

namespace {
const QString mp3Extension = QStringLiteral(".mp3");
constexpr qsizetype prefixLength = 2;

// The extension test lower-cases the last four characters. In ASCII that is
// the MP3 name rule; outside it only a full lower-casing tells whether they
// still read ".mp3".
bool isSongExtension(QStringView extension) {
    for (const QChar c : extension) {
        if (c.unicode() >= 0x80) {
            return extension.toString().toLower() == mp3Extension;
        }
    }
    return isMp3Extension(extension);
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
    const QString extension = line.right(mp3ExtensionLength);
    if (!isSongExtension(extension)) {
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
