/*
 * Starts list creation for tests, either by clicking the window's button and waiting for the run
 * to end, or by calling the run directly.
 */
#include "support/run_to_end.h"

#include "support/controls.h"

#include <QPushButton>
#include <QTest>

#include <atomic>

namespace melorack::test {

void clickCreateList(MainWindow& window) {
    QPushButton& createList = findControl<QPushButton>(window, names::cmdList);
    runToEnd(window, [&createList] { QTest::mouseClick(&createList, Qt::LeftButton); });
}

SongListResult runListing(const SongListFiles& files, const QString& folder, std::stop_token stop,
                          const StepObserver& onStep) {
    // The run takes the counter by reference; it lasts for this call and is not handed back.
    std::atomic<qint64> found{0};
    return runSongList(files, folder, QStringLiteral("Ann"), found, std::move(stop), onStep);
}

}  // namespace melorack::test
