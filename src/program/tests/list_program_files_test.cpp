// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program with --list as a child process: where the pages go, the
// pages it may not write, how they are replaced, and the settings it reads.
#include "list_program_fixture.h"

#include "case_name.h"

#include <QFile>
#include <QFileInfo>
#include <QProcess>
#include <QProcessEnvironment>

#include <utility>

#include <sys/stat.h>
#include <unistd.h>

namespace melorack::test {
namespace {

struct ArtistClashCase : NamedCase {
    bool hardLink;  // else a symbolic link
    // What the artist page's name is made to stand for, given the song page.
    QString (*target)(const TestFolders& folders, const QString& songPage);
    const char* ownFile;  // what the message calls it: "" for the song list itself
};

QString settingsTarget(const TestFolders& folders, const QString&) {
    return folders.settingsFile();
}
QString listingTarget(const TestFolders& folders, const QString&) {
    return folders.listingFile();
}
QString songPageTarget(const TestFolders&, const QString& songPage) {
    return songPage;
}

class ArtistPageAtAnOwnFile : public ListProgramTest,
                              public testing::WithParamInterface<ArtistClashCase> {};

// With --artists, an artist page whose name stands for one of the program's
// own files or the song list page refuses the run before anything is
// written: exit 1, the message names the artist page, every file as it was.
TEST_P(ArtistPageAtAnOwnFile, RefusesTheRunBeforeAnythingIsWritten) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    writeFile(folders.settingsFile(),
              QFile::encodeName(music()) + "\r\n" + QFile::encodeName(page()) + "\r\nAnn\r\n");
    writeFile(folders.listingFile(), "the previous listing\r\n");
    writeFile(page(), "the previous song list\r\n");
    const QString target = GetParam().target(folders, page());
    if (GetParam().hardLink) {
        ASSERT_EQ(link(QFile::encodeName(target).constData(),
                       QFile::encodeName(artistPage()).constData()),
                  0);
    } else {
        makeLink(target, artistPage());
    }
    const QMap<QString, QString> before = everyNode();

    const Ended ended = runList({QStringLiteral("--artists")});

    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_EQ(ended.standardOutput, QByteArray());
    const QString what = *GetParam().ownFile == '\0'
                             ? QStringLiteral("This is the song list itself, ") + page()
                             : QStringLiteral("This is Melorack's own ") + GetParam().ownFile +
                                   QStringLiteral(", ") + target;
    EXPECT_EQ(QString::fromUtf8(ended.standardError),
              QStringLiteral("Could not write the artist list\n") + artistPage() +
                  QStringLiteral("\n\n") + what +
                  QStringLiteral(": choose another file for the song list, whose artist list is "
                                 "written beside it.\n"));
    EXPECT_EQ(everyNode(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Files, ArtistPageAtAnOwnFile,
    testing::Values(ArtistClashCase{{"LinkToTheSettings"}, false, settingsTarget, "settings file"},
                    ArtistClashCase{{"HardLinkToTheListing"}, true, listingTarget, "listing file"},
                    ArtistClashCase{{"LinkToTheSongList"}, false, songPageTarget, ""},
                    ArtistClashCase{{"HardLinkToTheSongList"}, true, songPageTarget, ""}),
    caseName<ArtistClashCase>);

// Without --artists the artist page's name is not looked at.
TEST_F(ListProgramTest, WithoutArtistsWritesTheSongListBesideALinkedArtistPageName) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    writeFile(folders.settingsFile(), "the settings\r\n");
    QDir().mkpath(folders.path(QStringLiteral("out")));
    makeLink(folders.settingsFile(), artistPage());

    const Ended ended = runList(values(music(), page(), QStringLiteral("Ann")));

    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_TRUE(readFile(page()).contains("\r\nAnn - One<br>\r\n"));
    EXPECT_EQ(readFile(folders.settingsFile()), "the settings\r\n");
}

struct PlaceCase : NamedCase {
    const char* songPage;    // --to, from the current folder
    const char* artistPage;  // where the artist page is to be, from there too
};

class ArtistPagePlace : public ListProgramTest, public testing::WithParamInterface<PlaceCase> {};

// The artist page lies beside the song list page, whatever the page's name
// ends in, and nothing else is written.
TEST_P(ArtistPagePlace, IsBesideTheSongListPage) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    QDir().mkpath(folders.work() + QStringLiteral("/lists"));
    const QString songPage = folders.work() + '/' + QString::fromUtf8(GetParam().songPage);
    const QString artistPage = folders.work() + '/' + QString::fromUtf8(GetParam().artistPage);
    const QMap<QString, QString> before = everyNode();

