// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The pickers over real large folders: the report picker over a folder of
// 200,000 files none of which is a page, the folder picker over one of
// 50,000 subfolders. Each is shown at the click, its lists follow, and they
// end as a small folder's would. (How soon, and how long the window goes
// without answering, the benchmark measures: melorack_bench --pickers.)
#include "picker_fixture.h"

#include <fcntl.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack::test {
namespace {

constexpr int waitForLargeFolders = 120000;

void makeEmptyFile(const QByteArray& path) {
    const int fd = open(path.constData(), O_WRONLY | O_CREAT | O_EXCL, 0644);
    ASSERT_GE(fd, 0) << path.toStdString();
    close(fd);
}

class LargeFolderPicker : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        platform.drives.points = {"/"};
    }

    QString large() const { return folders.path("large"); }

    QWidget& clickBrowse(const char* browse, const char* picker) {
        QTest::mouseClick(&button(browse), Qt::LeftButton);
        QWidget* shown = waitForPicker(picker, waitForLargeFolders);
        if (shown == nullptr) {
            ADD_FAILURE() << "no picker shown after the click";
            throw std::runtime_error(picker);
        }
        waitForPickerLists(*shown, waitForLargeFolders);
        return *shown;
    }
};

TEST_F(LargeFolderPicker, ReportPickerOverAFolderOf200000FilesListsItsPages) {
    const QByteArray folder = QFile::encodeName(large());
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
    for (int i = 0; i < 200000; ++i) {
        makeEmptyFile(folder + "/Track " + QByteArray::number(i) + ".mp3");
    }
    for (const char* page : {"/mp3s.html", "/B.HTML", "/a.html"}) {
        makeEmptyFile(folder + page);
    }
    writeSettings(folders, music(), large() + "/mp3s.html", "Ann");
    openWindow();

    QWidget& picker = clickBrowse(names::cmdTo, names::dlgSaveTo);

    const auto& files = findControl<FileList>(picker, names::file1);
    QStringList listed;
    for (int row = 0; row < files.count(); ++row) {
        listed.append(files.item(row)->text());
    }
    EXPECT_EQ(listed, QStringList({"a.html", "B.HTML", "mp3s.html"}));
    ASSERT_NE(files.currentItem(), nullptr);
    EXPECT_TRUE(files.currentItem()->isSelected());
    EXPECT_EQ(files.currentItem()->text(), "mp3s.html");
    EXPECT_EQ(findControl<QLineEdit>(picker, names::txtFileName).text(), "mp3s.html");
    EXPECT_TRUE(findControl<QPushButton>(picker, names::okButton).isEnabled());
    const auto& folderList = findControl<FolderList>(picker, names::dir1);
    EXPECT_EQ(folderList.count(), folderList.currentRow() + 1) << "no subfolders";
    EXPECT_EQ(folderList.path(), large());
    picker.close();
}

TEST_F(LargeFolderPicker, FolderPickerOverAFolderOf50000SubfoldersListsThemAll) {
    const QByteArray folder = QFile::encodeName(large());
    ASSERT_EQ(mkdir(folder.constData(), 0755), 0);
    QStringList albums;
    for (int i = 0; i < 50000; ++i) {
        albums.append(QStringLiteral("Album %1").arg(i, 5, 10, QLatin1Char('0')));
        ASSERT_EQ(mkdir((folder + '/' + QFile::encodeName(albums.last())).constData(), 0755), 0);
    }
    writeSettings(folders, large(), report(), "Ann");
    openWindow();

    QWidget& picker = clickBrowse(names::cmdFrom, names::dlgCreateFrom);

    auto& folderList = findControl<FolderList>(picker, names::dir1);
    const int current = folderList.currentRow();
    ASSERT_EQ(folderList.count(), current + 1 + 50000);
    EXPECT_EQ(folderList.item(current)->text(), "large");
    QStringList listed;
    for (int row = current + 1; row < folderList.count(); ++row) {
        const QListWidgetItem& album = *folderList.item(row);
        listed.append(album.text());
        ASSERT_EQ(album.data(FolderList::depthRole).toInt(), current + 1) << row;
        ASSERT_EQ(album.data(FolderList::pathRole).toString(), large() + '/' + album.text());
    }
    EXPECT_EQ(listed, albums);

    // The user clicks the row once the list shows it: a long list is laid
    // out a slice at a time after its rows have come.
    QListWidgetItem* seventh = folderList.item(current + 8);
    ASSERT_TRUE(QTest::qWaitFor([&] {
        folderList.scrollToItem(seventh);
        return folderList.itemAt(folderList.visualItemRect(seventh).center()) == seventh;
    }));
    QTest::mouseClick(folderList.viewport(), Qt::LeftButton, {},
                      folderList.visualItemRect(seventh).center());
    ASSERT_NE(folderList.currentItem(), nullptr);
    EXPECT_EQ(folderList.currentItem()->text(), "Album 00007");
    QTest::keyClick(&folderList, Qt::Key_Return);
    waitForPickerLists(picker);
    EXPECT_EQ(folderList.path(), large() + "/Album 00007");
    EXPECT_EQ(folderList.count(), current + 2);
    QTest::mouseClick(&findControl<QPushButton>(picker, names::okButton), Qt::LeftButton);
    EXPECT_EQ(box(names::txtFrom).text(), large() + "/Album 00007");
}

}  // namespace
}  // namespace melorack::test
