/*
 * Clicks the create button with a simulated mouse press and waits until the run it starts ends.
 */
#include "run_to_end.h"

#include "controls.h"

#include <QPushButton>
#include <QTest>

namespace melorack::test {

void clickCreateList(MainWindow& window) {
    QPushButton& createList = findControl<QPushButton>(window, names::cmdList);
    runToEnd(window, [&createList] { QTest::mouseClick(&createList, Qt::LeftButton); });
}

}  // namespace melorack::test
