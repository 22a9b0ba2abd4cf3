#pragma once

#include <QByteArray>
#include <QByteArrayView>
#include <QList>
#include <QString>
#include <QStringList>
#include <QStringView>

namespace melorack {

// The song entries of a run, in listing order. They are kept end to end in
// one block of UTF-8 text, so that a million songs cost little more than
// their bytes; copies share the block.
class SongList {
public:
    SongList() = default;
    explicit SongList(const QStringList& songs);

    void append(QStringView song);
    // A song already encoded as UTF-8.
    void appendUtf8(QByteArrayView song);

    qsizetype size() const { return ends_.size(); }
    bool isEmpty() const { return ends_.isEmpty(); }
    QString at(qsizetype index) const { return QString::fromUtf8(utf8At(index)); }
    QByteArrayView utf8At(qsizetype index) const;
    QStringList toStringList() const;

    bool operator==(const SongList& other) const {
        return ends_ == other.ends_ && text_ == other.text_;
    }

private:
    QByteArray text_;
    QList<qsizetype> ends_;  // where each song ends in the text
};

}  // namespace melorack
