// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tagged_songs.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <taglib/apetag.h>
#include <taglib/attachedpictureframe.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>
#include <taglib/textidentificationframe.h>

namespace melorack::test {

namespace {

constexpr int frameCount = 4;
constexpr int frameSize = 417;  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz

TagLib::String tagString(const QString& text) {
    return TagLib::String(text.toUtf8().constData(), TagLib::String::UTF8);
}

TagLib::String::Type encodingOf(SongTagSpec::Encoding encoding) {
    switch (encoding) {
        case SongTagSpec::Encoding::Latin1:
            return TagLib::String::Latin1;
        case SongTagSpec::Encoding::Utf16:
            return TagLib::String::UTF16;
        case SongTagSpec::Encoding::Utf8:
            return TagLib::String::UTF8;
    }
    return TagLib::String::UTF8;
}

void addText(TagLib::ID3v2::Tag& tag, const char* id, const QString& text,
             TagLib::String::Type encoding) {
    if (text.isEmpty()) {
        return;
    }
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, encoding);
    frame->setText(tagString(text));
    tag.addFrame(frame);
}

void fillId3v2(TagLib::ID3v2::Tag& tag, const SongTagSpec& spec) {
    const TagLib::String::Type encoding = encodingOf(spec.encoding);
    addText(tag, "TPE1", spec.artist, encoding);
    addText(tag, "TIT2", spec.title, encoding);
    addText(tag, "TALB", spec.album, encoding);
    if (spec.track > 0) {
        addText(tag, "TRCK", QString::number(spec.track), encoding);
    }
    if (spec.year > 0) {
        addText(tag, spec.kind == SongTagSpec::Kind::Id3v23 ? "TYER" : "TDRC",
                QString::number(spec.year), encoding);
    }
    if (spec.pictureBytes > 0) {
        auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
        picture->setMimeType("image/jpeg");
        picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
        picture->setPicture(
            TagLib::ByteVector(static_cast<unsigned int>(spec.pictureBytes), '\x5a'));
        tag.addFrame(picture);
    }
}

void fillTag(TagLib::Tag& tag, const SongTagSpec& spec) {
    tag.setArtist(tagString(spec.artist));
    tag.setTitle(tagString(spec.title));
    tag.setAlbum(tagString(spec.album));
    tag.setTrack(spec.track);
    tag.setYear(spec.year);
}

}  // namespace

QByteArray silentFrames() {
    QByteArray frames;
    for (int i = 0; i < frameCount; ++i) {
        QByteArray frame(frameSize, '\0');
        frame[0] = '\xff';
        frame[1] = '\xfb';
        frame[2] = '\x90';
        frame[3] = '\x64';
        frames += frame;
    }
    return frames;
}

QByteArray taggedSongBytes(const SongTagSpec& spec) {
    const auto bytesOf = [](const TagLib::ByteVector& bytes) {
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    switch (spec.kind) {
        case SongTagSpec::Kind::Id3v23:
        case SongTagSpec::Kind::Id3v24: {
            TagLib::ID3v2::Tag tag;
            fillId3v2(tag, spec);
            return bytesOf(tag.render(spec.kind == SongTagSpec::Kind::Id3v23 ? TagLib::ID3v2::v3
                                                                             : TagLib::ID3v2::v4)) +
                   silentFrames();
        }
        case SongTagSpec::Kind::Id3v1: {
            TagLib::ID3v1::Tag tag;
            fillTag(tag, spec);
            return silentFrames() + bytesOf(tag.render());
        }
        case SongTagSpec::Kind::Ape: {
            TagLib::APE::Tag tag;
            fillTag(tag, spec);
            return silentFrames() + bytesOf(tag.render());
        }
        case SongTagSpec::Kind::None:
            break;
    }
    return silentFrames();
}

bool writeTaggedSong(const QByteArray& path, const SongTagSpec& spec) {
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(silentFrames()) != silentFrames().size()) {
        return false;
    }
    file.close();
    if (spec.kind == SongTagSpec::Kind::None) {
        return true;
    }
    TagLib::MPEG::File song(path.constData(), false);
    if (!song.isValid()) {
        return false;
    }
    switch (spec.kind) {
        case SongTagSpec::Kind::Id3v23:
        case SongTagSpec::Kind::Id3v24:
            fillId3v2(*song.ID3v2Tag(true), spec);
            return song.save(
                TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers,
                spec.kind == SongTagSpec::Kind::Id3v23 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4,
                TagLib::File::DoNotDuplicate);
        case SongTagSpec::Kind::Id3v1:
            fillTag(*song.ID3v1Tag(true), spec);
            return song.save(TagLib::MPEG::File::ID3v1, TagLib::File::StripOthers,
                             TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate);
        case SongTagSpec::Kind::Ape:
            fillTag(*song.APETag(true), spec);
            return song.save(TagLib::MPEG::File::APE, TagLib::File::StripOthers, TagLib::ID3v2::v4,
                             TagLib::File::DoNotDuplicate);
        case SongTagSpec::Kind::None:
            break;
    }
    return true;
}

bool writeTaggedSong(const QString& path, const QString& artist, const QString& title) {
    QDir().mkpath(QFileInfo(path).path());
    SongTagSpec spec;
    spec.kind =
        artist.isEmpty() && title.isEmpty() ? SongTagSpec::Kind::None : SongTagSpec::Kind::Id3v24;
    spec.artist = artist;
    spec.title = title;
    return writeTaggedSong(QFile::encodeName(path), spec);
}

}  // namespace melorack::test
