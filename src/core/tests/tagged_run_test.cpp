// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run that names the songs by their tags: the songs, the page, the cache of
// the tags, and songs whose tags cannot be read.
#include "list_run.h"

#include "case_name.h"
#include "failing_fs.h"
#include "file_faults.h"
#include "run_listing.h"
#include "tag_cache.h"
#include "tagged_songs.h"
#include "test_folders.h"

#include <QDateTime>
#include <QDir>
#include <QFile>

#include <taglib/id3v2tag.h>
#include <taglib/mpegfile.h>

#include <gtest/gtest.h>

#include <fcntl.h>
#include <sys/stat.h>

namespace melorack {
namespace {

using test::readFile;
using test::TagsToWrite;
using test::writeFile;

// The word struct is needed in the type, because the function stat hides the type of the same
// name. As in the other helpers that return a value, a failure is an EXPECT, and the zeroed status
// is returned.
struct stat statusOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(::stat(QFile::encodeName(path).constData(), &status), 0);
    return status;
}

// Makes the folders on the way, then writes the song, in place of one already there. The album,
// track and year are fixed, as these tests look at artist and title. The ASSERT leaves this helper
// and not the test that called it, so a test goes on after a failure here, though it is marked as
// failed.
void writeSong(const QString& path, const QString& artist, const QString& title,
               TagsToWrite::Kind kind = TagsToWrite::Kind::Id3v24) {
    QDir().mkpath(QFileInfo(path).path());
    ASSERT_TRUE(test::writeTaggedSong(
        QFile::encodeName(path),
        {kind, TagsToWrite::Encoding::Utf16, artist, title, QStringLiteral("Album"), 1, 2001, 0}));
}

// Gives the song another artist of the same length, and the file its old
// size and time, so that only its bytes tell the change.
void retagKeepingStamp(const QString& path, const QString& artist) {
    // Must come before the song is saved, as it holds the times to put back.
    const struct stat before = statusOf(path);
    {
        // The block closes the file before the times are set; a write after that would move the
        // modification time again.
        TagLib::MPEG::File song(QFile::encodeName(path).constData(), false);
        // The new artist has to take as many bytes as the old one, as "Bob" does for "Ann", or the
        // file's size could change and the stamp with it.
        song.ID3v2Tag()->setArtist(
            TagLib::String(artist.toUtf8().constData(), TagLib::String::UTF8));
        ASSERT_TRUE(song.save(TagLib::MPEG::File::ID3v2, TagLib::File::StripNone, TagLib::ID3v2::v4,
                              TagLib::File::DoNotDuplicate));
    }
    // utimensat takes the access time first and the modification time second, both to the
    // nanosecond, so the old times come back without rounding.
    const struct timespec times[2] = {before.st_atim, before.st_mtim};
    ASSERT_EQ(utimensat(AT_FDCWD, QFile::encodeName(path).constData(), times, 0), 0);
    // The callers rest on this. With another stamp a song would be read again for that reason
    // alone, and the tests of damaged caches would pass without the damage having been noticed.
    ASSERT_EQ(stampOf(statusOf(path)), stampOf(before)) << "the stamp changed";
}

class TaggedRun : public testing::Test {
protected:
    // The cache's path is what turns the naming by tags on: a run with an empty one goes by the
    // file names, as WithoutTagsNamesTheSongsByTheirFileNames shows.
    SongListFiles files() const {
        SongListFiles files{folders.path("mp3s.txt"), folders.path("mp3s.html"),
                            folders.path("mp3s_tmp.html")};
        files.tagCache = folders.tagCacheFile();
        return files;
    }
    SongListResult run() { return test::runListing(files(), music); }
    // Some tests call this just to have a run fill or renew the cache and leave the list unused;
    // an error of the run is still reported.
    QStringList songsOfRun() {
        const SongListResult result = run();
        EXPECT_EQ(result.error, "");
        return result.songs.toStringList();
    }

