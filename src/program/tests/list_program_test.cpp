// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program with --list, started as a child process with no display:
// its exit statuses, what it prints on standard output and error, and every
// file's bytes after it.
#include "list_program_fixture.h"

#include "path_bytes.h"

#include "case_name.h"
#include "failing_fs.h"
#include "print_text.h"
#include "settings_file.h"

#include <QFile>
#include <QRegularExpression>
#include <QScopeGuard>

#include <ostream>

#include <fcntl.h>
#include <sys/mount.h>
#include <unistd.h>

namespace melorack::test {
namespace {

// The number may be whole, hold a fraction or end in a negative exponent: 3, 0.25 and 1.2e-05 all
// match. The anchors leave no room for a second message, so a run with --artists, which prints one
// more line, is checked with a pattern of its own.
const QRegularExpression closingMessage(
    QStringLiteral("^MP3 list completed in [0-9]+(\\.[0-9]+)?(e-[0-9]+)? seconds\\.\\n$"));

bool isClosingMessage(const QByteArray& text) {
    return closingMessage.match(QString::fromUtf8(text)).hasMatch();
}

using ListProgram = ListProgramTest;

// A relative folder, taken from the current folder, whose songs' names are
// not all UTF-8: the listing keeps their bytes and the folder as typed.
TEST_F(ListProgram, ListsTheFolderGivenWithNoDisplayAndPrintsTheClosingMessage) {
    // The child starts in folders.work(), so the relative argument "music" leads here and not to
    // the folder that music() gives.
    writeFile(folders.work() + QStringLiteral("/music/a/Ann - One.mp3"));
    // The lone byte F6 is an o with two dots in Latin-1 but no valid UTF-8, so the name is handed
    // over as raw bytes and not as a QString.
    writeRawNamedFile(folders.work() + QStringLiteral("/music/b"), "Bj\xf6rk - Two.mp3");
    // The program does not make the page's folder: without this line the run would fail as the
    // PageInAFolderThatIsNotThere case does.
    QDir().mkpath(folders.path(QStringLiteral("out")));

    const Ended ended = runList(values(QStringLiteral("music"), page(), QStringLiteral("Ann")));
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_TRUE(isClosingMessage(ended.standardOutput)) << ended.standardOutput.toStdString();
    EXPECT_EQ(ended.standardError, QByteArray());
    // HTML text has to be valid, so the byte F6 shows up here as the replacement character U+FFFD,
    // EF BF BD in UTF-8. The listing checked next keeps F6 itself, because its paths must still
    // lead to the files.
    EXPECT_EQ(readFile(page()), QByteArray("<html>\r\n\r\n<head>\r\n  <title>\r\n"
                                           "    Ann's MP3 List\r\n  </title>\r\n</head>\r\n\r\n"
                                           "<body>\r\n\r\nAnn's MP3 List<br>\r\n"
                                           " 2  total songs<br>\r\n<br>\r\n"
                                           "Ann - One<br>\r\nBj\xef\xbf\xbdrk - Two<br>\r\n"
                                           "</body></html>\r\n"));
    EXPECT_EQ(readFile(folders.listingFile()),
              QByteArray("music/a/Ann - One.mp3\r\nmusic/b/Bj\xf6rk - Two.mp3\r\n"));
    // No settings were written, and no run's file is left.
    EXPECT_EQ(entriesOf(folders.profile()), QStringList{QStringLiteral("mp3s.txt")});
    // The artist page is written on request only, and this run had no --artists.
    EXPECT_FALSE(QFile::exists(artistPage()));
}

// A folder given in Latin-1 reaches the walk with its own bytes.
TEST_F(ListProgram, TakesAFolderArgumentThatIsNotUtf8AsItsBytes) {
    writeRawNamedFile(music() + QStringLiteral("/Bj\xc3\xb6rk"), "x.mp3");
    makeRawNamedFolder(music(), "Bj\xf6rk");
    // The path is put together as bytes and opened with the system call, so that no conversion
    // from a QString can alter the F6 in the folder's name.
    const QByteArray song = QFile::encodeName(music()) + "/Bj\xf6rk/y.mp3";
    // One check covers both calls: when open fails it gives -1, and close(-1) fails as well. The
    // result is an empty file, which is enough, as the listing goes by names.
    ASSERT_EQ(close(open(song.constData(), O_WRONLY | O_CREAT, 0644)), 0);
    QDir().mkpath(folders.path(QStringLiteral("out")));

    // A QString has to carry the argument, so decodePathBytes turns the folder's raw bytes into
    // one. The test then shows the round trip: the folder is found only if the program ends up
    // with the byte F6 again.
    TerminalProgram latin1(
        QStringLiteral(MELORACK_PROGRAM),
        QStringList{QStringLiteral("--list")} +
            values(music() + decodePathBytes("/Bj\xf6rk"), page(), QStringLiteral("Ann")),
        noDisplayEnvironment(home(), folders.profile()), folders.work());
    const Ended ended = latin1.finish();
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    // The whole listing is compared, so x.mp3 from the neighbouring folder must be absent too. It
    // would appear if the argument had led to that folder or to the one above both.
    EXPECT_EQ(readFile(folders.listingFile()), QFile::encodeName(music()) + "/Bj\xf6rk/y.mp3\r\n");
}

// The values left out are the saved ones, which the list never changes.
TEST_F(ListProgram, TakesTheValuesLeftOutFromTheSettingsAndNeverWritesThem) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    QDir().mkpath(folders.path(QStringLiteral("out")));
    // The settings hold the folder, the page and the name, in that order, and each line here ends
    // in a different way. A reader that split at LF alone would leave a CR at the end of the
    // page's path and of the name.
    const QByteArray saved = QFile::encodeName(music()) + "\n" + QFile::encodeName(page()) +
                             "\r\nSue \xe9t\xe9\r";  // LF, CR LF, a lone CR, Latin-1
    writeFile(folders.settingsFile(), saved);
    // Taken before the first run and compared after the second, so that a write by either run
    // shows.
    const QString settingsBefore = nodeAt(folders.settingsFile());

