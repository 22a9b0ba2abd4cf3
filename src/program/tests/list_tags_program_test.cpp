// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// `melorack --list` naming the songs by their tags: the options, the choices
// file, the pages' bytes, songs that cannot be read, the cache when the run
// is killed and when two instances run at once.
#include "list_program_fixture.h"

#include "case_name.h"
#include "failing_fs.h"
#include "tag_cache.h"
#include "tagged_songs.h"

#include <QFile>
#include <QRandomGenerator>
#include <QRegularExpression>
#include <QStandardPaths>
#include <QThread>

#include <csignal>

namespace melorack::test {
namespace {

class ListTags : public ListProgramTest {
protected:
    void SetUp() override {
        ASSERT_TRUE(writeTaggedSong(music() + "/Ann Lee/Best/01 - x.mp3", "Ann Lee", "One & Only"));
        ASSERT_TRUE(writeTaggedSong(music() + "/Zed/02 - y.mp3", "", "Two"));
        ASSERT_TRUE(writeTaggedSong(music() + "/misc/Émile - Trois.mp3", "", ""));
        ASSERT_TRUE(writeTaggedSong(music() + "/misc/later/10 - z.mp3", "ann lee", "Four"));
        QDir().mkpath(folders.path("out"));
    }
    QStringList withTags(const QStringList& more = {}) const {
        return values(music(), page(), "Ann") + more;
    }
    QString choicesFile() const { return folders.profile() + "/melorack.conf"; }
    QByteArray songLines() const {
        const QByteArray written = readFile(page());
        return written.mid(written.indexOf("<br>\r\n<br>\r\n") + 12);
    }
};

TEST_F(ListTags, NamesTheSongsByTheirTagsWithOneRowAnArtist) {
    const Ended ended = runList(withTags({"--tags", "--artists"}));
    ASSERT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_EQ(ended.standardError, QByteArray());
    EXPECT_EQ(songLines(), QByteArray("Ann Lee - One &amp; Only<br>\r\n"
                                      "Émile - Trois<br>\r\n"
                                      "ann lee - Four<br>\r\n"
                                      "Zed - Two<br>\r\n"
                                      "</body></html>\r\n"));
    EXPECT_EQ(readFile(artistPage()),
              QByteArray("<html><head><title>\r\nAnn's MP3 Artist List\r\n</title></head><body>\r\n"
                         "<table><tr><td>\r\n 3  Artists\r\n</td><td align=right>\r\n"
                         "# of Songs\r\n</td></tr><tr><td colspan=2><hr></td></tr>\r\n"
                         "<tr><td>Ann Lee</td><td align=right>2</td></tr>\r\n"
                         "<tr><td>Émile</td><td align=right>1</td></tr>\r\n"
                         "<tr><td>Zed</td><td align=right>1</td></tr>\r\n"
                         "</table></body></html>\r\n"));
    EXPECT_FALSE(QFile::exists(choicesFile())) << "the list wrote the choices";
    EXPECT_TRUE(QFile::exists(folders.tagCacheFile()));
}

// The table of a run with tags has their album, track and year too (empty
// where the tags have none), and the playlist names the songs as the page
// does; without tags, the table has its three columns alone.
TEST_F(ListTags, GivesTheTableTheTagsColumnsAndThePlaylistTheTaggedNames) {
    QDir().mkpath(music() + "/Cy");
    ASSERT_TRUE(writeTaggedSong(QFile::encodeName(music() + "/Cy/03 - t.mp3"),
                                {TagsToWrite::Kind::Id3v24, TagsToWrite::Encoding::Utf8, "Cy",
                                 "Tune", "=Best, Of", 3, 1999, 0}));
    const QString table = folders.path("out/t.csv");
    const QString playlist = folders.path("out/p.m3u8");
    const Ended ended = runList(withTags({"--tags", "--csv", table, "--playlist", playlist}));
    ASSERT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    const QByteArray rows = readFile(table);
    EXPECT_TRUE(rows.startsWith("Artist,Title,File,Album,Track,Year\r\n")) << rows.toStdString();
    EXPECT_EQ(rows.count("\r\n"), 6) << rows.toStdString();
    EXPECT_TRUE(rows.contains("\r\nCy,Tune," + QFile::encodeName(music()) +
                              "/Cy/03 - t.mp3,\"'=Best, Of\",3,1999\r\n"))
        << rows.toStdString();
    EXPECT_TRUE(
        rows.contains("\r\nZed,Two," + QFile::encodeName(music()) + "/Zed/02 - y.mp3,,,\r\n"))
        << rows.toStdString();
    const QByteArray entries = readFile(playlist);
    EXPECT_TRUE(entries.contains("#EXTINF:-1,Cy - Tune\n")) << entries.toStdString();
    EXPECT_TRUE(entries.contains("#EXTINF:-1,Ann Lee - One & Only\n")) << entries.toStdString();

    ASSERT_EQ(runList(withTags({"--no-tags", "--csv", table})).exitStatus, 0);
    const QByteArray plain = readFile(table);
    EXPECT_TRUE(plain.startsWith("Artist,Title,File\r\n")) << plain.toStdString();
    EXPECT_TRUE(plain.contains("\r\n03,t," + QFile::encodeName(music()) + "/Cy/03 - t.mp3\r\n"))
        << plain.toStdString();
}

TEST_F(ListTags, FollowsTheSavedChoiceThatNoTagsOverridesAndNeverWritesIt) {
    writeFile(choicesFile(), "[General]\nReadTags=true\n");
    ASSERT_EQ(runList(withTags()).exitStatus, 0);
    EXPECT_TRUE(songLines().startsWith("Ann Lee - One &amp; Only<br>\r\n"));
    ASSERT_EQ(runList(withTags({"--no-tags"})).exitStatus, 0);
    EXPECT_TRUE(songLines().startsWith("01 - x<br>\r\n")) << songLines().toStdString();
    EXPECT_EQ(readFile(choicesFile()), "[General]\nReadTags=true\n");
}

struct DamagedChoices : NamedCase {
    void (*make)(const QString& path);
};

class ListTagsDamagedChoices : public ListTags,
                               public testing::WithParamInterface<DamagedChoices> {};

// A choices file that cannot be read fails the run that needs it, as the
// settings file does; --tags and --no-tags need none.
TEST_P(ListTagsDamagedChoices, FailsTheRunThatNeedsIt) {
    GetParam().make(choicesFile());
    const QString before = nodeAt(choicesFile());
    const Ended ended = runList(withTags());
    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_TRUE(ended.standardError.startsWith("Could not read the choices"))
        << ended.standardError.toStdString();
    EXPECT_FALSE(QFile::exists(page()));
    EXPECT_EQ(runList(withTags({"--tags"})).exitStatus, 0);
    EXPECT_EQ(nodeAt(choicesFile()), before);
}

INSTANTIATE_TEST_SUITE_P(
    Damages, ListTagsDamagedChoices,
    testing::Values(DamagedChoices{{"NoChoice"},
                                   [](const QString& path) {
                                       writeFile(path, "[General]\nReadTags=maybe\n");
                                   }},
                    DamagedChoices{{"Folder"}, [](const QString& path) { QDir().mkpath(path); }},
                    DamagedChoices{{"Fifo"}, [](const QString& path) { makeFifo(path); }}),
    caseName<DamagedChoices>);

TEST_F(ListTags, ThatCouldNotReadSomeSongsWritesThePagesAndExitsWithThree) {
    const QString mounted = folders.path("failing");
    QDir().mkpath(mounted);
    const FailingFileSystem disk(music(), mounted);
    if (!disk.isMounted()) {
        GTEST_SKIP() << fuseSkipMessage;
    }
    const Ended ended = runList(values(mounted, page(), "Ann") << "--tags");
    EXPECT_EQ(ended.exitStatus, 3);
    EXPECT_TRUE(ended.standardOutput.startsWith("MP3 list completed in "));
    EXPECT_TRUE(QRegularExpression("^4 songs' tags could not be read; the first: " +
                                   QRegularExpression::escape(mounted) +
                                   "/[^\\n]+\\.mp3 \\(Input/output error\\)\\n$")
                    .match(QString::fromUtf8(ended.standardError))
                    .hasMatch())
        << ended.standardError.toStdString();
    // The file names' rule, a track number giving way to the folders.
    EXPECT_TRUE(readFile(page()).contains("\r\nAnn Lee - x<br>\r\n"));
    EXPECT_TRUE(readFile(page()).contains("\r\nZed - y<br>\r\n"));
}

// The songs a run opens, as strace sees its calls to open a file.
QStringList openedSongs(const QString& traceLog) {
    QStringList opened;
    for (const QByteArray& line : readFile(traceLog).split('\n')) {
        if ((line.contains("open(") || line.contains("openat(") || line.contains("openat2(")) &&
            line.contains(".mp3\"")) {
            opened.append(QString::fromUtf8(line));
        }
    }
    return opened;
}

// A later run opens no unchanged song: it takes the tags from the cache, and
// opens only the song that changed.
TEST_F(ListTags, ALaterRunOpensOnlyTheSongsThatChanged) {
    if (QStandardPaths::findExecutable("strace").isEmpty()) {
        GTEST_SKIP() << "strace is not installed: the count of opened songs is skipped";
    }
    ASSERT_EQ(runList(withTags({"--tags"})).exitStatus, 0);
    const QString trace = folders.path("trace.log");
    // With -y the descriptor of the folder a song is opened in shows its path.
    const QStringList traced{"-f",
                             "-qq",
                             "-y",
                             "-e",
                             "trace=open,openat,openat2",
                             "-o",
                             trace,
                             QStringLiteral(MELORACK_PROGRAM),
                             "--list"};
    // The leak checker of a sanitized build cannot work under a tracer.
    QProcessEnvironment environment = noDisplayEnvironment(home(), folders.profile());
    environment.insert("ASAN_OPTIONS",
                       environment.value("ASAN_OPTIONS") + QStringLiteral(":detect_leaks=0"));
    ChildProgram tracing{environment};
    tracing.start("strace", traced + withTags({"--tags"}), folders.work());
    ASSERT_EQ(tracing.finish().exitStatus, 0);
    EXPECT_EQ(openedSongs(trace), QStringList());
    ASSERT_TRUE(writeTaggedSong(music() + "/Zed/02 - y.mp3", "", "Two again"));
    tracing.start("strace", traced + withTags({"--tags"}), folders.work());
    ASSERT_EQ(tracing.finish().exitStatus, 0);
    const QStringList opened = openedSongs(trace);
    ASSERT_EQ(opened.size(), 1) << opened.join('\n').toStdString();
    EXPECT_TRUE(opened[0].contains("/Zed/02 - y.mp3") ||
                opened[0].contains("/Zed>, \"02 - y.mp3\""))
        << opened[0].toStdString();
    EXPECT_TRUE(songLines().contains("Zed - Two again<br>\r\n"));
}

// Killed at any moment, a run leaves the cache as it was or whole and new.
TEST_F(ListTags, KilledAtAnyMomentLeavesTheCacheOldOrWhole) {
    for (int i = 0; i < 400; ++i) {
        ASSERT_TRUE(writeTaggedSong(music() + QString("/many/%1/Song %1.mp3").arg(i),
                                    QString("Artist %1").arg(i % 7), QString("Title %1").arg(i)));
    }
    for (int round = 0; round < 12; ++round) {
        // A new song each round, so that each run writes a new cache.
        ASSERT_TRUE(writeTaggedSong(music() + QString("/new/%1.mp3").arg(round), "New", "Song"));
        startList(withTags({"--tags"}));
        QThread::msleep(QRandomGenerator::global()->bounded(5, 250));
        child.sendSignal(SIGKILL);
        child.finish();
        if (QFile::exists(folders.tagCacheFile())) {
            TagCache cache(folders.tagCacheFile());
            cache.load(std::stop_token());
            EXPECT_TRUE(cache.loadedWhole()) << "round " << round;
        }
    }
    ASSERT_EQ(runList(withTags({"--tags"})).exitStatus, 0);
    TagCache cache(folders.tagCacheFile());
    cache.load(std::stop_token());
    EXPECT_TRUE(cache.loadedWhole());
    EXPECT_EQ(cache.entryCount(), 4 + 400 + 12);
}

// Two instances with profile folders of their own share the cache.
TEST_F(ListTags, TwoInstancesAtOnceNeverDamageTheCache) {
    for (int i = 0; i < 300; ++i) {
        ASSERT_TRUE(writeTaggedSong(music() + QString("/many/%1.mp3").arg(i), "Ann", "Song"));
    }
    const QString otherProfile = folders.path("other-profile");
    QDir().mkpath(otherProfile);
    for (int round = 0; round < 4; ++round) {
        ASSERT_TRUE(writeTaggedSong(music() + QString("/new/%1.mp3").arg(round), "New", "Song"));
        ChildProgram other{noDisplayEnvironment(home(), otherProfile)};
        other.start(QStringLiteral(MELORACK_PROGRAM),
                    QStringList{"--list"} + values(music(), folders.path("out/other.html"), "Bo") +
                        QStringList{"--tags"},
                    folders.work());
        startList(withTags({"--tags"}));
        EXPECT_EQ(child.finish().exitStatus, 0);
        EXPECT_EQ(other.finish().exitStatus, 0);
        TagCache cache(folders.tagCacheFile());
        cache.load(std::stop_token());
        EXPECT_TRUE(cache.loadedWhole()) << "round " << round;
        EXPECT_EQ(cache.entryCount(), 4 + 300 + round + 1);
    }
}

}  // namespace
}  // namespace melorack::test