    const Ended ended =
        runList(values(music(), QString::fromUtf8(GetParam().songPage), QStringLiteral("Ann"))
                << QStringLiteral("--artists"));

    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_TRUE(readFile(songPage).contains("\r\nAnn - One<br>\r\n"));
    EXPECT_TRUE(readFile(artistPage).contains("<tr><td>Ann</td><td align=right>1</td></tr>"));
    QMap<QString, QString> after = everyNode();
    for (const QString& written : {songPage, artistPage, folders.listingFile()}) {
        EXPECT_TRUE(after.remove(QDir::cleanPath(written)) == 1) << written.toStdString();
    }
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Names, ArtistPagePlace,
    testing::Values(PlaceCase{{"Html"}, "lists/songs.html", "lists/songs_artists.html"},
                    PlaceCase{{"UpperCaseHtml"}, "lists/Songs.HTML", "lists/Songs_artists.html"},
                    PlaceCase{{"Htm"}, "lists/list.htm", "lists/list.htm_artists.html"},
                    PlaceCase{{"NoEnding"}, "lists/list", "lists/list_artists.html"},
                    PlaceCase{{"ShortNameAbove"}, "lists/../ab", "ab_artists.html"}),
    caseName<PlaceCase>);

struct LongNameCase : NamedCase {
    QByteArray pageName;  // the song list page's name, in the folder "out"
    bool artistPageFits;  // its artist page's name is 255 bytes or shorter
};

QByteArray nameOf(qsizetype bytes, const QByteArray& ending) {
    return QByteArray(bytes - ending.size(), 'n') + ending;
}

// The artist page beside a song list page whose name ends in ".html" or has
// no ending.
QString artistPageOf(const QString& songPage) {
    return (songPage.endsWith(QStringLiteral(".html")) ? songPage.chopped(5) : songPage) +
           QStringLiteral("_artists.html");
}

class LongPageName : public ListProgramTest, public testing::WithParamInterface<LongNameCase> {};

// A page name the file system takes is written, however close it comes to
// the longest; an artist page whose name is too long fails with its name,
// after the song list page was written.
TEST_P(LongPageName, IsWrittenAndTheArtistPageWhereItsNameFits) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    const QString out = folders.path(QStringLiteral("out"));
    const QString songPage = out + '/' + QString::fromUtf8(GetParam().pageName);
    writeFile(songPage, "the previous song list\r\n");
    const QString artistPage = artistPageOf(songPage);
    ASSERT_EQ(QFile::encodeName(QFileInfo(artistPage).fileName()).size() <= 255,
              GetParam().artistPageFits);

    const Ended ended =
        runList(values(music(), songPage, QStringLiteral("Ann")) << QStringLiteral("--artists"));

