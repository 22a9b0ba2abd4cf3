// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "text_file.h"

#include "case_name.h"
#include "file_faults.h"
#include "print_text.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <functional>

#include <sys/stat.h>

namespace melorack {
namespace {

using test::entriesOf;
using test::nodeAt;
using test::readFile;
using test::TestFolders;
using test::writeFile;

// Writes `lines` to `path`: empty, or the reason it failed.
QString writeLines(const QString& path, LineWriter::Mode mode, const QByteArrayList& lines) {
    LineWriter writer(path, mode);
    if (!writer.open()) {
        return writer.errorString();
    }
    // No result is looked at between the lines, so a write that fails on the way has to show in
    // commit(), with its reason still in errorString().
    for (const QByteArray& line : lines) {
        writer.writeRawLine(line);
    }
    return writer.commit() ? QString() : writer.errorString();
}

QString replaceWith(const QString& path, const QByteArrayList& lines) {
    return writeLines(path, LineWriter::Mode::Replace, lines);
}

// Puts a node at `path`; `elsewhere` is a folder for what a link points to.
// False when the node may not be made here.
using Planting = std::function<bool(const QString& path, const QString& elsewhere)>;

// One reason serves both sides: LineWriter in Replace mode and LineReader must refuse the node
// with the same words.
struct NodeCase : test::NamedCase {
    Planting plant;
    const char* reason;  // why a writer refuses it
};

bool fifo(const QString& path, const QString&) {
    test::makeFifo(path);
    return true;
}

bool socketNode(const QString& path, const QString&) {
    test::makeSocket(path);
    return true;
}

bool folder(const QString& path, const QString&) {
    return QDir().mkdir(path);
}

bool device(const QString& path, const QString&) {
    return test::makeNullDevice(path);
}

// The link is made first and dangles until its target exists. The device comes last because its
// result decides whether the case can run at all.
bool linkToDevice(const QString& path, const QString& elsewhere) {
    test::makeLink(elsewhere + "/null", path);
    return test::makeNullDevice(elsewhere + "/null");
}

bool linkToFifo(const QString& path, const QString& elsewhere) {
    test::makeLink(elsewhere + "/fifo", path);
    return fifo(elsewhere + "/fifo", elsewhere);
}

// The node stands alone in "out" and a link's target alone in "elsewhere", so a listing of either
// folder gives away a temporary file left behind or a target that was removed.
class NotARegularFile : public testing::TestWithParam<NodeCase> {
protected:
    QString path() const { return folders.path("out/node"); }
    QString elsewhere() const { return folders.path("elsewhere"); }

    void SetUp() override {
        QDir().mkpath(folders.path("out"));
        QDir().mkpath(elsewhere());
        // Only the device plantings and a failed mkdir can give false; the case is then skipped,
        // not failed, since making a device node needs rights that an ordinary user lacks.
        if (!GetParam().plant(path(), elsewhere())) {
            GTEST_SKIP() << test::deviceSkipMessage;
        }
    }

