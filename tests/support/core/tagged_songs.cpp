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

// Makes song files with chosen tags around the same silent frames, either as bytes in memory or on
// disk. taggedSongBytes renders a tag and joins it to the frames: ID3v2 goes before them, ID3v1
// and APE after. writeTaggedSong writes the bare frames first and then lets TagLib open the file
// and save the tag into it. Both fill their tags through fillId3v2 or fillTag, and the encoding
// and the picture count for ID3v2 alone.
constexpr int frameCount = 4;
// 144 * 128000 / 44100 is 417.96, cut to 417 for a frame without padding; four of them make 1668
// bytes.
constexpr int frameSize = 417;  // MPEG-1 layer III, 128 kbit/s, 44.1 kHz

// Going through UTF-8 keeps characters that Latin-1 lacks.
TagLib::String tagString(const QString& text) {
    return TagLib::String(text.toUtf8().constData(), TagLib::String::UTF8);
}

TagLib::String::Type encodingOf(TagsToWrite::Encoding encoding) {
    switch (encoding) {
        case TagsToWrite::Encoding::Latin1:
            return TagLib::String::Latin1;
        case TagsToWrite::Encoding::Utf16:
            return TagLib::String::UTF16;
        case TagsToWrite::Encoding::Utf8:
            return TagLib::String::UTF8;
    }
    return TagLib::String::UTF8;
}

void addText(TagLib::ID3v2::Tag& tag, const char* id, const QString& text,
             TagLib::String::Type encoding) {
    // An empty text adds no frame at all, so the tag lacks the field rather than holding an empty
    // one.
    if (text.isEmpty()) {
        return;
    }
    auto* frame = new TagLib::ID3v2::TextIdentificationFrame(id, encoding);
    frame->setText(tagString(text));
    // The tag takes ownership of the frame and deletes it, so it must not be deleted here.
    tag.addFrame(frame);
}

void fillId3v2(TagLib::ID3v2::Tag& tag, const TagsToWrite& written) {
    const TagLib::String::Type encoding = encodingOf(written.encoding);
    addText(tag, "TPE1", written.artist, encoding);
    addText(tag, "TIT2", written.title, encoding);
    addText(tag, "TALB", written.album, encoding);
    // Zero stands for no track, and likewise for no year below.
    if (written.track > 0) {
        addText(tag, "TRCK", QString::number(written.track), encoding);
    }
    if (written.year > 0) {
        // The year's frame has another name in each version: TYER in ID3v2.3, TDRC in ID3v2.4.
        addText(tag, written.kind == TagsToWrite::Kind::Id3v23 ? "TYER" : "TDRC",
                QString::number(written.year), encoding);
    }
    if (written.pictureBytes > 0) {
        auto* picture = new TagLib::ID3v2::AttachedPictureFrame;
        picture->setMimeType("image/jpeg");
        picture->setType(TagLib::ID3v2::AttachedPictureFrame::FrontCover);
        // One byte repeated to the wanted size, which is no real JPEG in spite of the MIME type.
        picture->setPicture(
            TagLib::ByteVector(static_cast<unsigned int>(written.pictureBytes), '\x5a'));
        tag.addFrame(picture);
    }
}

// Works through the interface that ID3v1 and APE tags share. Track and year are handed on even
// when zero, which TagLib takes as unset.
void fillTag(TagLib::Tag& tag, const TagsToWrite& written) {
    tag.setArtist(tagString(written.artist));
    tag.setTitle(tagString(written.title));
    tag.setAlbum(tagString(written.album));
    tag.setTrack(written.track);
    tag.setYear(written.year);
}

}  // namespace

QByteArray silentFrames() {
    QByteArray frames;
    for (int i = 0; i < frameCount; ++i) {
        // Four header bytes are set below; the other 413 bytes of the frame stay zero.
        QByteArray frame(frameSize, '\0');
        frame[0] = '\xff';
        frame[1] = '\xfb';
        frame[2] = '\x90';
        frame[3] = '\x64';
        frames += frame;
    }
    return frames;
}

