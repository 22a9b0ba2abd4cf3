// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run that fails leaves the main window as it was before the run, so that
// Artist List still summarises the list the kept page shows.
#include "case_name.h"
#include "main_window_captions.h"
#include "main_window_test.h"

#include <QApplication>
#include <QDir>

namespace melorack::test {
namespace {

struct FailedRunCase : NamedCase {
    bool goodRunFirst;
};

class FailedRun : public MainWindowTest, public testing::WithParamInterface<FailedRunCase> {
protected:
    QString artistPage() const { return folders.path("out/mp3s_artists.html"); }

    // Opens the artist window and closes it again, which writes its page.
    void openAndCloseArtistList() {
        QTest::mouseClick(&button(names::cmdArtList), Qt::LeftButton);
        if (QWidget* artists = waitForShownWindow(names::dlgArtList)) {
            artists->close();
        }
        deleteClosedWindows();
    }
};

TEST_P(FailedRun, LeavesTheWindowAsItWasBeforeTheRun) {
    makeSongs({"A - x.mp3", "A - y.mp3", "B - z.mp3"});
    writeFile(report() + ".keep");
    openWindow();
    QByteArray artistPageBefore;
    if (GetParam().goodRunFirst) {
        clickCreateList();
        openAndCloseArtistList();
        artistPageBefore = readFile(artistPage());
        ASSERT_TRUE(artistPageBefore.contains(" 2  Artists")) << artistPageBefore.toStdString();
    }
    const QStringList songsBefore = listedSongs();
    const QString countBefore = box(names::txtCount).text();
    const bool countEnabledBefore = box(names::txtCount).isEnabled();
    const QByteArray pageBefore = readFile(report());
    QFile::remove(report());
    QDir().mkpath(report());  // the page's path has become a folder
    platform.messages.shown.clear();

    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.contains(report()));
    EXPECT_FALSE(platform.messages.shown[0].text.contains("completed"));
    EXPECT_EQ(listedSongs(), songsBefore);
    EXPECT_EQ(box(names::txtCount).text(), countBefore);
    EXPECT_EQ(box(names::txtCount).isEnabled(), countEnabledBefore);
    EXPECT_EQ(button(names::cmdArtList).isEnabled(), GetParam().goodRunFirst);
    EXPECT_EQ(button(names::cmdList).text(), captions::createMp3List);
    if (GetParam().goodRunFirst) {
        QDir().rmdir(report());
        writeFile(report(), pageBefore);
        openAndCloseArtistList();
        EXPECT_EQ(readFile(artistPage()), artistPageBefore);
    } else {
        EXPECT_FALSE(QFile::exists(artistPage()));
    }
}

INSTANTIATE_TEST_SUITE_P(Cases, FailedRun,
                         testing::Values(FailedRunCase{"FirstRunFails", false},
                                         FailedRunCase{"GoodRunThenAFailingOne", true}),
                         caseName<FailedRunCase>);

}  // namespace
}  // namespace melorack::test