    Ended ended = runList({});
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    // Each of the two E9 bytes becomes one U+FFFD, and the 's follows at once: the lone CR that
    // ended the line is not part of the name.
    EXPECT_TRUE(readFile(page()).contains("    Sue \xef\xbf\xbdt\xef\xbf\xbd's MP3 List\r\n"));

    ChildProgram second(noDisplayEnvironment(home(), folders.profile()));
    // Only the name is given, so the folder and the page must still come from the settings. The
    // title changes to Bob in the same page file, while the saved name stays Sue's.
    second.start(QStringLiteral(MELORACK_PROGRAM),
                 {QStringLiteral("--list"), QStringLiteral("--name"), QStringLiteral("Bob")},
                 folders.work());
    ended = second.finish();
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_TRUE(readFile(page()).contains("    Bob's MP3 List\r\n"));
    EXPECT_EQ(nodeAt(folders.settingsFile()), settingsBefore);
}

// With no settings file the values are the window's defaults: the music
// folder of the home folder, a page in the home folder, "Luser".
TEST_F(ListProgram, WithoutSettingsTakesTheWindowsDefaults) {
    // Neither a page nor its folder is prepared: the default page goes straight into the home
    // folder, which the fixture's constructor has made.
    writeFile(home() + QStringLiteral("/Music/Ann - One.mp3"));
    const Ended ended = runList({QStringLiteral("--artists")});
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    const QByteArray homePage = readFile(home() + QStringLiteral("/mp3s.html"));
    EXPECT_TRUE(homePage.contains("    Luser's MP3 List\r\n")) << homePage.toStdString();
    EXPECT_TRUE(homePage.contains("Ann - One<br>\r\n"));
    // The artist page's name comes from the song page's, with _artists put before the extension:
    // mp3s.html gives mp3s_artists.html.
    EXPECT_TRUE(QFile::exists(home() + QStringLiteral("/mp3s_artists.html")));
    EXPECT_FALSE(QFile::exists(folders.settingsFile()));
}

// Three songs by two artists, one of them in a subfolder, show that the artist page groups by the
// name before " - " and not by folder. The order of the pages is checked through the closing
// messages, which must come as song list, then artist list.
TEST_F(ListProgram, WithArtistsWritesTheArtistPageAfterTheSongPage) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    writeFile(music() + QStringLiteral("/Ann - Two.mp3"));
    writeFile(music() + QStringLiteral("/x/Bob & Co - Three.mp3"));
    QDir().mkpath(folders.path(QStringLiteral("out")));

