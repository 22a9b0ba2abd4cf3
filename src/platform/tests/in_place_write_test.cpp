// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A file the user may write in a folder where no new file can be made is
// written over in place, but only once its new bytes are whole in the
// temporary folder and their space is reserved in the file: a full disk
// keeps the old file byte for byte.
#include "text_file.h"

#include "case_name.h"
#include "file_faults.h"
#include "print_text.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

#include <optional>
#include <ostream>

#include <sys/stat.h>

namespace melorack {
namespace {

using test::entriesOf;
using test::nodeAt;
using test::readFile;
using test::TestFolders;
using test::writeFile;

// Lines of `total` bytes in all, CR LF included.
QByteArrayList linesOf(qsizetype total, char letter) {
    const QByteArray line(98, letter);
    return QByteArrayList(total / (line.size() + 2), line);
}

QByteArray bytesOf(const QByteArrayList& lines) {
    QByteArray bytes;
    for (const QByteArray& line : lines) {
        bytes += line + "\r\n";
    }
    return bytes;
}

QString replaceWith(const QString& path, const QByteArrayList& lines) {
    LineWriter writer(path, LineWriter::Mode::Replace);
    if (!writer.open()) {
        return writer.errorString();
    }
    for (const QByteArray& line : lines) {
        writer.writeRawLine(line);
    }
    return writer.commit() ? QString() : writer.errorString();
}

void setMode(const QString& path, mode_t mode) {
    ASSERT_EQ(chmod(QFile::encodeName(path).constData(), mode), 0) << path.toStdString();
}

// Which folder lies on the small file system, and whether it is full.
enum class SmallDisk { FileFull, TemporaryFolderFull, FileWithRoom };

struct InPlaceCase : test::NamedCase {
    SmallDisk disk;
    qsizetype newSize;   // the old file holds 20,000 bytes
    const char* reason;  // empty where the new bytes are written
};

// The file lies in a locked folder, the temporary folder is one the writer
// may write; one of the two is on a small file system.
class InPlaceWrite : public testing::TestWithParam<InPlaceCase> {
protected:
    void SetUp() override {
        if (!disk.isMounted()) {
            GTEST_SKIP() << test::tmpfsSkipMessage;
        }
        const QString onDisk = folders.path("disk");
        const QString elsewhere = folders.path("elsewhere");
        const bool fileOnDisk = GetParam().disk != SmallDisk::TemporaryFolderFull;
        locked = (fileOnDisk ? onDisk : elsewhere) + "/locked";
        staging = (fileOnDisk ? elsewhere : onDisk) + "/staging";
        writeFile(locked + "/page.html", bytesOf(linesOf(20'000, 'o')));
        QDir().mkpath(staging);
        setMode(folders.root(), 0755);
        setMode(elsewhere, 0755);
        setMode(locked + "/page.html", 0666);
        setMode(locked, 0555);
        setMode(staging, 0777);
        if (GetParam().disk != SmallDisk::FileWithRoom) {
            ASSERT_TRUE(disk.fill());
        }
    }

    void TearDown() override { setMode(locked, 0755); }

    // Writes the page as a user other than root, who may write the file but
    // not its folder.
    std::optional<QString> writeAsOtherUser(const QByteArrayList& lines) {
        const QString page = locked + "/page.html";
        return test::runAsOtherUser([&] {
            qunsetenv("XDG_RUNTIME_DIR");
            qputenv("TMPDIR", QFile::encodeName(staging));
            return replaceWith(page, lines);
        });
    }

    TestFolders folders;
    test::SmallTmpfs disk{folders.path("disk")};
    QString locked;
    QString staging;
};

TEST_P(InPlaceWrite, KeepsTheOldBytesUnlessTheNewOnesFit) {
    const QString page = locked + "/page.html";
    const QString before = nodeAt(page);
    const QByteArrayList lines = linesOf(GetParam().newSize, 'n');

    const std::optional<QString> result = writeAsOtherUser(lines);
    if (!result) {
        GTEST_SKIP() << "cannot run a process as a user other than root here";
    }

    EXPECT_EQ(*result, QString(GetParam().reason).replace("@staging", staging));
    if (QString(GetParam().reason).isEmpty()) {
        EXPECT_EQ(readFile(page), bytesOf(lines));
        EXPECT_EQ(nodeAt(page).section(':', 0, 0), before.section(':', 0, 0));  // the same file
    } else {
        EXPECT_EQ(nodeAt(page), before);
    }
    EXPECT_EQ(entriesOf(locked), QStringList({"page.html"}));
    EXPECT_EQ(entriesOf(staging), QStringList());
}

INSTANTIATE_TEST_SUITE_P(
    Disks, InPlaceWrite,
    testing::Values(
        // The new bytes need room the full disk does not have.
        InPlaceCase{"LongerOnAFullDisk", SmallDisk::FileFull, 60'000, "No space left on device"},
        InPlaceCase{"AboveAMegabyteOnAFullDisk", SmallDisk::FileFull, 3'000'000,
                    "No space left on device"},
        // The old file's own room holds them.
        InPlaceCase{"ShorterOnAFullDisk", SmallDisk::FileFull, 5'000, ""},
        InPlaceCase{"AsLongOnAFullDisk", SmallDisk::FileFull, 20'000, ""},
        InPlaceCase{"LongerWithRoom", SmallDisk::FileWithRoom, 300'000, ""},
        // They cannot be made whole in the temporary folder first.
        InPlaceCase{"TemporaryFolderFull", SmallDisk::TemporaryFolderFull, 60'000,
                    "No space left on device (in @staging, where the new version is written "
                    "first)"},
        InPlaceCase{"EmptyWithTheTemporaryFolderFull", SmallDisk::TemporaryFolderFull, 0, ""}),
    test::caseName<InPlaceCase>);

}  // namespace
}  // namespace melorack
