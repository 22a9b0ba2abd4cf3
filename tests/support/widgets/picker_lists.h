#pragma once

#include "file_list.h"
#include "folder_list.h"

#include <QTest>
#include <QWidget>

#include <gtest/gtest.h>

namespace melorack::test {

// Waits until the lists of a picker show their folder. They nearly always do
// at once; a folder that takes a while to read, on a busy machine say, shows
// its names a moment later, a very large one later still.
inline void waitForPickerLists(const QWidget& picker, int timeoutMilliseconds = 5000) {
    const auto* folderList = picker.findChild<FolderList*>();
    const auto* fileList = picker.findChild<FileList*>();
    EXPECT_TRUE(QTest::qWaitFor(
        [folderList, fileList] {
            return (folderList == nullptr || !folderList->filling()) &&
                   (fileList == nullptr || !fileList->filling());
        },
        timeoutMilliseconds));
}

}  // namespace melorack::test
