// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringView>

#include <array>
#include <optional>

namespace melorack {

// The last listing lines that were not songs, most recent first. A song line
// that does not begin like the listed folder is the tail of a path that came
// in pieces, and these are its earlier pieces.
class HeldLines {
public:
    static constexpr int slotCount = 6;  // the last slot always stays empty

    void hold(const QString& line);
    const QString& slot(int index) const { return slots_[static_cast<size_t>(index)]; }

private:
    std::array<QString, slotCount> slots_;
};

// Turns one listing line into the song entry the list shows: the file name
// without its folder and without any ".mp3". A line that is not a song yields
// nothing and is held instead. `folderText` is the folder as the user typed it.
std::optional<QString> songFromLine(QString line, HeldLines& held, QStringView folderText);

// The rule that tells a whole path from a piece of one: a listing line is a
// whole path, and needs no earlier pieces, when its first `folderMarkLength`
// characters are those of the folder as typed (the folder "/music" marks its
// lines with "/m").
inline constexpr qsizetype folderMarkLength = 2;

// Whether a listing line begins like the listed folder by that rule.
bool startsLikeFolder(QStringView line, QStringView folderText);

// The song entry of a song's file name (without its folder) whose last four
// characters are `extension`: every copy of the extension rewritten to
// ".mp3", then every ".mp3" removed.
QString songOfFileName(QString fileName, QStringView extension);

}  // namespace melorack