    EXPECT_TRUE(readFile(songPage).contains("\r\nAnn - One<br>\r\n"));
    if (GetParam().artistPageFits) {
        EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
        EXPECT_TRUE(readFile(artistPage).contains("<tr><td>Ann</td><td align=right>1</td></tr>"));
        EXPECT_EQ(entriesOf(out),
                  QStringList({QFileInfo(songPage).fileName(), QFileInfo(artistPage).fileName()}));
    } else {
        EXPECT_EQ(ended.exitStatus, 1);
        EXPECT_TRUE(ended.standardError.endsWith("\n\nCould not write the artist list\n" +
                                                 QFile::encodeName(artistPage) +
                                                 "\n\nFile name too long\n"))
            << ended.standardError.toStdString();
        EXPECT_EQ(entriesOf(out), QStringList{QFileInfo(songPage).fileName()});
    }
}

INSTANTIATE_TEST_SUITE_P(
    Names, LongPageName,
    testing::Values(LongNameCase{{"Of249Bytes"}, nameOf(249, ".html"), false},
                    LongNameCase{{"Of255Bytes"}, nameOf(255, ".html"), false},
                    LongNameCase{{"Of255BytesNoEnding"}, nameOf(255, ""), false},
                    // 'x' and then two-byte letters: a cut at 248 bytes falls
                    // inside a letter.
                    LongNameCase{
                        {"Of255BytesOfUtf8"}, "x" + QString(127, QChar(0xE9)).toUtf8(), false},
                    LongNameCase{{"Of247BytesWithItsArtistPage"}, nameOf(247, ".html"), true}),
    caseName<LongNameCase>);

struct DescriptorCase : NamedCase {
    // --to, given the descriptor this test holds open on the file "held".
    QString (*page)(const TestFolders& folders, int heldFd);
};

class PageAtAnOpenDescriptor : public ListProgramTest,
                               public testing::WithParamInterface<DescriptorCase> {};

// A page named by one of /proc's links to an open file is not a regular
// file, as a pipe is not: with standard output and error appended to files,
// the run fails and the files the descriptors write to keep their bytes and
// their identity.
TEST_P(PageAtAnOpenDescriptor, IsNotARegularFileAndTheOpenFilesStayAsTheyWere) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    writeFile(folders.listingFile(), "the previous listing\r\n");
    const QString log = folders.path(QStringLiteral("logs/out.log"));
    const QString errors = folders.path(QStringLiteral("logs/error.log"));
    const QString held = folders.path(QStringLiteral("logs/held"));
    writeFile(log, "the log so far\n");
    writeFile(errors, "earlier errors\n");
    writeFile(held, "a file this test holds open\n");
    QFile heldFile(held);
    ASSERT_TRUE(heldFile.open(QIODevice::ReadOnly));
    const QString page = GetParam().page(folders, heldFile.handle());
    QMap<QString, QString> before = everyNode();

    QProcess list;
    list.setProcessEnvironment(noDisplayEnvironment(home(), folders.profile()));
    list.setWorkingDirectory(folders.work());
    list.setStandardOutputFile(log, QIODevice::Append);
    list.setStandardErrorFile(errors, QIODevice::Append);
    list.start(QStringLiteral(MELORACK_PROGRAM), QStringList{QStringLiteral("--list")} +
                                                     values(music(), page, QStringLiteral("Ann")));
    ASSERT_TRUE(list.waitForFinished(60000));

    EXPECT_EQ(list.exitStatus(), QProcess::NormalExit);
    EXPECT_EQ(list.exitCode(), 1);
    QMap<QString, QString> after = everyNode();
    EXPECT_EQ(readFile(log), "the log so far\n");
    EXPECT_EQ(readFile(errors), "earlier errors\nCould not write the song list\n" +
                                    QFile::encodeName(page) + "\n\nNot a regular file\n");
    after.remove(errors);
    before.remove(errors);
    EXPECT_EQ(after, before);
}

