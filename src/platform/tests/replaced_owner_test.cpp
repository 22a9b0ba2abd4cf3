// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A replaced file keeps its owner and group, as far as the user may give
// them to a new file; where he may not, it is written over in place, which
// keeps them, rather than lose the group a web server reads it through.
#include "text_file.h"

#include "case_name.h"
#include "file_faults.h"
#include "test_folders.h"

#include <QFile>

#include <gtest/gtest.h>

#include <optional>

#include <grp.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack {
namespace {

using test::readFile;
using test::TestFolders;
using test::writeFile;

constexpr uid_t rootUser = 0;
constexpr uid_t nobodyUser = 65534;
constexpr gid_t usersGroup = 100;  // a group "nobody" is not in, but for the test's extra group
constexpr gid_t rootGroup = 0;

// Selects the identity under which the same write runs: Root stays in the test process, the other
// two go through helpers that may be unable to run it.
enum class Writer { Root, OtherUser, OtherUserInTheGroup };

struct OwnerCase : test::NamedCase {
    Writer writer;
    // The old file's, in a folder every user may write.
    uid_t owner;
    gid_t group;
    // Permission bits only. They also decide whether writing in place can work: 0640 lets the
    // owner write, 0666 lets a user who is neither owner nor in the group write too.
    mode_t mode;
    bool inPlace;  // the old file is written over in place
};

// The `struct` keyword is needed because the function stat() hides the type of the same name. A
// failed call is reported without stopping the test, and the zeroed struct is returned.
struct stat statusOf(const QString& path) {
    struct stat status {};
    EXPECT_EQ(stat(QFile::encodeName(path).constData(), &status), 0);
    return status;
}

// Gives an empty string on success and otherwise the writer's error, so the outcome can be handed
// back through the helpers that run it as another user.
QString replaceWith(const QString& path, const QByteArray& line) {
    LineWriter writer(path, LineWriter::Mode::Replace);
    if (!writer.open()) {
        return writer.errorString();
    }
    writer.writeRawLine(line);
    return writer.commit() ? QString() : writer.errorString();
}

class ReplacedFile : public testing::TestWithParam<OwnerCase> {};

TEST_P(ReplacedFile, KeepsItsOwnerGroupAndMode) {
    if (geteuid() != 0) {
        GTEST_SKIP() << "giving a file to another user needs root";
    }
    TestFolders folders;
    const QString folder = folders.path("pages");
    const QString page = folder + "/mp3s.html";
    writeFile(page, "the old page\r\n");
    // Another user must be able to pass through the root folder to reach the page, and to create
    // files in its folder. With 0777 there, writing in place is down to the page's owner and
    // group, not to a folder closed to new files.
    ASSERT_EQ(chmod(QFile::encodeName(folders.root()).constData(), 0755), 0);
    ASSERT_EQ(chmod(QFile::encodeName(folder).constData(), 0777), 0);
    ASSERT_EQ(chown(QFile::encodeName(page).constData(), GetParam().owner, GetParam().group), 0);
    ASSERT_EQ(chmod(QFile::encodeName(page).constData(), GetParam().mode), 0);
    // Taken after the chown and chmod, so it holds the prepared owner and group, and the old
    // file's inode number.
    const struct stat before = statusOf(page);

    const auto write = [&] { return replaceWith(page, "the new page"); };
    // No value means the write could not be run as that user; a value holding an empty string
    // means it ran and succeeded.
    std::optional<QString> error;
    switch (GetParam().writer) {
        case Writer::Root:
            error = write();
            break;
        case Writer::OtherUser:
            error = test::runAsOtherUser(write);
            break;
        case Writer::OtherUserInTheGroup:
            error = test::runAsOtherUserInGroup(usersGroup, write);
            break;
    }
    if (!error) {
        GTEST_SKIP() << "cannot run a process as a user other than root here";
    }

    EXPECT_EQ(*error, "");
    EXPECT_EQ(readFile(page), "the new page\r\n");
    const struct stat after = statusOf(page);
    EXPECT_EQ(after.st_uid, before.st_uid);
    EXPECT_EQ(after.st_gid, before.st_gid);
    // The mask drops the file type bits from st_mode: a regular file's 0100640 becomes 0640.
    EXPECT_EQ(after.st_mode & 07777, GetParam().mode);
    // Writing in place keeps the inode, while a new file put in the old one's place brings its
    // own.
    EXPECT_EQ(after.st_ino == before.st_ino, GetParam().inPlace);
    // The page must be alone in its folder, so a temporary file left behind fails the test.
    EXPECT_EQ(test::entriesOf(folder), QStringList{"mp3s.html"});
}

// Both in-place cases run outside group 100. In the first, the user owns the page but may not give
// a new file that group; in the second, he may not give a new file to root, yet 0666 lets him
// write the old one.
INSTANTIATE_TEST_SUITE_P(Owners, ReplacedFile,
                         testing::Values(OwnerCase{{"RootKeepsAnotherUsersOwnerAndGroup"},
                                                   Writer::Root,
                                                   nobodyUser,
                                                   usersGroup,
                                                   0640,
                                                   false},
                                         OwnerCase{{"UserKeepsAGroupHeIsIn"},
                                                   Writer::OtherUserInTheGroup,
                                                   nobodyUser,
                                                   usersGroup,
                                                   0640,
                                                   false},
                                         OwnerCase{{"UserWritesInPlaceForAGroupHeIsNotIn"},
                                                   Writer::OtherUser,
                                                   nobodyUser,
                                                   usersGroup,
                                                   0640,
                                                   true},
                                         OwnerCase{{"UserWritesInPlaceForAnotherOwner"},
                                                   Writer::OtherUser,
                                                   rootUser,
                                                   rootGroup,
                                                   0666,
                                                   true}),
                         test::caseName<OwnerCase>);

}  // namespace
}  // namespace melorack
