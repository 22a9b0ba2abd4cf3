// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The real program with --list on hostile ground: standard output that
// cannot be written, a file size limit, folders named with control
// characters, and line breaks in --name. Every file's bytes are checked
// after it.
#include "list_program_fixture.h"

#include "case_name.h"
#include "failing_fs.h"
#include "print_text.h"

#include <QFile>
#include <QRegularExpression>

namespace melorack::test {
namespace {

class ListFaults : public ListProgramTest {
protected:
    // The program started through the shell, which runs `setUp` (a limit, a
    // redirection) and then becomes the program.
    Ended runThroughShell(const QString& setUp, const QStringList& arguments) {
        child.start(
            QStringLiteral("/bin/sh"),
            QStringList{QStringLiteral("-c"), setUp + QStringLiteral(" && exec \"$0\" \"$@\""),
                        QStringLiteral(MELORACK_PROGRAM), QStringLiteral("--list")} +
                arguments,
            folders.work());
        return child.finish();
    }

    // A library whose listing, body and page each take more than 4 KiB.
    void makeLibrary() {
        for (int song = 0; song < 100; ++song) {
            writeFile(music() +
                      QStringLiteral("/Artist - A song with a title of some length %1.mp3")
                          .arg(song, 3, 10, QLatin1Char('0')));
        }
        QDir().mkpath(folders.path(QStringLiteral("out")));
    }
};

// Standard output on /dev/full: the pages were written, and standard error
// says that the closing message could not be.
TEST_F(ListFaults, StandardOutputThatCannotBeWrittenIsSaidOnStandardError) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    QDir().mkpath(folders.path(QStringLiteral("out")));
    const Ended ended = runThroughShell(QStringLiteral("exec >/dev/full"),
                                        values(music(), page(), QStringLiteral("Ann"))
                                            << QStringLiteral("--artists"));
    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_EQ(ended.standardOutput, QByteArray());
    EXPECT_EQ(ended.standardError,
              "melorack: could not write the closing message: No space left on device\n");
    EXPECT_TRUE(readFile(page()).contains(" 1  total songs<br>\r\n<br>\r\nAnn - One<br>\r\n"));
    EXPECT_TRUE(readFile(artistPage()).contains("<tr><td>Ann</td><td align=right>1</td></tr>"));
    EXPECT_EQ(readFile(folders.listingFile()),
              (music() + QStringLiteral("/Ann - One.mp3\r\n")).toUtf8());
}

// Under `ulimit -f 8` (4 KiB in the shell's blocks of 512 bytes) the write
// beyond it fails as on a full disk: every file as it was, no body file,
// lock or new listing left behind.
TEST_F(ListFaults, AFileSizeLimitFailsTheRunKeepingEveryFile) {
    makeLibrary();
    writeFile(page(), "the previous page\r\n");
    writeFile(folders.listingFile(), "the previous listing\r\n");
    const QMap<QString, QString> before = everyNode();
    const Ended ended = runThroughShell(QStringLiteral("ulimit -f 8"),
                                        values(music(), page(), QStringLiteral("Ann")));
    EXPECT_EQ(ended.exitStatus, 1);
    EXPECT_EQ(ended.standardOutput, QByteArray());
    EXPECT_TRUE(QRegularExpression(
                    QStringLiteral("^Could not write the [a-z ]+\\n.+\\n\\nFile too large\\n$"))
                    .match(QString::fromUtf8(ended.standardError))
                    .hasMatch())
        << ended.standardError.toStdString();
    EXPECT_EQ(everyNode(), before);
}

// A folder named with control characters, named in the note of the folders
// that could not be read: each is shown escaped, as `ls -b` shows it, and a
// letter's bytes never are. (The user-space file system takes only UTF-8
// names; the bytes that are not are the escaping's own test's.)
struct ControlCase : NamedCase {
    QByteArray folderName;  // holds a folder that fails
    QByteArray printed;     // how the note shows it
};

class ControlCharacters : public ListFaults, public testing::WithParamInterface<ControlCase> {};

TEST_P(ControlCharacters, AreEscapedInTheNoteOnStandardError) {
    const QString library = folders.path(QStringLiteral("library"));
    writeFile(library + QStringLiteral("/Ann - One.mp3"));
    makeRawNamedFolder(library, GetParam().folderName);
    makeRawNamedFolder(library + '/' + QFile::decodeName(GetParam().folderName), "EIO");
    const FailingFileSystem disk(library, music());
    if (!disk.isMounted()) {
        GTEST_SKIP() << fuseSkipMessage;
    }
    QDir().mkpath(folders.path(QStringLiteral("out")));

    const Ended ended = runList(values(music(), page(), QStringLiteral("Ann")));
    EXPECT_EQ(ended.exitStatus, 3) << ended.standardError.toStdString();
    EXPECT_EQ(ended.standardError, "1 folder could not be read: " + QFile::encodeName(music()) +
                                       '/' + GetParam().printed + "/EIO (Input/output error)\n");
    EXPECT_TRUE(readFile(page()).contains(" 1  total songs<br>\r\n<br>\r\nAnn - One<br>\r\n"));
}

INSTANTIATE_TEST_SUITE_P(
    Names, ControlCharacters,
    testing::Values(ControlCase{{"EscapeSequences"},
                                "a\x1b]0;retitled\x07\x1b[2Jb",
                                "a\\033]0;retitled\\a\\033[2Jb"},
                    ControlCase{{"CarriageReturnAndTab"}, "a\rforged\tb", "a\\rforged\\tb"},
                    ControlCase{{"LineFeed"}, "a\nmelorack: forged", "a\\nmelorack: forged"},
                    ControlCase{{"Delete"},
                                "a\x7f"
                                "b",
                                "a\\177b"},
                    ControlCase{{"C1CodePoint"},
                                "a\xc2\x9b"
                                "2J",
                                "a\\302\\2332J"},
                    ControlCase{{"LettersWithSuchBytes"},
                                "\xc5\x9b\xc3\x84\xe2\x80\x94",
                                "\xc5\x9b\xc3\x84\xe2\x80\x94"}),
    caseName<ControlCase>);

// A line break in --name is taken as the Name box takes a paste: each one
// inside a space, none at its ends, so the titles stay one line each.
TEST_F(ListFaults, LineBreaksInTheNameBecomeSpaces) {
    writeFile(music() + QStringLiteral("/Ann - One.mp3"));
    QDir().mkpath(folders.path(QStringLiteral("out")));
    const Ended ended = runList(values(music(), page(), QStringLiteral("\nAnn\nand\r\nBob\r\n")));
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_EQ(readFile(page()),
              QByteArray("<html>\r\n\r\n<head>\r\n  <title>\r\n"
                         "    Ann and Bob's MP3 List\r\n  </title>\r\n</head>\r\n\r\n"
                         "<body>\r\n\r\nAnn and Bob's MP3 List<br>\r\n"
                         " 1  total songs<br>\r\n<br>\r\n"
                         "Ann - One<br>\r\n</body></html>\r\n"));
}

}  // namespace
}  // namespace melorack::test