    const Ended ended =
        runList(values(music(), page(), QStringLiteral("Ann")) << QStringLiteral("--artists"));
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_TRUE(QRegularExpression(QStringLiteral("^MP3 list completed in [0-9.e-]+ seconds\\.\\n"
                                                  "Artist list completed in [0-9.e-]+ "
                                                  "seconds\\.\\n$"))
                    .match(QString::fromUtf8(ended.standardOutput))
                    .hasMatch())
        << ended.standardOutput.toStdString();
    EXPECT_EQ(ended.standardError, QByteArray());
    // The heading counts artists, not songs: Ann with 2 and Bob & Co with 1 make 2. The ampersand
    // must be written as &amp;, as the name goes into HTML.
    EXPECT_EQ(readFile(artistPage()),
              QByteArray("<html><head><title>\r\nAnn's MP3 Artist List\r\n</title></head><body>\r\n"
                         "<table><tr><td>\r\n 2  Artists\r\n</td><td align=right>\r\n"
                         "# of Songs\r\n</td></tr><tr><td colspan=2><hr></td></tr>\r\n"
                         "<tr><td>Ann</td><td align=right>2</td></tr>\r\n"
                         "<tr><td>Bob &amp; Co</td><td align=right>1</td></tr>\r\n"
                         "</table></body></html>\r\n"));
}

// Folders that cannot be read are skipped: the pages are written, and the
// closing message's second paragraph goes to standard error with status 3.
TEST_F(ListProgram, ThatCouldNotReadSomeFoldersWritesThePagesAndExitsWithThree) {
    // The songs are written to the library folder, and the file system mounted at music() shows
    // them with faults added. The two folders with EIO in their names are the ones expected to
    // fail, so 2 of the 4 songs remain. Messages and listing give paths below music(), since that
    // is where the program looks.
    const QString source = folders.path(QStringLiteral("library"));
    writeFile(source + QStringLiteral("/Ann - One.mp3"));
    writeFile(source + QStringLiteral("/EIO/Bob - Lost.mp3"));
    writeFile(source + QStringLiteral("/EIO when read/Cy - Lost.mp3"));
    writeFile(source + QStringLiteral("/fine/Dee - Two.mp3"));
    const FailingFileSystem disk(source, music());
    if (!disk.isMounted()) {
        GTEST_SKIP() << fuseSkipMessage;
    }
    QDir().mkpath(folders.path(QStringLiteral("out")));

    const Ended ended =
        runList(values(music(), page(), QStringLiteral("Ann")) << QStringLiteral("--artists"));
    EXPECT_EQ(ended.exitStatus, 3);
    EXPECT_TRUE(ended.standardOutput.startsWith("MP3 list completed in "));
    EXPECT_TRUE(ended.standardOutput.contains("\nArtist list completed in "));
    // Both failed folders are counted, but only the first is named with its error.
    EXPECT_EQ(QString::fromUtf8(ended.standardError),
              QStringLiteral("2 folders could not be read; the first: ") + music() +
                  QStringLiteral("/EIO (Input/output error)\n"));
    const QByteArray written = readFile(page());
    EXPECT_TRUE(
        written.contains(" 2  total songs<br>\r\n<br>\r\nAnn - One<br>\r\nDee - Two<br>\r\n"))
        << written.toStdString();
    EXPECT_EQ(readFile(folders.listingFile()).count("\r\n"), 2);
    EXPECT_TRUE(QFile::exists(artistPage()));
}

