// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// The list mode makes the pages a run in the window makes, byte for byte:
// the window run first, then `melorack --list --artists` as a child process
// with no display over the same folder with the same values.
#include "awkward_library.h"

#include "artist_report.h"
#include "artist_window.h"

#include "child_program.h"
#include "file_faults.h"
#include "main_window_test.h"

#include <QFile>
#include <QPushButton>
#include <QTest>

#include <gtest/gtest.h>

namespace melorack::test {
namespace {

class ListLikeWindow : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        writeFile(report() + ".keep");  // makes the report's folder
        QDir().mkpath(folders.path("home"));
    }

    // The three files of a run, and the artist page: their bytes.
    QList<QByteArray> runFiles() const {
        return {readFile(report()), readFile(artistReportPath(report())),
                readFile(folders.listingFile())};
    }

    // A run in the window, then the artist window opened and closed.
    QList<QByteArray> windowRun() {
        openWindow();
        clickCreateList();
        QTest::mouseClick(&button(names::cmdArtList), Qt::LeftButton);
        QWidget* artistWindow = waitForShownWindow(names::dlgArtList);
        if (artistWindow == nullptr) {
            ADD_FAILURE() << "no artist window";
            return {};
        }
        artistWindow->close();
        deleteClosedWindows();
        window.reset();
        const QList<QByteArray> files = runFiles();
        for (const QString& path : {report(), artistReportPath(report()), folders.listingFile()}) {
            QFile::remove(path);
        }
        return files;
    }

    Ended listRun(const QStringList& arguments) {
        ChildProgram list(noDisplayEnvironment(folders.path("home"), folders.profile()));
        list.start(QStringLiteral(MELORACK_PROGRAM),
                   QStringList{QStringLiteral("--list"), QStringLiteral("--artists")} + arguments,
                   folders.work());
        return list.finish();
    }
};

// Links that loop, a broken link, a FIFO named like a song, names that are
// not UTF-8 or hold HTML characters, an owner name with HTML characters. The
// broken link makes both tell the closing message's second paragraph.
TEST_F(ListLikeWindow, WritesThePagesAndTheListingOfAWindowRunFromTheSavedValues) {
    QDir().rmdir(music());  // the library makes its own
    const AwkwardLibrary library(music());
    writeSettings(folders, music(), report(), "Tom & <Ann> \"T\" \xc3\xa9");
    const QList<QByteArray> windowFiles = windowRun();
    // The broken link is named in the closing message's second paragraph.
    ASSERT_FALSE(platform.messages.shown.isEmpty());
    const QString closing = platform.messages.shown.constFirst().text;
    ASSERT_TRUE(closing.contains(QStringLiteral("\n\n"))) << closing.toStdString();
    const QString secondParagraph = closing.mid(closing.indexOf(QStringLiteral("\n\n")) + 2);
    ASSERT_EQ(windowFiles.size(), 3);
    ASSERT_TRUE(windowFiles[0].contains(" " + QByteArray::number(library.songs.size()) +
                                        "  total songs<br>"));
    const QString settingsBefore = nodeAt(settingsFile());

    const Ended ended = listRun({});
    EXPECT_EQ(ended.exitStatus, 3) << ended.standardError.toStdString();
    EXPECT_EQ(QString::fromUtf8(ended.standardError), secondParagraph + QLatin1Char('\n'));
    const QList<QByteArray> list = runFiles();
    EXPECT_EQ(list[0], windowFiles[0]) << "the song list page";
    EXPECT_EQ(list[1], windowFiles[1]) << "the artist page";
    EXPECT_EQ(list[2], windowFiles[2]) << "the listing";
    EXPECT_EQ(nodeAt(settingsFile()), settingsBefore);
}

// The values given on the command line stand for the boxes' values.
TEST_F(ListLikeWindow, WritesTheSamePagesFromTheValuesGiven) {
    makeSongs({"Ann - One.mp3", "a/ann - Two.MP3", "b/Bob, Jr - Three.mp3", "b/c/Zed.mp3"});
    writeSettings(folders, music(), report(), "Ann");
    const QList<QByteArray> windowFiles = windowRun();
    writeSettings(folders, "/elsewhere", "/elsewhere.html", "Nobody");
    const QString settingsBefore = nodeAt(settingsFile());

    const Ended ended = listRun({QStringLiteral("--from"), music(), QStringLiteral("--to"),
                                 report(), QStringLiteral("--name"), QStringLiteral("Ann")});
    EXPECT_EQ(ended.exitStatus, 0) << ended.standardError.toStdString();
    EXPECT_EQ(runFiles(), windowFiles);
    EXPECT_EQ(nodeAt(settingsFile()), settingsBefore);
}

}  // namespace
}  // namespace melorack::test