    TestFolders folders;
};

TEST_P(NotARegularFile, IsNeitherReplacedNorOpened) {
    const QString before = nodeAt(path());
    const QStringList targetsBefore = entriesOf(elsewhere());
    // Without a link "elsewhere" is empty and value(0) gives an empty name, so the path is that of
    // the folder itself. The same comparison then serves cases with and without a target.
    const QString targetBefore = nodeAt(elsewhere() + '/' + targetsBefore.value(0));

    EXPECT_EQ(replaceWith(path(), {"report"}), GetParam().reason);
    // The reader gets the node the writer has just refused. Opening a FIFO to read normally waits
    // for a writing end, so a reader that did not refuse it could hang the test here.
    LineReader reader(path());
    EXPECT_FALSE(reader.open());
    EXPECT_EQ(reader.errorString(), GetParam().reason);

    EXPECT_EQ(nodeAt(path()), before);
    EXPECT_EQ(entriesOf(folders.path("out")), QStringList({"node"}));
    EXPECT_EQ(entriesOf(elsewhere()), targetsBefore);
    EXPECT_EQ(nodeAt(elsewhere() + '/' + targetsBefore.value(0)), targetBefore);
}

INSTANTIATE_TEST_SUITE_P(Nodes, NotARegularFile,
                         testing::Values(NodeCase{"Fifo", fifo, "Not a regular file"},
                                         NodeCase{"Socket", socketNode, "Not a regular file"},
                                         NodeCase{"Folder", folder, "Is a directory"},
                                         NodeCase{"Device", device, "Not a regular file"},
                                         NodeCase{"LinkToDevice", linkToDevice,
                                                  "Not a regular file"},
                                         NodeCase{"LinkToFifo", linkToFifo, "Not a regular file"}),
                         test::caseName<NodeCase>);

// Replacing goes through a link: the link stays as it was, its target gets the new bytes, and no
// temporary file stays beside the target. A rename onto the link's own path would turn the link
// into a regular file and leave "old" in the target.
TEST(LineWriterReplace, ThroughALinkReplacesTheLinkedFile) {
    TestFolders folders;
    writeFile(folders.path("elsewhere/settings"), "old\r\n");
    QDir().mkpath(folders.path("out"));
    test::makeLink(folders.path("elsewhere/settings"), folders.path("out/settings"));
    const QString link = nodeAt(folders.path("out/settings"));

    EXPECT_EQ(replaceWith(folders.path("out/settings"), {"new"}), "");
    EXPECT_EQ(nodeAt(folders.path("out/settings")), link);
    EXPECT_EQ(readFile(folders.path("elsewhere/settings")), "new\r\n");
    EXPECT_EQ(entriesOf(folders.path("elsewhere")), QStringList({"settings"}));
}

// Lines of `total` bytes in all, CR LF included.
QByteArrayList linesOf(qsizetype total) {
    // With its CR LF a line takes 100 bytes, so 20'000 gives 200 lines and 3'000'000 gives 30,000.
    // A total that is not a multiple of 100 is rounded down.
    const QByteArray line(98, 'x');
    return QByteArrayList(total / (line.size() + 2), line);
}

class FullFileSystem : public testing::TestWithParam<qsizetype> {};

// The old page is written before the disk is filled, as it would find no room afterwards. Whether
// the lack of space shows while lines are written or only in commit(), the caller must get the
// same reason and the old node must be unchanged.
TEST_P(FullFileSystem, KeepsTheOldFileAndGivesTheReason) {
    TestFolders folders;
    const test::SmallTmpfs disk(folders.path("full"));
    if (!disk.isMounted()) {
        GTEST_SKIP() << test::tmpfsSkipMessage;
    }
    const QString path = folders.path("full/page.html");
    writeFile(path, "previous page\r\n");
    ASSERT_TRUE(disk.fill());
    const QString before = nodeAt(path);

    EXPECT_EQ(replaceWith(path, linesOf(GetParam())), "No space left on device");
    EXPECT_EQ(nodeAt(path), before);
    // A new version left half written would be a third entry here.
    EXPECT_EQ(entriesOf(folders.path("full")), QStringList({"filler", "page.html"}));
}

// Below and above the size up to which a file device buffers writes itself,
// and beyond one block of the writer.
INSTANTIATE_TEST_SUITE_P(Sizes, FullFileSystem, testing::Values(100, 20'000, 3'000'000));

// The mode is that of the file alone; its folder is locked in both cases. An empty reason means
// the write must succeed.
struct ReadOnlyFolderCase : test::NamedCase {
    mode_t fileMode;
    const char* reason;
};

class InAReadOnlyFolder : public testing::TestWithParam<ReadOnlyFolderCase> {};

TEST_P(InAReadOnlyFolder, AWritableFileIsWrittenInPlace) {
    TestFolders folders;
    const QString locked = folders.path("locked");
    const QString path = locked + "/settings";
    // Longer than the new text on purpose: if writing in place did not cut the file to its new
    // length, the tail of the old settings would follow "new".
    writeFile(path, "old settings, longer than the new\r\n");
    // The other user must be able to pass through the root folder to reach the file. Mode 0555 on
    // the inner folder then forbids making a new file there, and it is set last because the file
    // has to be created first.
    chmod(QFile::encodeName(folders.root()).constData(), 0755);
    chmod(QFile::encodeName(path).constData(), GetParam().fileMode);
    chmod(QFile::encodeName(locked).constData(), 0555);
    const QString before = nodeAt(path);

    // Permission bits do not hold root back, so the write runs as another user. No value means
    // that no such process could be run, which is different from an empty string, the sign of
    // success.
    const std::optional<QString> result =
        test::runAsOtherUser([&] { return replaceWith(path, {"new"}); });
    // Unlocked before the skip and the checks, so that the folder can be emptied again whichever
    // way the test ends.
    chmod(QFile::encodeName(locked).constData(), 0755);
    if (!result) {
        GTEST_SKIP() << "cannot run a process as a user other than root here: the read-only "
                        "folder check is skipped";
    }

    EXPECT_EQ(*result, GetParam().reason);
    EXPECT_EQ(entriesOf(locked), QStringList({"settings"}));
    if (QString(GetParam().reason).isEmpty()) {
        EXPECT_EQ(readFile(path), "new\r\n");
        EXPECT_EQ(nodeAt(path).section(':', 0, 0), before.section(':', 0, 0));  // the same file
    } else {
        // A refused write must leave the whole description of the node as it was, not just the
        // part that tells which file it is.
        EXPECT_EQ(nodeAt(path), before);
    }
}

INSTANTIATE_TEST_SUITE_P(Files, InAReadOnlyFolder,
                         testing::Values(ReadOnlyFolderCase{"Writable", 0666, ""},
                                         ReadOnlyFolderCase{"ReadOnly", 0444, "Permission denied"}),
                         test::caseName<ReadOnlyFolderCase>);

struct CreateNewCase : test::NamedCase {
    Planting plant;
    const char* reason;  // empty where the new file is made
};

bool nothing(const QString&, const QString&) {
    return true;
}

// The one planted node that CreateNew may take the place of: a regular file, whose old text must
// be gone afterwards.
bool staleFile(const QString& path, const QString&) {
    writeFile(path, "left by a run that was stopped\r\n");
    return true;
}

// The target is never made. The link alone must count as an existing file, and "elsewhere" must
// stay empty, or the writer has created a file through the link.
bool linkToNothing(const QString& path, const QString& elsewhere) {
    test::makeLink(elsewhere + "/missing", path);
    return true;
}

bool linkToAFile(const QString& path, const QString& elsewhere) {
    writeFile(elsewhere + "/precious", "precious\r\n");
    test::makeLink(elsewhere + "/precious", path);
    return true;
}

class CreateNew : public testing::TestWithParam<CreateNewCase> {
protected:
    TestFolders folders;
};

// Each case ends in one of two ways: a regular file with exactly the new lines, or a reason and
// the planted node unchanged. The folder a link points into must be the same in both.
TEST_P(CreateNew, MakesItsOwnFileOrTouchesNothing) {
    const QString path = folders.path("work/mp3s_tmp.html");
    const QString elsewhere = folders.path("elsewhere");
    QDir().mkpath(elsewhere);
    ASSERT_TRUE(GetParam().plant(path, elsewhere));
    const QString before = nodeAt(path);
    const QStringList targetsBefore = entriesOf(elsewhere);
    const QString targetBefore = nodeAt(elsewhere + '/' + targetsBefore.value(0));

    // The two lines check that each one gets its own CR LF, the last one included.
    const QString reason = writeLines(path, LineWriter::Mode::CreateNew, {"a<br>", "b<br>"});

    EXPECT_EQ(reason, GetParam().reason);
    if (reason.isEmpty()) {
        EXPECT_EQ(readFile(path), "a<br>\r\nb<br>\r\n");
        // isFile() follows links and would be true for a link to a regular file as well, so
        // isSymLink() is needed to show that the path itself is the file.
        EXPECT_TRUE(QFileInfo(path).isFile());
        EXPECT_FALSE(QFileInfo(path).isSymLink());
    } else {
        EXPECT_EQ(nodeAt(path), before);
    }
    EXPECT_EQ(entriesOf(elsewhere), targetsBefore);
    EXPECT_EQ(nodeAt(elsewhere + '/' + targetsBefore.value(0)), targetBefore);
}

// Links are where the two modes part: Replace writes to the linked file, CreateNew refuses with
// "File exists" even when the link leads nowhere.
INSTANTIATE_TEST_SUITE_P(Planted, CreateNew,
                         testing::Values(CreateNewCase{"Nothing", nothing, ""},
                                         CreateNewCase{"StaleFile", staleFile, ""},
                                         CreateNewCase{"LinkToNothing", linkToNothing,
                                                       "File exists"},
                                         CreateNewCase{"LinkToAFile", linkToAFile, "File exists"},
                                         CreateNewCase{"Fifo", fifo, "File exists"},
                                         CreateNewCase{"Folder", folder, "File exists"}),
                         test::caseName<CreateNewCase>);

}  // namespace
}  // namespace melorack