// A folder mounted again below itself is listed once; the mount point, which
// the user may have expected listed, is named, and the status is 3.
TEST_F(ListProgram, ThatSkipsAFolderMountedBelowItselfNamesItAndExitsWithThree) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    writeFile(music() + QStringLiteral("/sub/Bob - Two.mp3"));
    QDir().mkpath(music() + QStringLiteral("/sub/again"));
    const QByteArray again = QFile::encodeName(music() + QStringLiteral("/sub/again"));
    // A plain bind without MS_REC shows the music folder once more at sub/again, where the inner
    // sub/again is just the empty folder beneath the mount. A walk that went in would find both
    // songs a second time and list 4 instead of 2.
    if (mount(QFile::encodeName(music()).constData(), again.constData(), nullptr, MS_BIND,
              nullptr) != 0) {
        GTEST_SKIP() << "a bind mount needs root (CAP_SYS_ADMIN): the check is skipped";
    }
    // The guard runs when the test's body ends, even after an early return, and so before the
    // fixture's folders are destroyed. MNT_DETACH takes the mount away from the tree at once, even
    // if something still uses it.
    const auto unmount = qScopeGuard([&] { umount2(again.constData(), MNT_DETACH); });
    QDir().mkpath(folders.path(QStringLiteral("out")));

    const Ended ended = runList(values(music(), page(), QStringLiteral("Ann")));
    // Nothing failed to be read here, yet the status is 3 as for unreadable folders, because the
    // user is told of a folder that was left out.
    EXPECT_EQ(ended.exitStatus, 3);
    EXPECT_TRUE(isClosingMessage(ended.standardOutput)) << ended.standardOutput.toStdString();
    EXPECT_EQ(QString::fromUtf8(ended.standardError),
              QStringLiteral("1 folder was not listed again: ") + music() +
                  QStringLiteral("/sub/again is the same folder as ") + music() +
                  QStringLiteral("\n"));
    EXPECT_EQ(readFile(folders.listingFile()), QFile::encodeName(music()) + "/Ann - One.mp3\r\n" +
                                                   QFile::encodeName(music()) +
                                                   "/sub/Bob - Two.mp3\r\n");
    EXPECT_TRUE(
        readFile(page()).contains(" 2  total songs<br>\r\n<br>\r\nAnn - One<br>\r\nBob - "
                                  "Two<br>\r\n"));
}

// A file system whose folders all report one inode number: every folder is
// listed, and the run completes with status 0.
TEST_F(ListProgram, ListsEveryFolderWhereAllReportOneInode) {
    const QString source = folders.path(QStringLiteral("library"));
    for (const char* file :
         {"Ann - One.mp3", "A/Bob - Two.mp3", "A/B/Cy - Three.mp3", "C/Dee - Four.mp3"}) {
        writeFile(source + QLatin1Char('/') + QLatin1String(file));
    }
    // This is the counterpart of the test above: a repeated folder must be skipped, but an equal
    // inode number alone does not prove one. A walk that trusted the number would take A, A/B and
    // C for the top folder again and list 1 song instead of 4.
    const FailingFileSystem share(source, music(), FailingFileSystem::FolderInodes::OneForAll);
    if (!share.isMounted()) {
        GTEST_SKIP() << fuseSkipMessage;
    }
    QDir().mkpath(folders.path(QStringLiteral("out")));

    const Ended ended = runList(values(music(), page(), QStringLiteral("Ann")));
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_TRUE(ended.standardError.isEmpty());
    const QByteArray top = QFile::encodeName(music());
    // The expected order is a folder's own song first, then its subfolders in depth: A, A/B below
    // it, and only then C.
    EXPECT_EQ(readFile(folders.listingFile()),
              top + "/Ann - One.mp3\r\n" + top + "/A/Bob - Two.mp3\r\n" + top +
                  "/A/B/Cy - Three.mp3\r\n" + top + "/C/Dee - Four.mp3\r\n");
    EXPECT_TRUE(readFile(page()).contains(" 4  total songs<br>"));
}

