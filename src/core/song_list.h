// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "packed_strings.h"

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace melorack {

// The song entries of a run, in listing order. They are kept end to end in
// one block of bytes, so that a million songs cost little more than their
// bytes; copies share the block. Each song keeps the bytes of its file name:
// UTF-8 for a name in UTF-8, and the name's own bytes where it is not.
class SongList {
public:
    SongList() = default;
    explicit SongList(const QStringList& songs);

    // A song as text, where a lone surrogate U+DC80 to U+DCFF stands for a
    // byte that is not UTF-8 (as decodePathBytes gives it).
    void append(QStringView song);
    // A song already encoded as its bytes.
    void appendUtf8(QByteArrayView song);

    qsizetype size() const { return counted_ + text_.size(); }
    bool isEmpty() const { return size() == 0; }
    // The songs appended from here on are counted only, for a run that
    // needs no more than how many songs it found: it has no entries to give.
    void countOnly() { countsOnly_ = true; }
    // The song as the list shows it: bytes that are not UTF-8 show as U+FFFD.
    QString at(qsizetype index) const { return QString::fromUtf8(utf8At(index)); }
    QByteArrayView utf8At(qsizetype index) const;
    QStringList toStringList() const;

    // The file of the song appended last, as the walk gave its path. A run
    // keeps the files of its songs only when asked to: then every song has
    // one, and otherwise none has.
    void setLastPath(QByteArrayView path);
    bool hasPaths() const { return pathCount_ > 0 && pathCount_ == size(); }
    QByteArray pathAt(qsizetype index) const;
    // The same in its two parts: the folder, "/" at its end, by an index that
    // songs of one folder in a row share, and the file's name.
    qsizetype folderIndexAt(qsizetype index) const;
    QByteArrayView folder(qsizetype folderIndex) const { return folders_.at(folderIndex); }
    void appendNameTo(QByteArray& text, qsizetype index) const;

    // The whole list squeezed, as a list put aside keeps it, and back.
    SqueezedBytes squeezed() const;
    static SongList unsqueezed(SqueezedBytes squeezed);
    // The bytes of the songs' entries.
    qsizetype entryBytes() const { return text_.byteCount(); }

    // The songs as the list shows them; their files are not compared.
    bool operator==(const SongList& other) const {
        return counted_ == other.counted_ && text_ == other.text_;
    }

private:
    PackedStrings text_;
    bool countsOnly_ = false;
    qsizetype counted_ = 0;  // the songs counted only
    // The files, each a folder and a name. The songs of one folder come one
    // after another, so each folder is kept once for them all, with the
    // first of its songs. Almost every name is the song with ".mp3" after
    // it, which is not kept again; most others are the song with another
    // extension, of which only the extension is kept. The songs of either
    // kind are kept in listing order, so that a song's is found by halves.
    qsizetype pathCount_ = 0;
    PackedStrings folders_;
    QList<qsizetype> folderFirstSongs_;
    QList<qsizetype> extensionSongs_;
    QByteArray extensions_;  // each of those songs' extension, four bytes
    QList<qsizetype> namedSongs_;
    PackedStrings names_;  // each of those songs' whole name
};

}  // namespace melorack
