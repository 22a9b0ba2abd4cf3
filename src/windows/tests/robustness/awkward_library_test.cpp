// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// Runs over libraries with the awkward names, links and folders real music
// collections hold, through the real main window.
#include "awkward_library.h"

#include "file_faults.h"
#include "main_window_test.h"
#include "run_listing.h"

#include <QApplication>
#include <QDir>
#include <QTextDocument>
#include <QTimer>

#include <gtest/gtest.h>

#include <optional>

#include <sys/stat.h>

namespace melorack::test {
namespace {

class AwkwardLibraryRun : public MainWindowTest {
protected:
    void SetUp() override {
        MainWindowTest::SetUp();
        QDir().rmdir(music());          // each library makes its own
        writeFile(report() + ".keep");  // makes the report's folder
    }

    QByteArray expectedListing(const QList<QByteArray>& songPaths) const {
        QByteArray lines;
        // A path with a line break is one line, in double quotes, escaped.
        for (const QByteArray& path : songPaths) {
            QByteArray line = QFile::encodeName(music()) + path;
            if (line.contains('\n') || line.contains('\r')) {
                line = '"' +
                       line.replace("\\", "\\\\")
                           .replace("\"", "\\\"")
                           .replace("\r", "\\r")
                           .replace("\n", "\\n") +
                       '"';
            }
            lines += line + "\r\n";
        }
        return lines;
    }
};

// The page as a browser shows it: its title and the lines of its body text.
struct ShownPage {
    explicit ShownPage(const QByteArray& html) {
        QTextDocument document;
        document.setHtml(QString::fromUtf8(html));
        title = document.metaInformation(QTextDocument::DocumentTitle).trimmed();
        lines = document.toPlainText().split(QChar('\n'));
    }