INSTANTIATE_TEST_SUITE_P(
    Paths, PageAtAnOpenDescriptor,
    testing::Values(
        DescriptorCase{{"DevStdout"},
                       [](const TestFolders&, int) { return QStringLiteral("/dev/stdout"); }},
        DescriptorCase{{"DevStderr"},
                       [](const TestFolders&, int) { return QStringLiteral("/dev/stderr"); }},
        DescriptorCase{{"DevFd"},
                       [](const TestFolders&, int) { return QStringLiteral("/dev/fd/1"); }},
        DescriptorCase{{"ProcSelfFd"},
                       [](const TestFolders&, int) { return QStringLiteral("/proc/self/fd/1"); }},
        DescriptorCase{
            {"ProcThreadSelfFd"},
            [](const TestFolders&, int) { return QStringLiteral("/proc/thread-self/fd/2"); }},
        DescriptorCase{{"AnotherProcessFd"},
                       [](const TestFolders&, int heldFd) {
                           return QStringLiteral("/proc/%1/fd/%2").arg(getpid()).arg(heldFd);
                       }},
        DescriptorCase{{"LinkToDevStdout"},
                       [](const TestFolders& folders, int) {
                           const QString link = folders.path(QStringLiteral("out/page.html"));
                           QDir().mkpath(folders.path(QStringLiteral("out")));
                           makeLink(QStringLiteral("/dev/stdout"), link);
                           return link;
                       }}),
    caseName<DescriptorCase>);

// A page a web server reads through its group (0640) keeps its owner,
// group and mode when a run replaces it, and so does its artist page.
TEST_F(ListProgramTest, KeepsThePagesOwnerGroupAndMode) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user and group needs root";
    }
    constexpr uid_t owner = 65534;
    constexpr gid_t group = 33;
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    for (const QString& path : {page(), artistPage()}) {
        writeFile(path, "the previous page\r\n");
        ASSERT_EQ(chown(QFile::encodeName(path).constData(), owner, group), 0);
        ASSERT_EQ(chmod(QFile::encodeName(path).constData(), 0640), 0);
    }

    const Ended ended =
        runList(values(music(), page(), QStringLiteral("Ann")) << QStringLiteral("--artists"));

    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_TRUE(readFile(page()).contains("\r\nAnn - One<br>\r\n"));
    EXPECT_TRUE(readFile(artistPage()).contains("<tr><td>Ann</td><td align=right>1</td></tr>"));
    for (const QString& path : {page(), artistPage()}) {
        struct stat status {};
        ASSERT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
        EXPECT_EQ(status.st_uid, owner) << path.toStdString();
        EXPECT_EQ(status.st_gid, group) << path.toStdString();
        EXPECT_EQ(status.st_mode & 07777, 0640u) << path.toStdString();
    }
}

// An empty --to names the window's box, as an empty --from does, and
// nothing is written.
TEST_F(ListProgramTest, WithAnEmptyPageNamesTheSaveListToBoxAndWritesNothing) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    writeFile(folders.listingFile(), "the previous listing\r\n");
    const QMap<QString, QString> before = everyNode();

    const Ended ended =
        runList(values(music(), QString(), QStringLiteral("Ann")) << QStringLiteral("--artists"));

    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_EQ(ended.standardOutput, QByteArray());
    EXPECT_EQ(ended.standardError,
              "Could not write the song list in Save List To\n\nThe box is empty.\n");
    EXPECT_EQ(everyNode(), before);
}

// A settings file that an editor began with a byte order mark gives the
// folder without it.
TEST_F(ListProgramTest, SkipsAByteOrderMarkAtTheStartOfTheSettings) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    QDir().mkpath(folders.path(QStringLiteral("out")));
    writeFile(folders.settingsFile(), "\xEF\xBB\xBF" + QFile::encodeName(music()) + "\r\n" +
                                          QFile::encodeName(page()) + "\r\nAnn\r\n");

    const Ended ended = runList({});

    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_EQ(readFile(folders.listingFile()), QFile::encodeName(music()) + "/Ann - One.mp3\r\n");
    EXPECT_TRUE(readFile(page()).contains("\r\nAnn - One<br>\r\n"));
}

