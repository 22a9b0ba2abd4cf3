// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "picker_paths.h"
#include "case_name.h"
#include "mounted_drives.h"
#include "print_text.h"

#include <QDir>
#include <QFileInfo>

#include <gtest/gtest.h>

#include <ostream>

namespace melorack {
namespace {

struct DriveCase : test::NamedCase {
    QString path;
    QString drive;
};

// GoogleTest finds this overload through the argument's namespace, so it has to stay in the same
// one as DriveCase. Failures then show the path as text.
void PrintTo(const DriveCase& tested, std::ostream* out) {
    *out << '"' << tested.path.toStdString() << '"';
}

class DriveOfPath : public testing::TestWithParam<DriveCase> {};

// Several drives can lead one path: "/media/ann/USB/inner/a" lies below "/", "/media/ann/USB" and
// "/media/ann/USB/inner", and the last, being longest, must win. Taking the first match would
// answer "/" for every path here.
TEST_P(DriveOfPath, IsTheLongestMountPointLeadingIt) {
    const QStringList drives{"/", "/media/ann/USB", "/media/ann/USB/inner", "/home"};
    EXPECT_EQ(driveOfPath(GetParam().path, drives), GetParam().drive);
}

// A mount point leads a path only when it ends at a separator or at the path's end. "/homework"
// begins with "/home" but goes on with 'w', so it belongs to "/", and "/media/ann/USBX" is
// likewise not on the USB drive.
INSTANTIATE_TEST_SUITE_P(
    Paths, DriveOfPath,
    testing::Values(DriveCase{"Root", "/", "/"}, DriveCase{"FileOnTheRoot", "/etc/fstab", "/"},
                    DriveCase{"MountPoint", "/home", "/home"},
                    DriveCase{"BelowAMountPoint", "/home/ann/Music", "/home"},
                    DriveCase{"NameThatOnlyBeginsLikeAMountPoint", "/homework", "/"},
                    DriveCase{"OnAnUsbDrive", "/media/ann/USB/songs", "/media/ann/USB"},
                    DriveCase{"OnAMountInsideAMount", "/media/ann/USB/inner/a",
                              "/media/ann/USB/inner"},
                    DriveCase{"BesideAnUsbDrive", "/media/ann/USBX", "/"}),
    test::caseName<DriveCase>);

// With no "/" among the drives nothing need match, and the answer is then an empty string.
TEST(PickerPaths, APathOnNoDriveHasNoDrive) {
    EXPECT_EQ(driveOfPath("/home/ann", {"/media/ann/USB"}), "");
}

TEST(PickerPaths, FoldersJoinAndSplitWithOneSeparator) {
    // The root already ends in its separator, so none is added; "//mp3s.html" would be wrong.
    EXPECT_EQ(joinFolderAndName("/", "mp3s.html"), "/mp3s.html");
    EXPECT_EQ(joinFolderAndName("/home/ann", "mp3s.html"), "/home/ann/mp3s.html");
    // The result holds both ends, the drive first and the folder itself last. When the two are
    // equal it has one entry, not two.
    EXPECT_EQ(foldersFromDriveTo("/", "/home/ann"), QStringList({"/", "/home", "/home/ann"}));
    EXPECT_EQ(foldersFromDriveTo("/media/USB", "/media/USB/a/b"),
              QStringList({"/media/USB", "/media/USB/a", "/media/USB/a/b"}));
    EXPECT_EQ(foldersFromDriveTo("/media/USB", "/media/USB"), QStringList("/media/USB"));

    // The root's slash is kept as the folder, which tells "/mp3s.html" apart from a bare name,
    // whose folder is empty.
    const FileLocation inRoot = splitFilePath("/mp3s.html");
    EXPECT_EQ(inRoot.folder, "/");
    EXPECT_EQ(inRoot.name, "mp3s.html");
    const FileLocation bare = splitFilePath("mp3s.html");
    EXPECT_EQ(bare.folder, "");
    EXPECT_EQ(bare.name, "mp3s.html");
    // An empty folder stands for the current one. Doubled and trailing slashes are dropped, so one
    // folder has one spelling.
    EXPECT_EQ(folderPath(""), QDir::currentPath());
    EXPECT_EQ(folderPath("/home//ann/"), "/home/ann");
}

// This reads the mounts of the machine it runs on, so it checks only rules that hold whatever is
// mounted.
TEST(MountedDrives, RootFirstThenReadyRealFileSystemsOnly) {
    const QStringList points = MountedDrives().mountPoints();
    // The test stops here on an empty list, because front() needs an element.
    ASSERT_FALSE(points.isEmpty());
    EXPECT_EQ(points.front(), "/");
    EXPECT_EQ(points.count("/"), 1);
    for (const QString& point : points) {
        EXPECT_TRUE(QFileInfo(point).isDir()) << point.toStdString();
        // The system can report one mount point several times when file systems are mounted over
        // each other; the list must hold it once.
        EXPECT_EQ(points.count(point), 1) << point.toStdString();
        EXPECT_FALSE(point.startsWith("/proc") || point.startsWith("/sys") ||
                     point.startsWith("/dev"))
            << point.toStdString();
    }
}

struct VolumeCase : test::NamedCase {
    QString mountPoint;
    QByteArray type;
    bool browsable;
};

void PrintTo(const VolumeCase& tested, std::ostream* out) {
    *out << tested.mountPoint.toStdString() << ' ' << tested.type.toStdString();
}

class MountedVolume : public testing::TestWithParam<VolumeCase> {};

// The answer is worked out from the mount point and type alone, so the cases need nothing mounted.
TEST_P(MountedVolume, IsBrowsableWhenARealFileSystem) {
    EXPECT_EQ(isBrowsableVolume(GetParam().mountPoint, GetParam().type), GetParam().browsable);
}

// Being below /run does not rule a volume out, as a stick at /run/media/ann/USB is browsable while
// the portal at /run/user/1000/doc is not. "/runner" only shares its first letters with "/run".
INSTANTIATE_TEST_SUITE_P(
    Volumes, MountedVolume,
    testing::Values(VolumeCase{"Home", "/home", "ext4", true},
                    VolumeCase{"UsbStick", "/media/ann/USB", "vfat", true},
                    VolumeCase{"UsbStickBelowRun", "/run/media/ann/USB", "exfat", true},
                    VolumeCase{"NetworkShare", "/mnt/share", "cifs", true},
                    VolumeCase{"Proc", "/proc", "proc", false},
                    VolumeCase{"Cgroup", "/sys/fs/cgroup/cpu", "cgroup", false},
                    VolumeCase{"Cgroup2", "/sys/fs/cgroup/unified", "cgroup2", false},
                    VolumeCase{"DevPts", "/dev/pts", "devpts", false},
                    VolumeCase{"Tmpfs", "/tmp", "tmpfs", false},
                    VolumeCase{"Snap", "/snap/core/42", "squashfs", false},
                    VolumeCase{"Portal", "/run/user/1000/doc", "fuse.portal", false},
                    VolumeCase{"FolderBeginningLikeRun", "/runner", "ext4", true}),
    test::caseName<VolumeCase>);

}  // namespace
}  // namespace melorack