    test::TestFolders folders;
    // Initialised from folders, so it has to be declared after it.
    const QString music = folders.path("music");
};

TEST_F(TaggedRun, NamesTheSongsByTheirTagsAndTheRestByTheirNames) {
    // The tags disagree with the folder and the file name, and they win. The title holds
    // characters that the page must escape while the list of songs keeps them as they are.
    writeSong(music + "/Ann/Best/01 - x.mp3", "Ann Lee", "First & <Last>");
    // No tags at all: the artist comes from the folder two levels up and the title from the file
    // name without its number, which gives "Bo - Song".
    writeSong(music + "/Bo/Live/02 - Song.mp3", "", "", TagsToWrite::Kind::None);
    // The missing field alone is filled in: "Cy" comes from the file name, while the title stays
    // the tag's "New" and not the name's "old".
    writeSong(music + "/Cy - old.mp3", "", "New");
    writeSong(music + "/z/Old - Dd.mp3", "Dee", "Dd", TagsToWrite::Kind::Id3v1);
    const SongListResult result = run();
    ASSERT_EQ(result.error, "");
    EXPECT_TRUE(result.byTags);
    // The song lying directly in the music folder comes before those in its subfolders, and the
    // order follows the paths, not the artists: "Cy" stands ahead of "Ann Lee".
    EXPECT_EQ(result.songs.toStringList(),
              QStringList({"Cy - New", "Ann Lee - First & <Last>", "Bo - Song", "Dee - Dd"}));
    EXPECT_EQ(result.artists.toStringList(), QStringList({"Cy", "Ann Lee", "Bo", "Dee"}));
    EXPECT_EQ(readFile(files().listFile),
              "<html>\r\n\r\n<head>\r\n  <title>\r\n    Ann's MP3 List\r\n  </title>\r\n"
              "</head>\r\n\r\n<body>\r\n\r\nAnn's MP3 List<br>\r\n 4  total songs<br>\r\n"
              "<br>\r\n"
              "Cy - New<br>\r\n"
              "Ann Lee - First &amp; &lt;Last&gt;<br>\r\n"
              "Bo - Song<br>\r\n"
              "Dee - Dd<br>\r\n"
              "</body></html>\r\n");
    EXPECT_EQ(result.unreadTags.count, 0);
}

TEST_F(TaggedRun, WithoutTagsNamesTheSongsByTheirFileNames) {
    writeSong(music + "/Ann/Best/01 - x.mp3", "Ann Lee", "First");
    SongListFiles plain = files();
    // With no cache file named, the run must neither read tags nor leave a cache behind. The
    // folders "Ann" and "Best" play no part in the name then.
    plain.tagCache.clear();
    const SongListResult result = test::runListing(plain, music);
    EXPECT_FALSE(result.byTags);
    EXPECT_EQ(result.songs.toStringList(), QStringList({"01 - x"}));
    EXPECT_FALSE(QFile::exists(folders.tagCacheFile()));
}

// An unchanged song is not opened again: its tags come from the cache.
TEST_F(TaggedRun, ReadsAnUnchangedSongFromTheCache) {
    writeSong(music + "/a.mp3", "Ann", "Song");
    ASSERT_EQ(songsOfRun(), QStringList({"Ann - Song"}));
    // From here on the file says "Bob" and the cache "Ann" under the same stamp, so the next list
    // tells which of the two was used.
    retagKeepingStamp(music + "/a.mp3", "Bob");
    EXPECT_EQ(songsOfRun(), QStringList({"Ann - Song"}));
    // A change of the file's time is a new version.
    writeSong(music + "/a.mp3", "Cyd", "Song");
    EXPECT_EQ(songsOfRun(), QStringList({"Cyd - Song"}));
}

TEST_F(TaggedRun, DropsTheEntriesOfSongsThatAreGoneAndKeepsOtherFolders) {
    writeSong(music + "/a.mp3", "Ann", "A");
    writeSong(music + "/b.mp3", "Bob", "B");
    writeSong(folders.path("other/c.mp3"), "Cyd", "C");
    songsOfRun();
    // A run over another folder with the same cache file. It must not take the songs of the music
    // folder for gone just because it does not meet them.
    test::runListing(files(), folders.path("other"));
    ASSERT_TRUE(QFile::remove(music + "/b.mp3"));
    // The third run sees that b.mp3 is missing. It has to drop that entry and leave the one for
    // c.mp3, which is outside the folder it lists.
    songsOfRun();
    TagCache cache(folders.tagCacheFile());
    cache.load(std::stop_token());
    // Without this a cache that failed to load would show up below as a puzzling count.
    ASSERT_TRUE(cache.loadedWhole());
    // Three songs were entered, a, b and c; b is gone, which leaves two.
    EXPECT_EQ(cache.entryCount(), 2);
    // The entries are looked up by the stamps the files have now, which match since neither file
    // was touched after its run. A result of 0 is a find too, being the first index.
    EXPECT_GE(cache.find(stampOf(statusOf(music + "/a.mp3"))), 0);
    EXPECT_GE(cache.find(stampOf(statusOf(folders.path("other/c.mp3")))), 0);
}

TEST_F(TaggedRun, LeavesAnUnchangedCacheAsItWas) {
    writeSong(music + "/a.mp3", "Ann", "A");
    songsOfRun();
    // Taken after the first run has made the cache. The second run finds the same song with the
    // same stamp, has nothing new to store and must leave the file alone.
    const QString before = test::nodeAt(folders.tagCacheFile());
    songsOfRun();
    EXPECT_EQ(test::nodeAt(folders.tagCacheFile()), before);
}

// A new cache file left by a run killed while writing it goes once it is
// an hour old; a younger one may be another instance's, still being written.
TEST_F(TaggedRun, RemovesTheNewFilesOfKilledRunsOnceTheyAreOld) {
    writeSong(music + "/a.mp3", "Ann", "Song");
    // Both names are the cache's own with a dot and six characters after it, the form in which a
    // run looks for leftovers.
    const QString old = folders.tagCacheFile() + ".Ab12Cd";
    const QString young = folders.tagCacheFile() + ".Xy34Zw";
    writeFile(old, "half a cache");
    writeFile(young, "half a cache");
    QFile oldFile(old);
    // ReadWrite keeps the contents, and the file has to be open for its time to be set.
    ASSERT_TRUE(oldFile.open(QIODevice::ReadWrite));
    // 7200 seconds are two hours, well past the limit of one. The young file keeps the time of its
    // writing, moments ago.
    ASSERT_TRUE(oldFile.setFileTime(QDateTime::currentDateTime().addSecs(-7200),
                                    QFileDevice::FileModificationTime));
    oldFile.close();
    songsOfRun();
    EXPECT_FALSE(QFile::exists(old));
    EXPECT_TRUE(QFile::exists(young));
}

struct DamageCase : test::NamedCase {
    // A plain function pointer, given the path of the cache file. Lambdas convert to it as long as
    // they capture nothing.
    void (*damage)(const QString& path);
    bool remade;  // the next run can put a whole cache in its place
};

class DamagedCache : public testing::TestWithParam<DamageCase> {};

// A damaged cache is never a wrong tag: the songs are read again, and the
// cache is made again where that can be.
TEST_P(DamagedCache, IsIgnoredAndMadeAgain) {
    test::TestFolders folders;
    const QString music = folders.path("music");
    writeSong(music + "/a.mp3", "Ann", "Song");
    SongListFiles files{folders.path("mp3s.txt"), folders.path("mp3s.html"),
                        folders.path("mp3s_tmp.html")};
    files.tagCache = folders.tagCacheFile();
    // This run makes the whole cache that is damaged further down, and shows that it was made from
    // "Ann".
    ASSERT_EQ(test::runListing(files, music).songs.toStringList(), QStringList({"Ann - Song"}));
    // The stamp stays the same, so a run that still believed the damaged cache would answer "Ann -
    // Song". "Bob - Song" proves that the file was read.
    retagKeepingStamp(music + "/a.mp3", "Bob");
    GetParam().damage(folders.tagCacheFile());
    const SongListResult result = test::runListing(files, music);
    EXPECT_EQ(result.error, "");
    EXPECT_EQ(result.songs.toStringList(), QStringList({"Bob - Song"}));
    TagCache cache(folders.tagCacheFile());
    cache.load(std::stop_token());
    // Loads the cache afresh, as a later run would, to see whether a whole one is now in place.
    EXPECT_EQ(cache.loadedWhole(), GetParam().remade);
}

void flipAByte(const QString& path) {
    // Reads the whole cache, changes one bit in the middle and writes it back. The exclusive or
    // with 0x20 gives a different byte whatever was there, and the length stays the same, so the
    // size cannot betray the damage. The file must not be empty.
    QByteArray bytes = readFile(path);
    bytes[bytes.size() / 2] = static_cast<char>(bytes[bytes.size() / 2] ^ 0x20);
    writeFile(path, bytes);
}

// The folder is the one case in which no cache can be put back, since a file cannot be renamed
// over a folder. The FIFO would hold up a run that opened it and waited for a writer. The link
// leads to a copy that is whole and still says "Ann", so the expected "Bob" means that a cache
// reached through a link is not used, and that the link is replaced by a file.
INSTANTIATE_TEST_SUITE_P(
    Damages, DamagedCache,
    testing::Values(
        DamageCase{{"CutShort"},
                   [](const QString& path) { writeFile(path, readFile(path).chopped(7)); },
                   true},
        DamageCase{{"Garbage"},
                   [](const QString& path) { writeFile(path, QByteArray(5000, '\x07')); },
                   true},
        DamageCase{{"OneByteChanged"}, flipAByte, true},
        DamageCase{{"Empty"}, [](const QString& path) { writeFile(path, {}); }, true},
        DamageCase{{"Folder"},
                   [](const QString& path) {
                       // The file has to go first, as a folder cannot be made under a name that is
                       // taken.
                       QFile::remove(path);
                       QDir().mkpath(path);
                   },
                   false},
        DamageCase{{"Fifo"},
                   [](const QString& path) {
                       QFile::remove(path);
                       test::makeFifo(path);
                   },
                   true},
        DamageCase{{"LinkToAnOldCopy"},
                   [](const QString& path) {
                       QFile::rename(path, path + ".old");
                       test::makeLink(path + ".old", path);
                   },
                   true}),
    test::caseName<DamageCase>);

TEST_F(TaggedRun, KeepsTheOldCacheOnAFullDisk) {
    writeSong(music + "/a.mp3", "Ann", "Song");
    // The folder must exist before something can be mounted on it. The small file system covers
    // the cache's folder alone, so filling it leaves the songs and the page with room.
    QDir().mkpath(folders.cache() + "/melorack");
    const test::SmallTmpfs tmpfs(folders.cache() + "/melorack");
    if (!tmpfs.isMounted()) {
        GTEST_SKIP() << test::tmpfsSkipMessage;
    }
    ASSERT_EQ(songsOfRun(), QStringList({"Ann - Song"}));
    const QString whole = test::nodeAt(folders.tagCacheFile());
    // A new song gives the next run something to add to the cache. Without it there would be no
    // write to fail.
    writeSong(music + "/b.mp3", "Bob", "Song");
    ASSERT_TRUE(tmpfs.fill());
    // The new song is still named by its tags: a cache that cannot be written costs the run
    // neither its list nor its success.
    EXPECT_EQ(songsOfRun(), QStringList({"Ann - Song", "Bob - Song"}));
    EXPECT_EQ(test::nodeAt(folders.tagCacheFile()), whole);
    // Hidden files are listed as well, and the filter leaves out whatever was written to fill the
    // disk.
    EXPECT_EQ(
        QDir(folders.cache() + "/melorack").entryList(QDir::Files | QDir::Hidden).filter("tags"),
        QStringList({"tags.cache"}))
        << "a new cache file was left behind";
}

// A FIFO, a device or a socket named as a song is no song, and is never
// opened.
TEST_F(TaggedRun, OpensNoFifoDeviceOrSocket) {
    writeSong(music + "/a.mp3", "Ann", "Song");
    test::makeFifo(music + "/b - fifo.mp3");
    test::makeSocket(music + "/c - socket.mp3");
    // The result is not looked at: the expected list is the same whether or not the node could be
    // made.
    test::makeNullDevice(music + "/d - device.mp3");
    // Taken before the run and compared after it, to show that the FIFO was left as it was.
    const QString fifo = test::nodeAt(music + "/b - fifo.mp3");
    const SongListResult result = run();
    ASSERT_EQ(result.error, "");
    EXPECT_EQ(result.songs.toStringList(), QStringList({"Ann - Song"}));
    // They are passed over as no songs at all, and so do not count as songs whose tags could not
    // be read.
    EXPECT_EQ(result.unreadTags.count, 0);
    EXPECT_EQ(test::nodeAt(music + "/b - fifo.mp3"), fifo);
}

// Songs whose files cannot be read keep their file names' rule, and the run
// tells how many there were and the first.
TEST_F(TaggedRun, CountsTheSongsWhoseTagsCouldNotBeRead) {
    const QString source = folders.path("source");
    // The tags differ from the file names in both artist and title, so a song that was read after
    // all would show as "Bob - Tagged".
    writeSong(source + "/Ann - One.mp3", "Bob", "Tagged");
    writeSong(source + "/Ann - Two.mp3", "Bob", "Tagged");
    const QString mounted = folders.path("failing");
    QDir().mkpath(mounted);
    const test::FailingFileSystem failing(source, mounted);
    if (!failing.isMounted()) {
        GTEST_SKIP() << test::fuseSkipMessage;
    }
    const SongListResult result = test::runListing(files(), mounted);
    ASSERT_EQ(result.error, "");
    QStringList songs = result.songs.toStringList();
    // Sorted because the order in which the folder is read is not what this test is about. For the
    // same reason the first path is checked below just up to "Ann - ", as either song may be the
    // first.
    songs.sort();
    EXPECT_EQ(songs, QStringList({"Ann - One", "Ann - Two"}));
    EXPECT_EQ(result.unreadTags.count, 2);
    EXPECT_TRUE(result.unreadTags.firstPath.startsWith(mounted + "/Ann - "))
        << result.unreadTags.firstPath.toStdString();
    EXPECT_EQ(result.unreadTags.firstReason, qt_error_string(EIO));
}

// A song listed in its folder whose stat then fails (gone since the folder
// was read, or a share that lost it) keeps its file name's rule, and counts
// as a song whose tags could not be read; the songs after it are read.
TEST_F(TaggedRun, CountsTheSongsWhoseStatFailsOnceTheirFolderIsRead) {
    for (const int error : {ENOENT, ESTALE}) {
        // The song is named after the error that its stat is to give, and the same name keeps the
        // folders of the two rounds apart.
        const QString name = error == ENOENT ? QStringLiteral("ENOENT") : QStringLiteral("ESTALE");
        SCOPED_TRACE(name.toStdString());
        const QString source = folders.path("source " + name);
        writeSong(source + "/" + name + ".mp3", "Ann", "Gone");
        writeSong(source + "/Zed - Two.mp3", "Bob", "Tagged");
        const QString mounted = folders.path("failing " + name);
        QDir().mkpath(mounted);
        const test::FailingFileSystem failing(source, mounted);
        if (!failing.isMounted()) {
            GTEST_SKIP() << test::fuseSkipMessage;
        }
        const SongListResult result = test::runListing(files(), mounted);
        ASSERT_EQ(result.error, "");
        // The list goes on past the failed stat: the second song is there too, under its file
        // name.
        EXPECT_EQ(result.songs.toStringList(), QStringList({name, "Zed - Two"}));
        // The share serves no song's bytes: the second song's read fails too.
        EXPECT_EQ(result.unreadTags.count, 2);
        // The reason kept is that of the first song, the stat's error, and not that of the read
        // that fails after it.
        EXPECT_EQ(result.unreadTags.firstPath, mounted + "/" + name + ".mp3");
        EXPECT_EQ(result.unreadTags.firstReason, qt_error_string(error));
    }
}

TEST_F(TaggedRun, StoppedWhileReadingLeavesTheFilesAndTheCacheAsTheyWere) {
    // Three hundred songs in as many folders, so that plenty is left to do when the stop comes.
    for (int i = 0; i < 300; ++i) {
        writeSong(music + QString("/%1/a.mp3").arg(i), "Ann", "Song");
    }
    // A page is put there beforehand, so that a stopped run that replaced or emptied it would be
    // found out.
    writeFile(files().listFile, "the previous page\r\n");
    std::stop_source stop;
    const SongListResult result =
        test::runListing(files(), music, stop.get_token(), [&](RunStep step) {
            // Asking for the stop from within the run's own report of a step puts it at the same
            // point each time, without relying on a timer.
            if (step == RunStep::Listing) {
                stop.request_stop();
            }
        });
    EXPECT_TRUE(result.stopped);
    EXPECT_EQ(readFile(files().listFile), "the previous page\r\n");
    // No run came before this one, so a cache file here could only be one that the stopped run had
    // written.
    EXPECT_FALSE(QFile::exists(folders.tagCacheFile()));
}

}  // namespace
}  // namespace melorack