// A link that leads nowhere is no folder that could not be read: left out
// where it bears another name than a song's (or leads round to itself),
// named as a link where it bears a song's.
TEST_F(ListProgram, NamesOnlyTheLinksBySongsNamesThatLeadNowhere) {
    struct Case {
        const char* link;
        const char* target;
        int status;
        const char* note;
    };
    // Targets are relative to the music folder. Three links are passed over with status 0 and no
    // note, and Self points to itself, so following it ends in a loop error. Only Gone.mp3 bears a
    // song's name, so it gives status 3 and a note, whose %1 stands for the music folder.
    for (const Case& linkCase : {Case{"cover.jpg", "nowhere/cover.jpg", 0, ""},
                                 Case{"Self", "Self", 0, ""}, Case{"Folder", "nowhere", 0, ""},
                                 Case{"Gone.mp3", "nowhere/Gone.mp3", 3,
                                      "1 link could not be listed: %1/Gone.mp3 (No "
                                      "such file or directory)\n"}}) {
        SCOPED_TRACE(linkCase.link);
        // Each round starts from an empty music folder, so that the link of the round before
        // cannot add its note or status to this one.
        QDir(music()).removeRecursively();
        writeFile(music() + QStringLiteral("/Ann - One.mp3"));
        makeLink(QLatin1String(linkCase.target),
                 music() + QLatin1Char('/') + QLatin1String(linkCase.link));
        QDir().mkpath(folders.path(QStringLiteral("out")));

        ChildProgram program{noDisplayEnvironment(home(), folders.profile())};
        program.start(
            QStringLiteral(MELORACK_PROGRAM),
            QStringList{QStringLiteral("--list")} + values(music(), page(), QStringLiteral("Ann")),
            folders.work());
        const Ended ended = program.finish();
        EXPECT_EQ(ended.exitStatus, linkCase.status);
        EXPECT_TRUE(isClosingMessage(ended.standardOutput)) << ended.standardOutput.toStdString();
        const QString note = QString::fromUtf8(linkCase.note);
        // An empty note is compared as it is, since QString::arg prints a warning when the text
        // has no place marker.
        EXPECT_EQ(QString::fromUtf8(ended.standardError),
                  note.isEmpty() ? note : note.arg(music()));
        EXPECT_EQ(readFile(folders.listingFile()),
                  QFile::encodeName(music()) + "/Ann - One.mp3\r\n");
        EXPECT_TRUE(readFile(page()).contains(" 1  total songs<br>\r\n<br>\r\nAnn - One<br>\r\n"));
    }
}

// A name that holds a line break is one line of the listing, in double quotes
// with the break escaped; its song entry is the window's.
TEST_F(ListProgram, KeepsEachPathWithALineBreakOnOneLineOfTheListing) {
    writeFile(music() + QStringLiteral("/Ann - Line\nBreak.mp3"));
    writeFile(music() + QStringLiteral("/Bob - Carriage\rReturn.mp3"));
    writeFile(music() + QStringLiteral("/\"Cy\" - Quoted.mp3"));
    writeFile(music() + QStringLiteral("/Dee - Plain.mp3"));
    QDir().mkpath(folders.path(QStringLiteral("out")));

    const Ended ended = runList(values(music(), page(), QStringLiteral("Ann")));
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    const QByteArray top = QFile::encodeName(music());
    // Bytes decide the order: the double quote (22 hex) sorts before A (41 hex), so Cy comes
    // first. Quotes in a name do not cause quoting, only a line break does. For such a path the
    // quotes enclose the whole path, and the break becomes two characters, a backslash and n or r.
    EXPECT_EQ(readFile(folders.listingFile()).toStdString(),
              (top + "/\"Cy\" - Quoted.mp3\r\n\"" + top + "/Ann - Line\\nBreak.mp3\"\r\n\"" + top +
               "/Bob - Carriage\\rReturn.mp3\"\r\n" + top + "/Dee - Plain.mp3\r\n")
                  .toStdString());
    // The page treats the two breaks differently: LF becomes a comma and a space, while CR stays
    // in the entry as it is.
    EXPECT_TRUE(
        readFile(page()).contains(" 4  total songs<br>\r\n<br>\r\n\"Cy\" - Quoted<br>\r\nAnn "
                                  "- Line, Break<br>\r\nBob - Carriage\rReturn<br>\r\nDee - "
                                  "Plain<br>\r\n</body></html>\r\n"));
}

