// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_entry.h"

#include "mp3_name.h"
#include "profile_folder.h"

namespace melorack {

namespace {
const QString mp3Extension = QStringLiteral(".mp3");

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

void rewriteExtension(QString& text, QStringView extension) {
    if (extension != mp3Extension) {
        text.replace(extension.toString(), mp3Extension, Qt::CaseSensitive);
    }
}
}  // namespace

void HeldLines::hold(const QString& line) {
    for (size_t slot = slotCount - 2; slot > 0; --slot) {
        slots_[slot] = std::move(slots_[slot - 1]);
    }
    slots_[0] = line;
}

bool startsLikeFolder(QStringView line, QStringView folderText) {
    return line.left(folderMarkLength) == folderText.left(folderMarkLength);
}

std::optional<QString> songFromLine(QString line, HeldLines& held, QStringView folderText) {
    const QString extension = line.right(mp3ExtensionLength);
    if (!isSongExtension(extension)) {
        held.hold(line);
        return std::nullopt;
    }
    // The extension is rewritten in the song's own line before the held
    // pieces go in front of it: their text stays as the listing had it.
    rewriteExtension(line, extension);
    for (int slot = 0; slot < HeldLines::slotCount && !startsLikeFolder(line, folderText); ++slot) {
        line = held.slot(slot) + QStringLiteral(", ") + line;
    }
    line.remove(0, line.lastIndexOf(pathSeparator) + 1);
    line.remove(mp3Extension, Qt::CaseSensitive);
    return line;
}

QString songOfFileName(QString song, QStringView extension) {
    rewriteExtension(song, extension);
    song.remove(mp3Extension, Qt::CaseSensitive);
    return song;
}

}  // namespace melorack
