#include "songlist/song_entry.h"

#include "platform/profile_folder.h"

namespace melorack {

namespace {
const QString mp3Extension = QStringLiteral(".mp3");
constexpr qsizetype prefixLength = 2;
constexpr qsizetype extensionLength = 4;
}  // namespace

void HeldLines::hold(const QString& line) {
    for (size_t slot = slotCount - 2; slot > 0; --slot) {
        slots_[slot] = std::move(slots_[slot - 1]);
    }
    slots_[0] = line;
}

std::optional<QString> songFromLine(QString line, HeldLines& held, QStringView folderText) {
    const QString extension = line.right(extensionLength);
    if (extension.toLower() != mp3Extension) {
        held.hold(line);
        return std::nullopt;
    }
    if (extension != mp3Extension) {
        line.replace(extension, mp3Extension, Qt::CaseSensitive);
    }

    const QStringView prefix = folderText.left(prefixLength);
    for (int slot = 0;
         slot < HeldLines::slotCount && QStringView(line).left(prefixLength) != prefix; ++slot) {
        line = held.slot(slot) + QStringLiteral(", ") + line;
    }

    // The folder part ends in the last separator, so it cannot stand again
    // in the file name after it: dropping it once drops every copy.
    line.remove(0, line.lastIndexOf(pathSeparator) + 1);
    line.remove(mp3Extension, Qt::CaseSensitive);
    return line;
}

}  // namespace melorack