// Runs that fail: status 1, the window's warning on standard error, and no
// file changed (but for the artist page's own failure, after a new song page).
struct FailedCase : NamedCase {
    // Prepares the test's folders and gives the arguments after --list.
    QStringList (*prepare)(ListProgram& test);
    // The text on standard error, from the test's folders.
    QString (*error)(const ListProgram& test);
};

// The cases are built before any test's folders exist, so they hold functions that get the running
// test and take the paths from it.
class FailedList : public ListProgram, public testing::WithParamInterface<FailedCase> {};

// The case's preparation must come before the snapshot, or the folders it makes would count as
// changes by the run. The snapshot covers everything below the test's root, so a lock, body file
// or half-written listing left behind would fail the test as surely as a changed page.
TEST_P(FailedList, ExitsWithOneChangingNoFile) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    writeFile(folders.listingFile(), "the previous listing\r\n");
    const QStringList arguments = GetParam().prepare(*this);
    const QMap<QString, QString> before = everyNode();

    const Ended ended = runList(arguments);
    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_EQ(ended.standardOutput, QByteArray());
    EXPECT_EQ(QString::fromUtf8(ended.standardError), GetParam().error(*this) + '\n');
    EXPECT_EQ(everyNode(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Runs, FailedList,
    testing::Values(
        FailedCase{"SettingsThatCannotBeRead",
                   [](ListProgram& test) {
                       // A folder at the settings file's name makes reading fail with "Is a
                       // directory", for root too, whom file permissions would not stop. Only
                       // --name is given, so the run needs the settings for the other two values
                       // and cannot go on.
                       QDir().mkpath(test.folders.settingsFile());
                       return QStringList{QStringLiteral("--name"), QStringLiteral("Ann")};
                   },
                   [](const ListProgram& test) {
                       return QStringLiteral(
                                  "Could not read the settings, which hold the values that "
                                  "--from, --to and --name leave out\n") +
                              test.folders.settingsFile() + QStringLiteral("\n\nIs a directory");
                   }},
        FailedCase{"PageInAFolderThatIsNotThere",
                   [](ListProgram& test) {
                       // The out folder is deliberately not made in this case, so the page has
                       // nowhere to go.
                       return test.values(test.music(), test.page(), QStringLiteral("Ann"));
                   },
                   [](const ListProgram& test) {
                       return QStringLiteral("Could not write the song list\n") + test.page() +
                              QStringLiteral("\n\nNo such file or directory");
                   }},
        FailedCase{"PageThatIsTheListing",
                   [](ListProgram& test) {
                       // The page would overwrite the listing that the run itself writes, so the
                       // program refuses. The listing written before the run must survive this.
                       return test.values(test.music(), test.folders.listingFile(),
                                          QStringLiteral("Ann"));
                   },
                   [](const ListProgram& test) {
                       return QStringLiteral("Could not write the song list\n") +
                              test.folders.listingFile() +
                              QStringLiteral("\n\nThis is Melorack's own listing file, ") +
                              test.folders.listingFile() +
                              QStringLiteral(": choose another file for the song list.");
                   }}),
    [](const testing::TestParamInfo<FailedCase>& tested) { return tested.param.name; });

// The artist page alone fails: the song page is new, the artist page old.
TEST_F(ListProgram, ThatCannotWriteTheArtistPageSaysTheSongPageIsNew) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    // This also makes the out folder above it, which the song page needs in order to succeed.
    QDir().mkpath(artistPage());  // a folder at the artist page's name
    const QString artistBefore = nodeAt(artistPage());

    const Ended ended =
        runList(values(music(), page(), QStringLiteral("Ann")) << QStringLiteral("--artists"));
    // The status is 1 although the song page was written: its closing message is still on standard
    // output, and standard error explains which page is new and which is old.
    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_TRUE(isClosingMessage(ended.standardOutput)) << ended.standardOutput.toStdString();
    EXPECT_EQ(QString::fromUtf8(ended.standardError),
              QStringLiteral("The song list ") + page() +
                  QStringLiteral(" is new, but the artist list beside it could not be written: "
                                 "the old one stays as it was.\n\nCould not write the artist "
                                 "list\n") +
                  artistPage() + QStringLiteral("\n\nIs a directory\n"));
    EXPECT_TRUE(readFile(page()).contains("Ann - One<br>\r\n"));
    EXPECT_EQ(nodeAt(artistPage()), artistBefore);
}

