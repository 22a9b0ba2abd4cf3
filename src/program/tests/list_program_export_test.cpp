// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program with --list, --playlist and --csv as a child process: the
// playlist and the table by their bytes, read back by a real player and a
// real CSV reader, standard output as a file, the files refused before the
// run, and a full disk.
#include "list_program_fixture.h"

#include "case_name.h"

#include <QFile>
#include <QJsonArray>
#include <QJsonDocument>
#include <QProcess>
#include <QRegularExpression>
#include <QStandardPaths>

#include <ostream>

namespace melorack::test {
namespace {

// One song of the library: its path below the music folder as bytes, and
// what the table shows of it (the formula guard included).
struct Song {
    QByteArray relative;
    QByteArray entry;  // as the page shows it
    QByteArray artist;
    QByteArray title;
};

const QList<Song> library{
    {"A & B/Ann - One, two.mp3", "Ann - One, two", "Ann", "One, two"},
    {"#Top - Hash.mp3", "#Top - Hash", "#Top", "Hash"},
    {"sub/=Sum - +Plus.mp3", "=Sum - +Plus", "'=Sum", "'+Plus"},
    {"sub/@at - -minus.mp3", "@at - -minus", "'@at", "'-minus"},
    {"Zo\xc3\xab - \xc3\x9cn\xc3\xaf.mp3", "Zo\xc3\xab - \xc3\x9cn\xc3\xaf", "Zo\xc3\xab",
     "\xc3\x9cn\xc3\xaf"},
    {"Latin/Bj\xf6rk - Two.mp3", "Bj\xef\xbf\xbdrk - Two", "Bj\xef\xbf\xbdrk", "Two"},
    {"q/Say \"hi\" - x.mp3", "Say \"hi\" - x", "Say \"hi\"", "x"},
    {"NoArtist.mp3", "NoArtist", "", "NoArtist"},
    {"Smith, John - Hit.mp3", "Smith, John - Hit", "Smith", "John - Hit"},
};

// Forty frames of silence, which a real player opens as an MP3 file.
QByteArray silentMp3() {
    QByteArray frame(417, '\0');
    frame[0] = '\xff';
    frame[1] = '\xfb';
    frame[2] = '\x90';
    frame[3] = '\x64';
    return frame.repeated(40);
}

QByteArray shown(const QByteArray& bytes) {
    return QString::fromUtf8(bytes).toUtf8();
}

QByteArray csvField(const QByteArray& field) {
    if (!field.contains(',') && !field.contains('"')) {
        return field;
    }
    QByteArray quoted = field;
    return '"' + quoted.replace("\"", "\"\"") + '"';
}

class ListExport : public ListProgramTest {
protected:
    void SetUp() override {
        for (const Song& song : library) {
            const qsizetype slash = song.relative.lastIndexOf('/');
            const QString folder =
                music() +
                (slash < 0 ? QString() : '/' + QString::fromUtf8(song.relative.left(slash)));
            QDir().mkpath(folder);
            writeRawNamedFile(folder, song.relative.mid(slash + 1), silentMp3());
        }
        QDir().mkpath(folders.path(QStringLiteral("out")));
    }

    QByteArray musicBytes() const { return QFile::encodeName(music()); }

    // The songs in the order of the listing the run wrote.
    QList<Song> listedSongs() const {
        QList<Song> songs;
        for (const QByteArray& line : readFile(folders.listingFile()).split('\n')) {
            for (const Song& song : library) {
                if (line.chopped(line.endsWith('\r') ? 1 : 0) ==
                    musicBytes() + '/' + song.relative) {
                    songs.append(song);
                }
            }
        }
        return songs;
    }

    // The playlist of the listed songs, their paths relative to `folder`
    // where they lie below it.
    QByteArray expectedPlaylist(const QByteArray& folder) const {
        QByteArray text("#EXTM3U\n");
        for (const Song& song : listedSongs()) {
            const QByteArray path = musicBytes() + '/' + song.relative;
            QByteArray written = path;
            if (path.startsWith(folder + '/')) {
                written = path.mid(folder.size() + 1);
                if (written.startsWith('#')) {
                    written.prepend("./");
                }
            }
            text += "#EXTINF:-1," + song.entry + '\n' + written + '\n';
        }
        return text;
    }