    QString title;
    QStringList lines;
};

// How a browser shows a text: runs of white space as one space, none at
// the start of a line.
QString asShown(const QString& text) {
    return text.simplified();
}

TEST_F(AwkwardLibraryRun, ListsEveryRealSongOnceInOrderAndWritesAPageBrowsersShowRight) {
    const AwkwardLibrary library(music());
    writeSettings(folders, music(), report(), "Tom & <Ann> \"T\"");
    openWindow();
    clickCreateList();

    ASSERT_EQ(platform.messages.shown.size(), 1);
    EXPECT_TRUE(platform.messages.shown[0].text.startsWith("MP3 list completed in "))
        << platform.messages.shown[0].text.toStdString();
    // The links back into the library are skipped without a word; the song's
    // link that leads nowhere is named.
    EXPECT_TRUE(platform.messages.shown[0].text.endsWith(
        " seconds.\n\n1 link could not be listed: " + music() +
        "/broken.mp3 (No such file or directory)"))
        << platform.messages.shown[0].text.toStdString();
    EXPECT_EQ(readFile(folders.listingFile()), expectedListing(library.songPaths));
    EXPECT_EQ(listedSongs(), QStringList(library.songs));
    EXPECT_EQ(box(names::txtCount).text(), QString::number(library.songs.size()));

    const QByteArray page = readFile(report());
    EXPECT_EQ(QString::fromUtf8(page).toUtf8(), page) << "the page is not valid UTF-8";
    EXPECT_FALSE(page.contains("<Live>")) << "mark-up characters of a name left unescaped";
    EXPECT_FALSE(page.contains("<Ann>"));
    const ShownPage shown(page);
    EXPECT_EQ(shown.title, "Tom & <Ann> \"T\"'s MP3 List");
    QStringList expectedLines{"Tom & <Ann> \"T\"'s MP3 List",
                              QString("%1 total songs").arg(library.songs.size()), ""};
    for (const QString& song : library.songs) {
        expectedLines.append(asShown(song));
    }
    expectedLines.append("");
    QStringList shownLines;
    for (const QString& line : shown.lines) {
        shownLines.append(asShown(line));
    }
    EXPECT_EQ(shownLines.join('\n').toStdString(), expectedLines.join('\n').toStdString());
    EXPECT_FALSE(QFile::exists(folders.bodyFile()));
}

// The folder is locked by the user who lists it (root may read every
// folder): the run in the window of a process of that user, which gives back
// the closing message, the songs shown and the listing, its folder as MUSIC.
TEST_F(AwkwardLibraryRun, UnreadableFolderIsSkippedAndNamed) {
    const std::optional<QString> outcome = runAsOtherUser([] {
        TestFolders own;
        const QString music = own.path("music");
        writeFile(music + "/locked/secret.mp3");
        writeFile(music + "/open/song.mp3");
        writeFile(own.path("out/mp3s.html.keep"));
        writeSettings(own, music, own.path("out/mp3s.html"), "Ann");
        const QByteArray locked = QFile::encodeName(music + "/locked");
        chmod(locked.constData(), 0);
        FakePlatform ownPlatform;
        QString seen;
        {
            MainWindow ownWindow(ownPlatform.services);
            ownWindow.show();
            test::clickCreateList(ownWindow);
            for (const FakeMessageBox::Shown& shown : ownPlatform.messages.shown) {
                seen += shown.text + "\n--\n";
            }
            seen += shownRows(findControl<QListView>(ownWindow, names::lstList)).join('|') +
                    "\n--\n" + QString::fromUtf8(readFile(own.listingFile()));
        }
        chmod(locked.constData(), 0755);  // lets the test folder be removed
        return seen.replace(music, "MUSIC");
    });
    if (!outcome) {
        GTEST_SKIP() << "cannot run a process as a user other than root here: the "
                        "unreadable-folder check is skipped";
    }
    const QStringList seen = outcome->split("\n--\n");
    ASSERT_EQ(seen.size(), 3) << outcome->toStdString();
    EXPECT_TRUE(seen[0].startsWith("MP3 list completed in ")) << seen[0].toStdString();
    EXPECT_TRUE(seen[0].endsWith(
        " seconds.\n\n1 folder could not be read: MUSIC/locked (Permission denied)"))
        << seen[0].toStdString();
    EXPECT_EQ(seen[1], "song");
    EXPECT_EQ(seen[2], "MUSIC/open/song.mp3\r\n");
}

// Adds `artists` folders of five songs each.
void addArtists(const QString& folder, int artists) {
    for (int artist = 0; artist < artists; ++artist) {
        const QString artistFolder = folder + QString("/Artist %1").arg(artist, 4, 10, QChar('0'));
        QDir().mkpath(artistFolder);
        for (int song = 0; song < 5; ++song) {
            writeRawNamedFile(artistFolder, QString("Song %1.mp3").arg(song).toUtf8());
        }
    }
}

TEST_F(AwkwardLibraryRun, ClosingTheWindowDuringTheListingLeavesNothingHalfWritten) {
    const AwkwardLibrary library(music());
    addArtists(music(), 2000);
    writeFile(folders.listingFile(), "the previous listing\r\n");
    writeFile(report(), "the previous page\r\n");
    openWindow();
    QTimer::singleShot(0, window.get(), [this] { window->close(); });
    clickCreateList();

    EXPECT_FALSE(window->isVisible());
    waitForStoppedRun();
    EXPECT_TRUE(platform.messages.shown.isEmpty());
    EXPECT_EQ(readFile(report()), "the previous page\r\n");
    EXPECT_FALSE(QFile::exists(folders.bodyFile()));
    // The walk is stopped long before it ends; had it ended first, its listing
    // would be whole.
    const QByteArray listed = readFile(folders.listingFile());
    if (listed != "the previous listing\r\n") {
        const SongListResult whole =
            runListing({folders.path("whole.txt"), folders.path("whole.html"),
                        folders.path("whole_body.html")},
                       music());
        ASSERT_EQ(whole.error, "");
        EXPECT_EQ(listed, readFile(folders.path("whole.txt")));
    }
    EXPECT_EQ(QDir(folders.profile()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"mp3dir.dat", "mp3s.txt"}))
        << "a temporary file of the listing was left behind";
    EXPECT_EQ(QApplication::overrideCursor(), nullptr);
    EXPECT_EQ(window->windowTitle(), "Melorack");
}

}  // namespace
}  // namespace melorack::test
