// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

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

    qsizetype size() const { return ends_.size(); }
    bool isEmpty() const { return ends_.isEmpty(); }
    // The song as the list shows it: bytes that are not UTF-8 show as U+FFFD.
    QString at(qsizetype index) const { return QString::fromUtf8(utf8At(index)); }
    QByteArrayView utf8At(qsizetype index) const;
    QStringList toStringList() const;

    // The file of the song appended last, as the walk gave its path. A run
    // keeps the files of its songs only when asked to: then every song has
    // one, and otherwise none has.
    void setLastPath(QByteArrayView path);
    bool hasPaths() const { return !pathFolders_.isEmpty() && pathFolders_.size() == size(); }
    QByteArray pathAt(qsizetype index) const;
    // The same in its two parts: the folder, "/" at its end, by an index that
    // songs of one folder in a row share, and the file's name.
    qsizetype folderIndexAt(qsizetype index) const { return pathFolders_[index]; }
    QByteArrayView folder(qsizetype folderIndex) const;
    void appendNameTo(QByteArray& text, qsizetype index) const;

    // The songs as the list shows them; their files are not compared.
    bool operator==(const SongList& other) const {
        return ends_ == other.ends_ && text_ == other.text_;
    }

private:
    QByteArray text_;
    QList<qsizetype> ends_;  // where each song ends in the text
    // The files, each a folder and a name: the songs of one folder come one
    // after another, so each folder is kept once for them all, and almost
    // every name is the song with ".mp3" after it, which is not kept again.
    QByteArray folders_;
    QList<qsizetype> folderEnds_;
    QList<qint32> pathFolders_;  // each song's folder, an index into folderEnds_
    QList<qint32> nameIndexes_;  // each song's name in nameEnds_, or -1 for song + ".mp3"
    QByteArray names_;
    QList<qsizetype> nameEnds_;
};

}  // namespace melorack