// Usage errors, with --list and without: status 2, the usage on standard
// error, nothing read or written (no window's settings either).
struct UsageCase : NamedCase {
    // The complete command line: the test starts the child itself, because runList would put
    // --list in front.
    QStringList arguments;  // with --list or without
    // The part of the message that differs between cases; the test adds the program's name before
    // it and the usage text after it.
    QByteArray problem;
};

class UsageError : public ListProgram, public testing::WithParamInterface<UsageCase> {};

// The folders are compared before and after the run, so even a lock or a new profile file would
// show. The cases without --list also show that the arguments are checked before a window is
// needed, as the child has no display.
TEST_P(UsageError, ExitsWithTwoTouchingNothing) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    const QMap<QString, QString> before = everyNode();
    child.start(QStringLiteral(MELORACK_PROGRAM), GetParam().arguments, folders.work());
    const Ended ended = child.finish();
    EXPECT_EQ(ended.exitStatus, 2);
    EXPECT_EQ(ended.standardOutput, QByteArray());
    EXPECT_EQ(ended.standardError,
              "melorack: " + GetParam().problem +
                  "\nUsage: melorack [options]\n"
                  "       melorack --list [--from FOLDER] [--to FILE] [--name NAME] [--artists]\n"
                  "                       [--tags | --no-tags] [--playlist FILE] [--csv FILE]\n"
                  "Try 'melorack --help' for more information.\n");
    EXPECT_EQ(everyNode(), before);
}

// Options must match in full, so --list-all is unknown and not taken as --list. In the last case
// the argument holds terminal control sequences: ESC (1b hex) must be printed as \033 and BEL (07
// hex) as \a, so that the message cannot retitle or clear the user's terminal.
INSTANTIATE_TEST_SUITE_P(
    Arguments, UsageError,
    testing::Values(
        UsageCase{"UnknownOption", {"--list", "--all"}, "Unknown option 'all'."},
        UsageCase{"UnknownOptionWithoutList", {"--list-all"}, "Unknown option 'list-all'."},
        UsageCase{"MissingValue", {"--list", "--to"}, "Missing value after '--to'."},
        UsageCase{"ExtraArgument", {"--list", "music"}, "Unexpected argument 'music'."},
        UsageCase{"ExtraArgumentWithoutList",
                  {"/home/ann/Music"},
                  "Unexpected argument '/home/ann/Music'."},
        UsageCase{"FromWithoutList", {"--from", "music"}, "The option '--from' needs --list."},
        UsageCase{"ArtistsWithoutList", {"--artists"}, "The option '--artists' needs --list."},
        UsageCase{"QtOptionWithList",
                  {"--list", "-style", "fusion"},
                  "The option '-style' is for the window, which --list does not open."},
        UsageCase{"QtOptionWithoutValue", {"-platform"}, "Missing value after '-platform'."},
        UsageCase{"ArgumentWithControlCharacters",
                  {"--list", "a\x1b]0;retitled\x07\x1b[2J"},
                  "Unexpected argument 'a\\033]0;retitled\\a\\033[2J'."}),
    caseName<UsageCase>);

}  // namespace
}  // namespace melorack::test
