// The window's run under a limit on memory, as `ulimit -v` sets it, in a
// child process: where not even the run's own thread can be started, the run
// fails with a message, the window is given back, and the old files stay.
#include "file_faults.h"
#include "main_window_test.h"

#include <QCoreApplication>
#include <QProcess>

namespace melorack::test {
namespace {

// The child's folder, which holds its profile, library and page.
const char* const childFolder = "MELORACK_TEST_LOW_MEMORY_FOLDER";

constexpr qint64 spareBytes = 4 * 1024 * 1024;  // less than a thread's stack

TEST_F(MainWindowTest, RunWhoseThreadCannotStartFailsWithAMessage) {
    if (!memoryLimitsWork()) {
        GTEST_SKIP() << memoryLimitSkipMessage;
    }
    makeSongs({"a.mp3"});
    writeFile(folders.listingFile(), "the previous listing\r\n");
    writeFile(report(), "the previous page\r\n");

    QProcess child;
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    environment.insert(childFolder, folders.root());
    child.setProcessEnvironment(environment);
    child.setProcessChannelMode(QProcess::ForwardedChannels);
    child.start(QCoreApplication::applicationFilePath(),
                {"--gtest_filter=LowMemoryWindowChild.Runs"});
    ASSERT_TRUE(child.waitForFinished(60000));
    ASSERT_EQ(child.exitStatus(), QProcess::NormalExit) << "the limit ended the process";
    ASSERT_EQ(child.exitCode(), 0);

    const QStringList seen = QString::fromUtf8(readFile(folders.path("outcome"))).split('|');
    ASSERT_EQ(seen.size(), 2);
    EXPECT_EQ(seen[0], "Could not start the song list of\n" + music() +
                           "\n\nResource temporarily unavailable");
    EXPECT_EQ(seen[1], "controls given back");
    EXPECT_EQ(readFile(folders.listingFile()), "the previous listing\r\n");
    EXPECT_EQ(readFile(report()), "the previous page\r\n");
    EXPECT_EQ(entriesOf(folders.profile()), QStringList({"mp3dir.dat", "mp3s.txt"}));
}

// The window of the test above, in a process of its own whose memory is
// limited once the window is up.
TEST(LowMemoryWindowChild, Runs) {
    const QString folder = qEnvironmentVariable(childFolder);
    if (folder.isEmpty()) {
        GTEST_SKIP() << "run by the test above in a process of its own";
    }
    qputenv("USERPROFILE", QFile::encodeName(folder + "/profile"));
    FakePlatform platform;
    MainWindow window(platform.services);
    findControl<QLineEdit>(window, names::txtFrom).setText(folder + "/music");
    findControl<QLineEdit>(window, names::txtTo).setText(folder + "/out/mp3s.html");
    window.show();
    QCoreApplication::processEvents();
    ASSERT_TRUE(limitMemoryToSpare(spareBytes));
    clickCreateList(window);
    const QString message = platform.messages.shown.value(0).text;
    const bool givenBack = inputControlsEnabled(window) == allButArtistListEnabled;
    writeFile(
        folder + "/outcome",
        (message + '|' + (givenBack ? "controls given back" : "controls still busy")).toUtf8());
}

}  // namespace
}  // namespace melorack::test
