// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_tag_reader.h"

#include "case_name.h"
#include "file_faults.h"
#include "tagged_songs.h"
#include "test_folders.h"

#include <QFile>

#include <taglib/apetag.h>
#include <taglib/id3v1tag.h>
#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <gtest/gtest.h>

#include <sys/stat.h>

namespace melorack {
namespace {

using test::TagsToWrite;
using Kind = TagsToWrite::Kind;
using Encoding = TagsToWrite::Encoding;

// Stats the path first because readSongTags takes the file's status from its caller. The check is
// an EXPECT since an ASSERT would not compile in a function that returns a value; after a failed
// stat the zeroed status is passed on. A default stop_token has no stop source behind it, so these
// reads run to their end.
SongTagsRead readAt(const QString& path) {
    const QByteArray name = QFile::encodeName(path);
    struct stat status {};
    EXPECT_EQ(::stat(name.constData(), &status), 0) << name.constData();
    return readSongTags(name, status, std::stop_token());
}

// An aggregate whose base holds the case's name, hence the inner braces round each name in the
// lists below.
struct WrittenCase : test::NamedCase {
    TagsToWrite written;
    SongTags expected;
};

class WrittenTags : public testing::TestWithParam<WrittenCase> {};

TEST_P(WrittenTags, ReadAsWritten) {
    test::TestFolders folders;
    const QString path = folders.path("song.mp3");
    ASSERT_TRUE(test::writeTaggedSong(QFile::encodeName(path), GetParam().written));
    const SongTagsRead read = readAt(path);
    // Checked for the song without tags as well: having nothing to read is not a failure, it gives
    // empty fields.
    EXPECT_EQ(read.failure, "");
    EXPECT_EQ(read.tags.artist, GetParam().expected.artist);
    EXPECT_EQ(read.tags.title, GetParam().expected.title);
    EXPECT_EQ(read.tags.album, GetParam().expected.album);
    EXPECT_EQ(read.tags.track, GetParam().expected.track);
    EXPECT_EQ(read.tags.year, GetParam().expected.year);
}

// Builds what is written, and tags() below builds what must come back. The album is made from the
// artist, so it carries the same non-ASCII letters through the same encoding. The "Album " prefix,
// track 7 and year 1999 have to stay the same in both functions.
TagsToWrite tagsToWrite(Kind kind, Encoding encoding, const QString& artist, const QString& title,
                        qsizetype picture = 0) {
    return {kind, encoding, artist, title, QStringLiteral("Album ") + artist, 7, 1999, picture};
}

// The expected side of tagsToWrite(): a change to the album prefix, the track or the year there
// has to be made here too.
SongTags tags(const QString& artist, const QString& title) {
    return {artist, title, QStringLiteral("Album ") + artist, 7, 1999};
}

// The Latin-1 cases keep to letters that Latin-1 can hold, such as é and ö. The note in "Ночь 🎵"
// lies outside the basic plane, so UTF-16 needs a surrogate pair for it. The texts of the ID3v1
// case, "Album Old Band" being the longest with 14 letters, fit that format's 30-byte fields. The
// picture of 300 * 1024 bytes makes the tag far larger than its texts. NoTags expects a default
// SongTags.
INSTANTIATE_TEST_SUITE_P(
    Kinds, WrittenTags,
    testing::Values(WrittenCase{{"Id3v23Latin1"},
                                tagsToWrite(Kind::Id3v23, Encoding::Latin1, "Émile", "Café"),
                                tags("Émile", "Café")},
                    WrittenCase{{"Id3v23Utf16"},
                                tagsToWrite(Kind::Id3v23, Encoding::Utf16, "Мария", "Ночь 🎵"),
                                tags("Мария", "Ночь 🎵")},
                    WrittenCase{{"Id3v24Utf8"},
                                tagsToWrite(Kind::Id3v24, Encoding::Utf8, "東京", "夜 - Live"),
                                tags("東京", "夜 - Live")},
                    WrittenCase{{"Id3v24Utf16"},
                                tagsToWrite(Kind::Id3v24, Encoding::Utf16, "Ünal", "Şarkı"),
                                tags("Ünal", "Şarkı")},
                    WrittenCase{{"Id3v24Latin1"},
                                tagsToWrite(Kind::Id3v24, Encoding::Latin1, "Björk", "Jóga"),
                                tags("Björk", "Jóga")},
                    WrittenCase{{"WithCoverPicture"},
                                tagsToWrite(Kind::Id3v24, Encoding::Utf8, "Ann", "Big", 300 * 1024),
                                tags("Ann", "Big")},
                    WrittenCase{{"Id3v1Only"},
                                tagsToWrite(Kind::Id3v1, Encoding::Latin1, "Old Band", "Old Song"),
                                tags("Old Band", "Old Song")},
                    WrittenCase{{"ApeOnly"},
                                tagsToWrite(Kind::Ape, Encoding::Utf8, "Ape Band", "Ape Song"),
                                tags("Ape Band", "Ape Song")},
                    WrittenCase{{"NoTags"}, {Kind::None, Encoding::Utf8, {}, {}, {}, 0, 0, 0}, {}}),
    test::caseName<WrittenCase>);

// Field by field: ID3v2 first, then APEv2, then ID3v1.
TEST(SongTagReader, TakesEachFieldFromTheFirstTagThatHasIt) {
    test::TestFolders folders;
    const QByteArray path = QFile::encodeName(folders.path("three.mp3"));
    // Starts from a song written with no tags, so the fields checked below come from the block
    // that follows.
    ASSERT_TRUE(test::writeTaggedSong(path, {Kind::None}));
    {
        // The inner block destroys the file object, and so closes the file, before the reader
        // opens it. The false skips the audio properties, which the test has no use for.
        TagLib::MPEG::File song(path.constData(), false);
        // The true makes the tag where the file has none; the same goes for the two other kinds.
        song.ID3v2Tag(true)->setTitle("From ID3v2");
        song.APETag(true)->setTitle("From APE");
        song.APETag(true)->setArtist("APE Artist");
        song.ID3v1Tag(true)->setArtist("ID3v1 Artist");
        song.ID3v1Tag(true)->setAlbum("ID3v1 Album");
        // DoNotDuplicate matters here. Otherwise the library would fill the empty fields of the
        // ID3v2 tag from the ID3v1 one, "ID3v1 Artist" would stand in the first tag, and the APE
        // artist could not win. StripNone keeps the kinds of tag side by side.
        ASSERT_TRUE(song.save(TagLib::MPEG::File::AllTags, TagLib::File::StripNone,
                              TagLib::ID3v2::v4, TagLib::File::DoNotDuplicate));
    }
    const SongTagsRead read = readAt(QFile::decodeName(path));
    // The title stands in ID3v2 and APE, the artist in APE and ID3v1, the album in ID3v1 alone, so
    // each check has a different tag as its winner.
    EXPECT_EQ(read.tags.title, "From ID3v2");
    EXPECT_EQ(read.tags.artist, "APE Artist");
    EXPECT_EQ(read.tags.album, "ID3v1 Album");
}

// Tags as other programs write them, byte by byte.
QByteArray syncsafe(quint32 size) {
    QByteArray out;
    // Seven bits go into each byte, highest group first, and the top bit stays clear. 300 becomes
    // 00 00 02 2C, as 2 * 128 + 44 is 300. Four bytes hold 28 bits, so 0x0fffffff is the largest
    // size that comes through; higher bits are dropped.
    for (const int shift : {21, 14, 7, 0}) {
        out += static_cast<char>((size >> shift) & 0x7f);
    }
    return out;
}

// Writes the lowest bytes of the number, highest first, with all eight bits in use: 300 * 1024 is
// 0x4B000 and gives 00 04 B0 00 in four bytes. A number too large for the given count loses its
// upper part.
QByteArray bigEndian(quint32 size, int bytes) {
    QByteArray out;
    for (int i = bytes - 1; i >= 0; --i) {
        out += static_cast<char>((size >> (8 * i)) & 0xff);
    }
    return out;
}

// Ten bytes: the three letters, the version, a zero revision, the flags and four bytes of size.
// The size counts what follows the header and not the header itself. Passing it separately from
// the body lets the damaged cases state a size that is untrue.
QByteArray header(char version, char flags, quint32 size) {
    return QByteArray("ID3") + version + '\0' + flags + syncsafe(size);
}

// A version 2.3 frame has a header of ten bytes: an ID of four letters, a plain size and two flag
// bytes. The size counts the data alone, so "TPE1" with four bytes of data takes 14 bytes.
QByteArray frame23(const char* id, const QByteArray& data) {
    return QByteArray(id) + bigEndian(static_cast<quint32>(data.size()), 4) + QByteArray(2, '\0') +
           data;
}

// Version 2.4 differs from 2.3 in its synchsafe size. Up to 127 bytes of data both forms give the
// same bytes; they part from 128 on.
QByteArray frame24(const char* id, const QByteArray& data) {
    return QByteArray(id) + syncsafe(static_cast<quint32>(data.size())) + QByteArray(2, '\0') +
           data;
}

// Version 2.2 has IDs of three letters, sizes of three bytes and no flags, so its frame header is
// six bytes long.
QByteArray frame22(const char* id, const QByteArray& data) {
    return QByteArray(id) + bigEndian(static_cast<quint32>(data.size()), 3) + data;
}

// The size is taken from the finished body, so padding, an extended header and bytes put in by
// unsynchronised() must already be part of it.
QByteArray tag(char version, char flags, const QByteArray& body) {
    return header(version, flags, static_cast<quint32>(body.size())) + body;
}

// Every 0xFF followed by a byte of 0xE0 or more, or by 0x00, gets a 0x00
// after it.
QByteArray unsynchronised(const QByteArray& data) {
    QByteArray out;
    for (qsizetype i = 0; i < data.size(); ++i) {
        out += data[i];
        // 00 FF E0 becomes 00 FF 00 E0. The test looks at the next byte of the input, not at the
        // zero just added, and an 0xFF that ends the data has no next byte and gets nothing.
        if (static_cast<unsigned char>(data[i]) == 0xff && i + 1 < data.size() &&
            (static_cast<unsigned char>(data[i + 1]) >= 0xe0 || data[i + 1] == '\0')) {
            out += '\0';
        }
    }
    return out;
}

struct ByteCase : test::NamedCase {
    // Literals with zero bytes inside are given with their length, as they would otherwise end at
    // the first zero. Some are split in two so that a hex escape does not take the next letter as
    // one more digit, as "\xd8" would with a B after it.
    QByteArray bytes;
    QString artist;
    QString title;
};

class TagBytes : public testing::TestWithParam<ByteCase> {};

TEST_P(TagBytes, AreReadWithinTheFile) {
    test::TestFolders folders;
    const QString path = folders.path("song.mp3");
    test::writeFile(path, GetParam().bytes);
    const SongTagsRead read = readAt(path);
    // Holds for the damaged cases too: bytes that make no sense cost the fields they would have
    // given, but are not reported as a failure to read the file.
    EXPECT_EQ(read.failure, "");
    EXPECT_EQ(read.tags.artist, GetParam().artist);
    EXPECT_EQ(read.tags.title, GetParam().title);
}

// The first byte of a text frame tells its encoding: 0 is Latin-1, 1 is UTF-16 with a byte order
// mark, 2 is UTF-16 without one and 3 is UTF-8. Because it is zero here, the length has to be
// given, or the array would be empty.
const QByteArray latin1Artist = QByteArray("\0Ann", 4);
const QByteArray latin1Title = QByteArray("\0Song", 5);
// Built from the two constants above, which must stay before it in the file, since they are
// initialised in that order. It is 29 bytes long: 14 for the artist frame and 15 for the title
// frame.
const QByteArray frames23 = frame23("TPE1", latin1Artist) + frame23("TIT2", latin1Title);

// CutShort keeps 20 bytes, the tag's header and the header of a frame without its data.
// CutAfterItsFirstFrame keeps 25: 10 for the tag's header, 14 for the artist frame and one of the
// title frame. Its artist is there in full, yet nothing is expected, as the tag runs past the end
// of the file. In the unsynchronised case the frame sizes are those from before the zeros went in,
// while the tag's size counts them. A lone surrogate D800 becomes U+FFFD, and NULs and line breaks
// between words become spaces.
INSTANTIATE_TEST_SUITE_P(
    Written, TagBytes,
    testing::Values(
        ByteCase{{"Id3v22"},
                 tag(2, 0, frame22("TP1", latin1Artist) + frame22("TT2", latin1Title)) +
                     test::silentFrames(),
                 "Ann",
                 "Song"},
        ByteCase{{"Id3v23Unsynchronised"},
                 tag(3, '\x80',
                     unsynchronised(frame23("TPE1", QByteArray("\0\xff\xe0", 3)) +
                                    frame23("TIT2", latin1Title))) +
                     test::silentFrames(),
                 "ÿà",
                 "Song"},
        // As taggers write it, with padding after the frames.
        ByteCase{
            {"Id3v24ExtendedHeader"},
            tag(4, '\x40',
                syncsafe(6) + QByteArray("\x01\x00", 2) + frame24("TPE1", QByteArray("\3Zoë", 5)) +
                    frame24("TIT2", QByteArray("\3Ode", 4)) + QByteArray(64, '\0')) +
                test::silentFrames(),
            "Zoë",
            "Ode"},
        ByteCase{
            {"Id3v24"},
            tag(4, 0,
                frame24("TPE1", QByteArray("\3Zoë", 5)) + frame24("TIT2", QByteArray("\3Ode", 4))) +
                test::silentFrames(),
            "Zoë",
            "Ode"},
        ByteCase{{"Utf16WithoutByteOrderMarkInV24"},
                 tag(4, 0, frame24("TPE1", QByteArray("\2\0A\0n\0n", 7))) + test::silentFrames(),
                 "Ann",
                 ""},
        // Damaged tags: whatever is read stays within the file.
        ByteCase{{"CutShort"}, tag(3, 0, frames23).left(20), "", ""},
        ByteCase{
            {"FrameSizePastTheEnd"},
            header(3, 0, 100) + QByteArray("TPE1") + bigEndian(90, 4) + QByteArray("\0\0\0Ann", 6),
            "",
            ""},
        ByteCase{{"FrameOfTwoGigabytes"},
                 header(3, 0, static_cast<quint32>(frames23.size())) + QByteArray("TPE1") +
                     bigEndian(0x7fffffff, 4) + QByteArray(2, '\0') + latin1Artist +
                     test::silentFrames(),
                 "",
                 ""},
        ByteCase{{"TagSizeOfTwoHundredMegabytes"},
                 header(3, 0, 0x0fffffff) + frames23 + test::silentFrames(),
                 "",
                 ""},
        // Cut within its frames, after a whole artist frame.
        ByteCase{{"CutAfterItsFirstFrame"},
                 tag(3, 0, frames23).left(10 + 11 + latin1Artist.size()),
                 "",
                 ""},
        ByteCase{{"LoneSurrogateInUtf16"},
                 tag(3, 0,
                     frame23("TPE1", QByteArray("\1\xff\xfe"
                                                "A\0\x00\xd8"
                                                "B\0",
                                                9))) +
                     test::silentFrames(),
                 "A\uFFFDB",
                 ""},
        ByteCase{
            {"NulsAndLineBreaksInside"},
            tag(3, 0, frame23("TPE1", QByteArray("\0Ann\0Lee\nRay", 13))) + test::silentFrames(),
            "Ann Lee Ray",
            ""},
        ByteCase{{"TagOnAFileThatIsNoMp3"},
                 tag(3, 0, frames23) + QByteArray(200000, '\x01'),
                 "Ann",
                 "Song"},
        ByteCase{{"NoMp3AndNoTag"}, QByteArray(300000, '\xff'), "", ""}),
    test::caseName<ByteCase>);

// Tags with a large picture, which is not read, read as the tag library
// reads the whole file: the frames around it, whatever sizes it is given.
QByteArray pictureData(char fill) {
    // The start of a picture frame: Latin-1, the MIME type and its NUL, the picture type 3 and an
    // empty description. That is 13 bytes; the fourteenth is the literal's own final NUL. The fill
    // decides what a reader would meet if it took picture bytes for frames: zeros look like
    // padding, and 'A' like the letters of an ID.
    return QByteArray("\0image/png\0\3\0", 14) + QByteArray(300 * 1024, fill);
}

// For 0x47000 the size bytes are 00 04 70 00. Read as synchsafe they mean 4 * 16384 + 112 * 128,
// or 79872, which ends in the middle of the picture instead of at its end, 290816. The text frames
// are below 128 bytes, so their sizes read the same either way.
QByteArray plainFrame24(const char* id, const QByteArray& data) {
    return QByteArray(id) + bigEndian(static_cast<quint32>(data.size()), 4) + QByteArray(2, '\0') +
           data;
}

// The lengths count bytes, not letters: ë takes two in UTF-8, so with the encoding byte "Zoë"
// makes five.
const QByteArray textFrames24 =
    frame24("TPE1", QByteArray("\3Zoë", 5)) + frame24("TIT2", QByteArray("\3Ode", 4));

struct PictureCase : test::NamedCase {
    QByteArray bytes;
    QString artist;  // as the tag library reads it
    QString title;
};

class TagsWithPicture : public testing::TestWithParam<PictureCase> {};

TEST_P(TagsWithPicture, ReadAsTheWholeFileReads) {
    test::TestFolders folders;
    const QString path = folders.path("song.mp3");
    test::writeFile(path, GetParam().bytes);
    // The tag library reads the same file first. If it disagrees with the expected texts, the case
    // itself is wrong, and that shows apart from a fault of the reader in the checks further down.
    const TagLib::MPEG::File whole(QFile::encodeName(path).constData(), false);
    // Has to be an ASSERT, as the next lines use the pointer.
    ASSERT_NE(whole.tag(), nullptr);
    EXPECT_EQ(QString::fromStdWString(whole.tag()->artist().toWString()), GetParam().artist);
    EXPECT_EQ(QString::fromStdWString(whole.tag()->title().toWString()), GetParam().title);
    const SongTagsRead read = readAt(path);
    EXPECT_EQ(read.failure, "");
    EXPECT_EQ(read.tags.artist, GetParam().artist);
    EXPECT_EQ(read.tags.title, GetParam().title);
}

// The picture stands before, between and after the texts, so skipping it must land exactly on the
// next frame or on the padding. In BetweenItsTextsBeforePadding the picture is zeros, and a reader
// that took them for padding would lose the title "Ode". CompressedPicture sets the compression
// flag of version 2.3 on bytes that are no compressed data; the texts after it must still be
// found.
INSTANTIATE_TEST_SUITE_P(
    Layouts, TagsWithPicture,
    testing::Values(
        PictureCase{
            {"FirstInV24"},
            tag(4, 0, frame24("APIC", pictureData('\x55')) + textFrames24) + test::silentFrames(),
            "Zoë",
            "Ode"},
        PictureCase{{"FirstInV23"},
                    tag(3, 0,
                        frame23("APIC", pictureData('\x55')) + frame23("TPE1", latin1Artist) +
                            frame23("TIT2", latin1Title)) +
                        test::silentFrames(),
                    "Ann",
                    "Song"},
        PictureCase{
            {"BetweenItsTextsBeforePadding"},
            tag(4, 0,
                frame24("TPE1", QByteArray("\3Zoë", 5)) + frame24("APIC", pictureData('\0')) +
                    frame24("TIT2", QByteArray("\3Ode", 4)) + QByteArray(4096, '\0')) +
                test::silentFrames(),
            "Zoë",
            "Ode"},
        PictureCase{
            {"LastBeforePadding"},
            tag(4, 0,
                textFrames24 + frame24("APIC", pictureData('\x01')) + QByteArray(1024, '\0')) +
                test::silentFrames(),
            "Zoë",
            "Ode"},
        PictureCase{{"TwoPictures"},
                    tag(4, 0,
                        frame24("APIC", pictureData('\x01')) + frame24("GEOB", pictureData('A')) +
                            textFrames24) +
                        test::silentFrames(),
                    "Zoë",
                    "Ode"},
        // Sizes as plain numbers in a version 2.4 tag, as one program wrote
        // them: the tag library takes them where the synchsafe ones lead
        // nowhere. 0x47000 has no byte with its top bit set.
        PictureCase{{"PlainSizesOfZerosInV24"},
                    tag(4, 0,
                        plainFrame24("APIC", QByteArray(0x47000, '\0')) +
                            plainFrame24("TPE1", QByteArray("\3Zoë", 5)) +
                            plainFrame24("TIT2", QByteArray("\3Ode", 4))) +
                        test::silentFrames(),
                    "Zoë",
                    "Ode"},
        PictureCase{{"PlainSizesOfBytesInV24"},
                    tag(4, 0,
                        plainFrame24("APIC", QByteArray(0x47000, '\x01')) +
                            plainFrame24("TPE1", QByteArray("\3Zoë", 5)) +
                            plainFrame24("TIT2", QByteArray("\3Ode", 4))) +
                        test::silentFrames(),
                    "Zoë",
                    "Ode"},
        PictureCase{{"CompressedPicture"},
                    tag(3, 0,
                        QByteArray("APIC") + bigEndian(300 * 1024, 4) + QByteArray("\0\x80", 2) +
                            QByteArray(300 * 1024, '\x01') + frame23("TPE1", latin1Artist) +
                            frame23("TIT2", latin1Title)) +
                        test::silentFrames(),
                    "Ann",
                    "Song"}),
    test::caseName<PictureCase>);

// Nothing but a regular file is opened: a FIFO with no writer would hold up
// a blocking open for good.
TEST(SongTagReader, OpensNoFifoDeviceOrSocket) {
    test::TestFolders folders;
    test::makeFifo(folders.path("fifo.mp3"));
    test::makeSocket(folders.path("socket.mp3"));
    // Making a device node usually needs privileges that a test run lacks, so the result is kept
    // and the loop passes over that one name when it could not be made.
    const bool device = test::makeNullDevice(folders.path("device.mp3"));
    for (const char* name : {"fifo.mp3", "socket.mp3", "device.mp3"}) {
        if (QByteArrayView(name) == "device.mp3" && !device) {
            continue;
        }
        // The stat in readAt() does not open the file, so the FIFO cannot block there; the reader
        // has to refuse by the status it is given.
        const SongTagsRead read = readAt(folders.path(name));
        EXPECT_EQ(read.failure, "Not a regular file") << name;
        EXPECT_EQ(read.tags, SongTags()) << name;
    }
}

TEST(SongTagReader, TellsWhyAFileCouldNotBeOpened) {
    test::TestFolders folders;
    const QString path = folders.path("gone.mp3");
    ASSERT_TRUE(test::writeTaggedSong(QFile::encodeName(path), {Kind::Id3v24}));
    struct stat status {};
    // The status is taken while the song still exists and the song is removed afterwards. The
    // reader thus gets the status of a regular file and meets the missing file itself, as when a
    // song goes between the listing and the reading.
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    ASSERT_TRUE(QFile::remove(path));
    const SongTagsRead read = readSongTags(QFile::encodeName(path), status, std::stop_token());
    EXPECT_EQ(read.failure, qt_error_string(ENOENT));
}

TEST(SongTagReader, GivesUpAtOnceWhenStopped) {
    test::TestFolders folders;
    const QString path = folders.path("song.mp3");
    // The song has tags to find, so an empty result at the end can only come from stopping.
    ASSERT_TRUE(test::writeTaggedSong(QFile::encodeName(path),
                                      tagsToWrite(Kind::Id3v24, Encoding::Utf8, "Ann", "Song")));
    struct stat status {};
    ASSERT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    std::stop_source stop;
    // The stop is asked for before the call, which makes the outcome independent of timing.
    stop.request_stop();
    EXPECT_EQ(readSongTags(QFile::encodeName(path), status, stop.get_token()).tags, SongTags());
}

}  // namespace
}  // namespace melorack
