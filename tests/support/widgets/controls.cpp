/*
 * Finds top-level windows by object name and reads which input controls are enabled. Both window
 * lookups share one search and differ only in the condition they pass.
 */
#include "controls.h"

#include <QApplication>
#include <QCoreApplication>
#include <QEvent>

namespace melorack::test {

namespace {

template <typename Wanted>
QWidget* findTopLevel(const char* name, Wanted wanted) {
    for (QWidget* window : QApplication::topLevelWidgets()) {
        if (window->objectName() == QLatin1String(name) && wanted(*window)) {
            return window;
        }
    }
    return nullptr;
}

}  // namespace

QWidget* shownWindow(const char* name) {
    return findTopLevel(name, [](const QWidget& window) { return window.isVisible(); });
}

QWidget* topLevelWindow(const char* name) {
    return findTopLevel(name, [](const QWidget&) { return true; });
}

void deleteClosedWindows() {
    // A null receiver means the deferred deletions of all objects, not of one window.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

std::vector<bool> inputControlsEnabled(const QWidget& window) {
    std::vector<bool> enabled;
    for (const char* name : inputControls) {
        // A missing control throws here, so a returned list has one entry for each name.
        enabled.push_back(findControl(window, name).isEnabled());
    }
    return enabled;
}

}  // namespace melorack::test