struct ProfileCase : NamedCase {
    // Sets the child's environment up so that its profile folder cannot be
    // made, on `readOnly`, a read-only file system; the folder and the reason.
    std::pair<QString, QString> (*prepare)(const TestFolders& folders, const QString& readOnly,
                                           QProcessEnvironment& environment);
    const char* verb;  // "make", or "use" for a folder that is never made
};

class ProfileFolderThatCannotBeMade : public ListProgramTest,
                                      public testing::WithParamInterface<ProfileCase> {};

// The run names the profile folder and why it could not be made, rather
// than the run lock inside it, and writes nothing.
TEST_P(ProfileFolderThatCannotBeMade, IsNamedWithTheReason) {
    const QString readOnly = folders.path(QStringLiteral("read-only"));
    const SmallTmpfs disk(readOnly, "size=1m", true);
    if (!disk.isMounted()) {
        GTEST_SKIP() << tmpfsSkipMessage;
    }
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    QDir().mkpath(folders.path(QStringLiteral("out")));
    QProcessEnvironment environment = noDisplayEnvironment(home(), folders.profile());
    environment.remove(QStringLiteral("USERPROFILE"));
    const auto [profile, reason] = GetParam().prepare(folders, readOnly, environment);
    const QMap<QString, QString> before = everyNode();

    ChildProgram list(environment);
    list.start(
        QStringLiteral(MELORACK_PROGRAM),
        QStringList{QStringLiteral("--list")} + values(music(), page(), QStringLiteral("Ann")),
        folders.work());
    const Ended ended = list.finish();

    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_EQ(ended.standardOutput, QByteArray());
    EXPECT_EQ(QString::fromUtf8(ended.standardError),
              QStringLiteral("Could not ") + GetParam().verb +
                  QStringLiteral(" the profile folder for the settings and the listing\n") +
                  profile + QStringLiteral("\n\n") + reason + '\n');
    EXPECT_EQ(everyNode(), before);
}

INSTANTIATE_TEST_SUITE_P(
    Folders, ProfileFolderThatCannotBeMade,
    testing::Values(
        ProfileCase{{"ReadOnlyConfigFolder"},
                    [](const TestFolders&, const QString& readOnly, QProcessEnvironment& env) {
                        env.insert(QStringLiteral("XDG_CONFIG_HOME"), readOnly);
                        return std::pair{readOnly + QStringLiteral("/melorack"),
                                         QStringLiteral("Read-only file system")};
                    },
                    "make"},
        ProfileCase{{"HomeFolderThatIsNotThere"},
                    [](const TestFolders&, const QString& readOnly, QProcessEnvironment& env) {
                        const QString home = readOnly + QStringLiteral("/ann");
                        env.insert(QStringLiteral("HOME"), home);
                        return std::pair{
                            home + QStringLiteral("/.config/melorack"),
                            QStringLiteral("Read-only file system (making ") + home + ')'};
                    },
                    "make"},
        ProfileCase{{"HomeFolderThatIsAFile"},
                    [](const TestFolders& folders, const QString&, QProcessEnvironment& env) {
                        const QString home = folders.path(QStringLiteral("home-file"));
                        writeFile(home, "not a folder\n");
                        env.insert(QStringLiteral("HOME"), home);
                        return std::pair{home + QStringLiteral("/.config/melorack"),
                                         QStringLiteral("Not a directory (making ") + home +
                                             QStringLiteral("/.config)")};
                    },
                    "make"},
        ProfileCase{{"UserProfileThatIsNotThere"},
                    [](const TestFolders& folders, const QString&, QProcessEnvironment& env) {
                        const QString profile = folders.path(QStringLiteral("no-profile"));
                        env.insert(QStringLiteral("USERPROFILE"), profile);
                        return std::pair{profile, QStringLiteral("No such file or directory")};
                    },
                    "use"}),
    caseName<ProfileCase>);

}  // namespace
}  // namespace melorack::test