QByteArray taggedSongBytes(const TagsToWrite& written) {
    const auto bytesOf = [](const TagLib::ByteVector& bytes) {
        // Copies the bytes, so the result outlives the rendered vector.
        return QByteArray(bytes.data(), static_cast<qsizetype>(bytes.size()));
    };
    switch (written.kind) {
        case TagsToWrite::Kind::Id3v23:
        case TagsToWrite::Kind::Id3v24: {
            TagLib::ID3v2::Tag tag;
            fillId3v2(tag, written);
            return bytesOf(tag.render(written.kind == TagsToWrite::Kind::Id3v23
                                          ? TagLib::ID3v2::v3
                                          : TagLib::ID3v2::v4)) +
                   silentFrames();
        }
        case TagsToWrite::Kind::Id3v1: {
            TagLib::ID3v1::Tag tag;
            fillTag(tag, written);
            // An ID3v1 tag is 128 bytes at the very end of a file, so the song has 1668 + 128 =
            // 1796 bytes.
            return silentFrames() + bytesOf(tag.render());
        }
        case TagsToWrite::Kind::Ape: {
            TagLib::APE::Tag tag;
            fillTag(tag, written);
            return silentFrames() + bytesOf(tag.render());
        }
        case TagsToWrite::Kind::None:
            break;
    }
    return silentFrames();
}

bool writeTaggedSong(const QByteArray& path, const TagsToWrite& written) {
    // The path must be valid UTF-8: Qt opens the decoded name and TagLib the bytes as given, and
    // both have to reach the same file.
    QFile file(QString::fromUtf8(path));
    if (!file.open(QIODevice::WriteOnly | QIODevice::Truncate) ||
        file.write(silentFrames()) != silentFrames().size()) {
        return false;
    }
    // Closing flushes the frames to the file before TagLib opens it by its path.
    file.close();
    if (written.kind == TagsToWrite::Kind::None) {
        return true;
    }
    // The false skips reading the audio properties, which tagging does not need.
    TagLib::MPEG::File song(path.constData(), false);
    if (!song.isValid()) {
        return false;
    }
    switch (written.kind) {
        case TagsToWrite::Kind::Id3v23:
        case TagsToWrite::Kind::Id3v24:
            // The true makes the tag where the file has none; the file object owns it.
            fillId3v2(*song.ID3v2Tag(true), written);
            // Only this kind of tag is left in the file: others are stripped, and no values are
            // copied between ID3v1 and ID3v2.
            return song.save(
                TagLib::MPEG::File::ID3v2, TagLib::File::StripOthers,
                written.kind == TagsToWrite::Kind::Id3v23 ? TagLib::ID3v2::v3 : TagLib::ID3v2::v4,
                TagLib::File::DoNotDuplicate);
        case TagsToWrite::Kind::Id3v1:
            fillTag(*song.ID3v1Tag(true), written);
            return song.save(TagLib::MPEG::File::ID3v1, TagLib::File::StripOthers,
                             TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate);
        case TagsToWrite::Kind::Ape:
            fillTag(*song.APETag(true), written);
            return song.save(TagLib::MPEG::File::APE, TagLib::File::StripOthers, TagLib::ID3v2::v4,
                             TagLib::File::DoNotDuplicate);
        case TagsToWrite::Kind::None:
            break;
    }
    return true;
}

bool writeTaggedSong(const QString& path, const QString& artist, const QString& title) {
    QDir().mkpath(QFileInfo(path).path());
    TagsToWrite written;
    // With one of the two given, the tag is written and addText leaves out the empty one.
    written.kind =
        artist.isEmpty() && title.isEmpty() ? TagsToWrite::Kind::None : TagsToWrite::Kind::Id3v24;
    written.artist = artist;
    written.title = title;
    return writeTaggedSong(QFile::encodeName(path), written);
}

}  // namespace melorack::test
