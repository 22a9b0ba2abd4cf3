/*
 * Checks the path functions behind the pickers with fixed texts, and the list of mounted drives
 * against the machine the tests run on. The path cases need no such folders on disk, as they
 * compare only the returned text. What is mounted differs between machines, so the live list is
 * tested for properties that must hold anywhere, and the choice of volumes by a table of mount
 * points and file system types.
 */
#include "windows/picker_paths.h"
#include "platform/mounted_drives.h"
#include "print_text.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

namespace melorack {
namespace {

TEST(PickerPaths, TheDriveOfAPathIsTheLongestMountPointLeadingIt) {
    const QStringList drives{"/", "/media/ann/USB", "/media/ann/USB/inner", "/home"};
    struct Case {
        QString path;
        QString drive;
    };
    // A mount point leads a path only at a whole folder name: /homework begins with the letters of
    // /home but belongs to /. Where several lead it, as for USB/inner/a, the longest wins.
    const QList<Case> cases{
        {"/", "/"},
        {"/etc/fstab", "/"},
        {"/home", "/home"},
        {"/home/ann/Music", "/home"},
        {"/homework", "/"},
        {"/media/ann/USB/songs", "/media/ann/USB"},
        {"/media/ann/USB/inner/a", "/media/ann/USB/inner"},
        {"/media/ann/USBX", "/"},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(driveOfPath(c.path, drives), c.drive) << c.path.toStdString();
    }
    // With no / in the list nothing may lead the path, and the answer is an empty text.
    EXPECT_EQ(driveOfPath("/home/ann", {"/media/ann/USB"}), "");
}

TEST(PickerPaths, FoldersJoinAndSplitWithOneSeparator) {
    // The root already ends in a separator, so none is added: /mp3s.html, not //mp3s.html.
    EXPECT_EQ(joinFolderAndName("/", "mp3s.html"), "/mp3s.html");
    EXPECT_EQ(joinFolderAndName("/home/ann", "mp3s.html"), "/home/ann/mp3s.html");
    EXPECT_EQ(foldersFromDriveTo("/", "/home/ann"), QStringList({"/", "/home", "/home/ann"}));
    EXPECT_EQ(foldersFromDriveTo("/media/USB", "/media/USB/a/b"),
              QStringList({"/media/USB", "/media/USB/a", "/media/USB/a/b"}));
    // When the folder is the drive itself the chain has one entry, not the drive twice.
    EXPECT_EQ(foldersFromDriveTo("/media/USB", "/media/USB"), QStringList("/media/USB"));

    const FileLocation inRoot = splitFilePath("/mp3s.html");
    EXPECT_EQ(inRoot.folder, "/");
    EXPECT_EQ(inRoot.name, "mp3s.html");
    // An empty folder means that the path named none, which differs from "/"; folderPath() then
    // turns it into the current folder.
    const FileLocation bare = splitFilePath("mp3s.html");
    EXPECT_EQ(bare.folder, "");
    EXPECT_EQ(bare.name, "mp3s.html");
    EXPECT_EQ(folderPath(""), QDir::currentPath());
    EXPECT_EQ(folderPath("/home//ann/"), "/home/ann");
}

TEST(MountedDrives, RootFirstThenReadyRealFileSystemsOnly) {
    const QStringList points = MountedDrives().mountPoints();
    ASSERT_FALSE(points.isEmpty());
    EXPECT_EQ(points.front(), "/");
    EXPECT_EQ(points.count("/"), 1);
    for (const QString& point : points) {
        EXPECT_TRUE(QFileInfo(point).isDir()) << point.toStdString();
        EXPECT_EQ(points.count(point), 1) << point.toStdString();
        for (const char* system : {"/proc", "/sys", "/dev"}) {
            EXPECT_FALSE(point.startsWith(system)) << point.toStdString();
        }
    }

    struct Case {
        QString mountPoint;
        QByteArray type;
        bool browsable;
    };
    // Place and type both count: ext4 at /runner is accepted although its name begins like /run,
    // exfat under /run/media is a user's disk, and tmpfs at /tmp is refused.
    const QList<Case> cases{
        {"/home", "ext4", true},
        {"/media/ann/USB", "vfat", true},
        {"/run/media/ann/USB", "exfat", true},
        {"/mnt/share", "cifs", true},
        {"/proc", "proc", false},
        {"/sys/fs/cgroup/cpu", "cgroup", false},
        {"/sys/fs/cgroup/unified", "cgroup2", false},
        {"/dev/pts", "devpts", false},
        {"/tmp", "tmpfs", false},
        {"/snap/core/42", "squashfs", false},
        {"/run/user/1000/doc", "fuse.portal", false},
        {"/runner", "ext4", true},
    };
    for (const Case& c : cases) {
        EXPECT_EQ(isBrowsableVolume(c.mountPoint, c.type), c.browsable)
            << c.mountPoint.toStdString() << ' ' << c.type.toStdString();
    }
}

}  // namespace
}  // namespace melorack