    QByteArray expectedTable() const {
        QByteArray text("Artist,Title,File\r\n");
        for (const Song& song : listedSongs()) {
            text += csvField(song.artist) + ',' + csvField(song.title) + ',' +
                    csvField(shown(musicBytes() + '/' + song.relative)) + "\r\n";
        }
        return text;
    }

    QStringList exportArguments(const QString& playlist, const QString& table) const {
        return values(music(), page(), QStringLiteral("Ann")) +
               QStringList{QStringLiteral("--playlist"), playlist, QStringLiteral("--csv"), table};
    }
};

const QRegularExpression closingLine(
    QStringLiteral("^MP3 list completed in [0-9]+(\\.[0-9]+)?(e-[0-9]+)? seconds\\.\\n$"));

// Each file by its bytes: relative paths below the playlist's folder (a
// leading "#" behind "./"), raw name bytes, LF; the table in UTF-8 with CR
// LF, quoted fields, U+FFFD and the formula guard. The page is the same as
// a run without them writes.
TEST_F(ListExport, WritesThePlaylistAndTheTableBesideThePage) {
    const Ended plain = runList(values(music(), page(), QStringLiteral("Ann")));
    ASSERT_EQ(plain.exitStatus, 0) << plain.standardError.toStdString();
    const QByteArray pageAlone = readFile(page());

    const QString playlist = music() + QStringLiteral("/mp3s.m3u8");
    const QString table = folders.path(QStringLiteral("out/mp3s.csv"));
    const Ended ended = runList(exportArguments(playlist, table));
    ASSERT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_TRUE(closingLine.match(QString::fromUtf8(ended.standardOutput)).hasMatch())
        << ended.standardOutput.toStdString();
    EXPECT_EQ(ended.standardError, QByteArray());
    EXPECT_EQ(readFile(page()), pageAlone);
    ASSERT_EQ(listedSongs().size(), library.size());
    EXPECT_EQ(readFile(playlist), expectedPlaylist(musicBytes()));
    EXPECT_EQ(readFile(table), expectedTable());
    EXPECT_TRUE(readFile(playlist).contains("./#Top - Hash.mp3\n"));
    EXPECT_TRUE(readFile(playlist).contains("Latin/Bj\xf6rk - Two.mp3\n"));
}

// A playlist outside the listed folder names every song by its absolute path.
TEST_F(ListExport, APlaylistOutsideTheFolderHasAbsolutePaths) {
    const QString playlist = folders.path(QStringLiteral("out/mp3s.m3u8"));
    const Ended ended =
        runList(exportArguments(playlist, folders.path(QStringLiteral("out/t.csv"))));
    ASSERT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_EQ(readFile(playlist), expectedPlaylist(QFile::encodeName(folders.path("out"))));
    EXPECT_TRUE(readFile(playlist).contains('\n' + musicBytes() + "/A & B/Ann - One, two.mp3\n"));
}

// Debian's mpv, started from another current folder, opens every entry of
// the playlist, odd names and Latin-1 bytes included.
TEST_F(ListExport, ARealPlayerOpensEveryEntryFromAnotherFolder) {
    const QString mpv = QStandardPaths::findExecutable(QStringLiteral("mpv"));
    if (mpv.isEmpty()) {
        GTEST_SKIP() << "mpv is not installed: the player's check is skipped";
    }
    const QString playlist = music() + QStringLiteral("/mp3s.m3u8");
    ASSERT_EQ(runList(exportArguments(playlist, folders.path("out/t.csv"))).exitStatus, 0);

    QProcess player;
    player.setWorkingDirectory(QStringLiteral("/"));
    player.setProcessChannelMode(QProcess::MergedChannels);
    player.start(mpv, {QStringLiteral("--no-config"), QStringLiteral("--playlist=") + playlist,
                       QStringLiteral("--frames=0"), QStringLiteral("--ao=null"),
                       QStringLiteral("--vo=null")});
    ASSERT_TRUE(player.waitForFinished(60000));
    const QByteArray said = player.readAll();
    EXPECT_EQ(player.exitCode(), 0) << said.toStdString();
    EXPECT_EQ(said.count("(+) Audio"), library.size()) << said.toStdString();
    EXPECT_FALSE(said.contains("Failed")) << said.toStdString();
}

// Python's csv module reads the header and one row a song, every field as
// written (the guard's "'" in front of a formula's first character).
TEST_F(ListExport, PythonsCsvModuleReadsTheTableBack) {
    const QString table = folders.path(QStringLiteral("out/mp3s.csv"));
    ASSERT_EQ(runList(exportArguments(folders.path("out/p.m3u8"), table)).exitStatus, 0);

    QProcess python;
    python.start(QStringLiteral("/usr/bin/python3"),
                 {QStringLiteral("-c"),
                  QStringLiteral("import csv, json, sys\n"
                                 "with open(sys.argv[1], newline='', encoding='utf-8') as f:\n"
                                 "    print(json.dumps(list(csv.reader(f, strict=True))))\n"),
                  table});
    ASSERT_TRUE(python.waitForFinished(60000));
    ASSERT_EQ(python.exitCode(), 0) << python.readAllStandardError().toStdString();
    const QJsonArray rows = QJsonDocument::fromJson(python.readAllStandardOutput()).array();
    const QList<Song> songs = listedSongs();
    ASSERT_EQ(rows.size(), songs.size() + 1);
    EXPECT_EQ(rows[0].toArray(), QJsonArray({"Artist", "Title", "File"}));
    for (qsizetype i = 0; i < songs.size(); ++i) {
        const QJsonArray row = rows[i + 1].toArray();
        ASSERT_EQ(row.size(), 3);
        EXPECT_EQ(row[0].toString(), QString::fromUtf8(songs[i].artist));
        EXPECT_EQ(row[1].toString(), QString::fromUtf8(songs[i].title));
        EXPECT_EQ(row[2].toString(), QString::fromUtf8(musicBytes() + '/' + songs[i].relative));
    }
}

// LibreOffice Calc, where it is installed, reads the same rows: the header
// and one a song, every field as written.
TEST_F(ListExport, LibreOfficeCalcReadsTheSameRows) {
    const QString office = QStandardPaths::findExecutable(QStringLiteral("soffice"));
    if (office.isEmpty()) {
        GTEST_SKIP() << "LibreOffice is not installed: the spreadsheet's check is skipped";
    }
    const QString table = folders.path(QStringLiteral("out/mp3s.csv"));
    ASSERT_EQ(runList(exportArguments(folders.path("out/p.m3u8"), table)).exitStatus, 0);
    const QString converted = folders.path(QStringLiteral("calc"));
    QProcess calc;
    calc.start(office,
               {QStringLiteral("-env:UserInstallation=file://") + folders.path("office-profile"),
                QStringLiteral("--headless"), QStringLiteral("--infilter=CSV:44,34,76,1"),
                QStringLiteral("--convert-to"),
                QStringLiteral("csv:Text - txt - csv (StarCalc):44,34,76,1,,0,false,true"),
                QStringLiteral("--outdir"), converted, table});
    ASSERT_TRUE(calc.waitForFinished(180000));
    ASSERT_EQ(calc.exitCode(), 0) << calc.readAllStandardError().toStdString();
    // Written back as Calc writes a table (LF line ends), it is the same
    // table: every row and field as it was, the guard's "'" kept as text.
    const QByteArray rows = readFile(converted + QStringLiteral("/mp3s.csv"));
    EXPECT_EQ(rows.count('\n'), library.size() + 1) << rows.toStdString();
    EXPECT_EQ(rows, readFile(table).replace("\r\n", "\n"));
}

// "-" writes that file to standard output, and the closing message goes to
// standard error; the page on standard output leaves nothing behind.
TEST_F(ListExport, WritesOneFileToStandardOutput) {
    const QString table = folders.path(QStringLiteral("out/mp3s.csv"));
    const Ended playlistOut = runList(exportArguments(QStringLiteral("-"), table));
    ASSERT_EQ(playlistOut.exitStatus, 0) << playlistOut.standardError.toStdString();
    EXPECT_EQ(playlistOut.standardOutput, expectedPlaylist(QFile::encodeName(folders.work())));
    EXPECT_TRUE(closingLine.match(QString::fromUtf8(playlistOut.standardError)).hasMatch())
        << playlistOut.standardError.toStdString();

    const Ended tableOut =
        runList(exportArguments(folders.path("out/p.m3u8"), QStringLiteral("-")));
    ASSERT_EQ(tableOut.exitStatus, 0) << tableOut.standardError.toStdString();
    EXPECT_EQ(tableOut.standardOutput, readFile(table));
    EXPECT_EQ(tableOut.standardOutput, expectedTable());

    const QByteArray pageOnDisk = readFile(page());
    const QString temporary = folders.path(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    QProcessEnvironment environment = noDisplayEnvironment(home(), folders.profile());
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    ChildProgram pageChild(environment);
    pageChild.start(
        QStringLiteral(MELORACK_PROGRAM),
        {QStringLiteral("--list"), QStringLiteral("--from"), music(), QStringLiteral("--to"),
         QStringLiteral("-"), QStringLiteral("--name"), QStringLiteral("Ann")},
        folders.work());
    const Ended pageOut = pageChild.finish();
    ASSERT_EQ(pageOut.exitStatus, 0) << pageOut.standardError.toStdString();
    EXPECT_EQ(pageOut.standardOutput, pageOnDisk);
    EXPECT_TRUE(closingLine.match(QString::fromUtf8(pageOut.standardError)).hasMatch());
    EXPECT_EQ(entriesOf(temporary), QStringList());
}

// A reader that goes away early (head) ends the run with exit 1 and the
// reason, and the page made for standard output does not stay behind.
TEST_F(ListExport, AReaderThatGoesAwayEarlyLeavesNothingBehind) {
    for (int i = 0; i < 3000; ++i) {
        writeFile(music() + QStringLiteral("/many/Artist %1 - A long title of a song.mp3").arg(i));
    }
    const QString temporary = folders.path(QStringLiteral("tmp"));
    QDir().mkpath(temporary);
    QProcessEnvironment environment = noDisplayEnvironment(home(), folders.profile());
    environment.insert(QStringLiteral("TMPDIR"), temporary);
    ChildProgram shell(environment);
    shell.start(QStringLiteral("/bin/bash"),
                {QStringLiteral("-c"),
                 QStringLiteral("\"$0\" --list --from \"$1\" --to - --name Ann | head -c 1 "
                                ">/dev/null; exit ${PIPESTATUS[0]}"),
                 QStringLiteral(MELORACK_PROGRAM), music()},
                folders.work());
    const Ended ended = shell.finish();
    EXPECT_EQ(ended.exitStatus, 1) << ended.standardError.toStdString();
    EXPECT_TRUE(ended.standardError.contains(
        "Could not write the song list to standard output\n\nBroken pipe\n"))
        << ended.standardError.toStdString();
    EXPECT_EQ(entriesOf(temporary), QStringList());
}

// Two files on standard output, or the artist page beside a page that has
// none, are usage errors: nothing is read or written.
TEST_F(ListExport, TwoOnStandardOutputAreAUsageError) {
    const QMap<QString, QString> before = everyNode();
    for (const QStringList& arguments :
         {QStringList{"--to", "-", "--csv", "-"}, QStringList{"--to", "-", "--artists"},
          QStringList{"--playlist", "-", "--csv", "-"}}) {
        const Ended ended = runList(QStringList{"--from", music()} + arguments);
        EXPECT_EQ(ended.exitStatus, 2) << arguments.join(' ').toStdString();
        EXPECT_EQ(ended.standardOutput, QByteArray());
        EXPECT_TRUE(ended.standardError.startsWith("melorack: "));
    }
    EXPECT_EQ(everyNode(), before);
}

struct RefusedCase : NamedCase {
    // Makes what the playlist's path names; false when it cannot be made here.
    bool (*make)(const ListExport& test, const QString& path);
    const char* reason;  // a part of the message
};

void PrintTo(const RefusedCase& tested, std::ostream* out) {
    *out << tested.name;
}

class RefusedFile : public ListExport, public testing::WithParamInterface<RefusedCase> {};

// What the playlist's path names is refused before the run, with exit 1: no
// file changes, the page and the listing included.
TEST_P(RefusedFile, IsRefusedBeforeTheRun) {
    const QString playlist = folders.path(QStringLiteral("out/p.m3u8"));
    writeFile(page(), "old page");
    writeFile(folders.listingFile(), "old listing");
    if (!GetParam().make(*this, playlist)) {
        GTEST_SKIP() << deviceSkipMessage;
    }
    const QMap<QString, QString> before = everyNode();
    const Ended ended = runList(exportArguments(playlist, folders.path("out/t.csv")));
    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_EQ(ended.standardOutput, QByteArray());
    EXPECT_TRUE(ended.standardError.startsWith("Could not write the playlist\n" +
                                               QFile::encodeName(playlist) + "\n\n"))
        << ended.standardError.toStdString();
    EXPECT_TRUE(ended.standardError.contains(GetParam().reason))
        << ended.standardError.toStdString();
    EXPECT_EQ(everyNode(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Nodes, RefusedFile,
    testing::Values(
        RefusedCase{"Fifo",
                    [](const ListExport&, const QString& path) {
                        makeFifo(path);
                        return true;
                    },
                    "Not a regular file"},
        RefusedCase{"Device",
                    [](const ListExport&, const QString& path) { return makeNullDevice(path); },
                    "Not a regular file"},
        RefusedCase{"Socket",
                    [](const ListExport&, const QString& path) {
                        makeSocket(path);
                        return true;
                    },
                    "Not a regular file"},
        RefusedCase{"Folder",
                    [](const ListExport&, const QString& path) { return QDir().mkpath(path); },
                    "Is a directory"},
        RefusedCase{"LinkToTheListing",
                    [](const ListExport& test, const QString& path) {
                        makeLink(test.folders.listingFile(), path);
                        return true;
                    },
                    "This is Melorack's own listing file"},
        RefusedCase{"LinkToThePage",
                    [](const ListExport& test, const QString& path) {
                        makeLink(test.page(), path);
                        return true;
                    },
                    "which the run writes too"},
        RefusedCase{"LinkToTheTable",
                    [](const ListExport& test, const QString& path) {
                        writeFile(test.folders.path("out/t.csv"), "old table");
                        makeLink(test.folders.path("out/t.csv"), path);
                        return true;
                    },
                    "which the run writes too"}),
    test::caseName<RefusedCase>);

// A run whose page cannot be written keeps the old playlist and table byte
// for byte, with no new file left beside them.
TEST_F(ListExport, AFailedRunKeepsTheOldFiles) {
    const QString playlist = folders.path(QStringLiteral("out/p.m3u8"));
    const QString table = folders.path(QStringLiteral("out/t.csv"));
    writeFile(playlist, "old playlist");
    writeFile(table, "old table");
    const Ended ended = runList(
        values(music(), folders.path(QStringLiteral("none/mp3s.html")), QStringLiteral("Ann")) +
        QStringList{QStringLiteral("--playlist"), playlist, QStringLiteral("--csv"), table});
    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_TRUE(ended.standardError.startsWith("Could not write the song list\n"))
        << ended.standardError.toStdString();
    EXPECT_EQ(readFile(playlist), QByteArray("old playlist"));
    EXPECT_EQ(readFile(table), QByteArray("old table"));
    EXPECT_EQ(entriesOf(folders.path(QStringLiteral("out"))), QStringList({"p.m3u8", "t.csv"}));
}

// A full disk: the page is new, the playlist is the old one byte for byte,
// and the run says so with exit 1.
TEST_F(ListExport, AFullDiskKeepsTheOldPlaylist) {
    const QString full = folders.path(QStringLiteral("full"));
    QDir().mkpath(full);
    SmallTmpfs disk(full);
    if (!disk.isMounted()) {
        GTEST_SKIP() << tmpfsSkipMessage;
    }
    const QString playlist = full + QStringLiteral("/p.m3u8");
    writeFile(playlist, "#EXTM3U\nold\n");
    ASSERT_TRUE(disk.fill());
    const Ended ended = runList(exportArguments(playlist, folders.path("out/t.csv")));
    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_TRUE(ended.standardError.contains("The song list " + QFile::encodeName(page()) +
                                             " is new, but the playlist beside it could not be "
                                             "written: the old one stays as it was."))
        << ended.standardError.toStdString();
    EXPECT_TRUE(ended.standardError.contains("No space left on device"));
    EXPECT_EQ(readFile(playlist), QByteArray("#EXTM3U\nold\n"));
    EXPECT_EQ(readFile(folders.path("out/t.csv")), expectedTable());
    EXPECT_TRUE(readFile(page()).contains(" 9  total songs<br>"));
}

}  // namespace
}  // namespace melorack::test
