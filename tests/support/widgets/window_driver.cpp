// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "window_driver.h"

#include "file_list.h"
#include "folder_list.h"

#include <QAbstractButton>
#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QApplication>
#include <QEvent>
#include <QLineEdit>
#include <QTest>
#include <QWidget>

namespace melorack::driver {

namespace {

// Finds windows by object name among the application's top-level widgets, and controls by name
// below a given parent. One search serves both window lookups: the predicate decides whether
// hidden windows count, and the first match wins. The waiting functions repeat such lookups
// through QTest::qWaitFor, which runs the event loop between checks, so windows can open and lists
// can fill meanwhile.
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

QWidget& requireShownWindow(const char* name) {
    QWidget* window = shownWindow(name);
    if (window == nullptr) {
        throw std::runtime_error(std::string("no window ") + name + " is shown");
    }
    return *window;
}

QWidget* waitForShownWindow(const char* name, int timeoutMilliseconds) {
    QWidget* shown = nullptr;
    // The lambda stores each lookup in `shown`, so the pointer returned is the one that ended the
    // wait.
    const bool found = QTest::qWaitFor([&] { return (shown = shownWindow(name)) != nullptr; },
                                       timeoutMilliseconds);
    return found ? shown : nullptr;
}

QWidget* waitForPicker(const char* name, int timeoutMilliseconds) {
    // A picker is a window of its own, hidden until its lists show its folder.
    const bool settled = QTest::qWaitFor(
        [name] { return shownWindow(name) != nullptr || topLevelWindow(name) == nullptr; },
        timeoutMilliseconds);
    // Settled covers two outcomes, shown or gone, so a second lookup tells them apart: a picker
    // that was deleted gives null here, as a timeout does.
    return settled ? shownWindow(name) : nullptr;
}

QWidget* topLevelWindow(const char* name) {
    return findTopLevel(name, [](const QWidget&) { return true; });
}

void showWindow(QWidget& window) {
    window.show();
    QCoreApplication::processEvents();
}

void deleteClosedWindows() {
    // Deferred deletions are sent explicitly because processEvents alone does not carry them out;
    // the null receiver means those of all objects.
    QCoreApplication::sendPostedEvents(nullptr, QEvent::DeferredDelete);
}

void click(const QObject& parent, const char* name) {
    QTest::mouseClick(&control<QAbstractButton>(parent, name), Qt::LeftButton);
}

bool isEnabled(const QObject& parent, const char* name) {
    // QWidget::isEnabled is also false when an ancestor is disabled, whatever the control's own
    // setting.
    return control<QWidget>(parent, name).isEnabled();
}

QString text(const QObject& parent, const char* name) {
    return control<QLineEdit>(parent, name).text();
}

void setText(const QObject& parent, const char* name, const QString& text) {
    // QLineEdit::setText emits textChanged but not textEdited.
    control<QLineEdit>(parent, name).setText(text);
}

int rowCount(const QObject& parent, const char* name) {
    return control<QAbstractItemView>(parent, name).model()->rowCount();
}

QString caption(const QObject& window) {
    const auto* widget = qobject_cast<const QWidget*>(&window);
    return widget != nullptr ? widget->windowTitle() : QString();
}

bool pickerListsFilling(const QWidget& picker) {
    const auto* folders = picker.findChild<FolderList*>();
    const auto* files = picker.findChild<FileList*>();
    // A picker lacking one of the lists is judged by the other; with neither, it counts as filled.
    return (folders != nullptr && folders->filling()) || (files != nullptr && files->filling());
}

bool waitForPickerLists(const QWidget& picker, int timeoutMilliseconds) {
    return QTest::qWaitFor([&picker] { return !pickerListsFilling(picker); }, timeoutMilliseconds);
}

std::unique_ptr<QCoreApplication> windowApplication(int& argc, char** argv) {
    return std::make_unique<QApplication>(argc, argv);
}

}  // namespace melorack::driver
