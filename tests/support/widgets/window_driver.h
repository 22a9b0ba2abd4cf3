// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "message_box_driver.h"

#include <QCoreApplication>
#include <QObject>
#include <QString>

#include <memory>
#include <stdexcept>
#include <string>

class QWidget;

// Drives the program's windows as a user would, for the tests and the
// benchmark alike: finds windows and controls by their names, clicks, types
// and reads them. Nothing here reports to a test framework; a control that
// is not there throws, since nothing after it could be done.
namespace melorack::driver {

// The control of `parent` named `name`; throws std::runtime_error when there
// is none of that kind.
template <typename Control>
Control& control(const QObject& parent, const char* name) {
    auto* found = parent.findChild<Control*>(QLatin1String(name));
    if (found == nullptr) {
        throw std::runtime_error(std::string("no control ") + name);
    }
    return *found;
}

// The shown top-level window named `name`, or null.
QWidget* shownWindow(const char* name);
// The same, throwing when no such window is shown.
QWidget& requireShownWindow(const char* name);
// Waits until a top-level window named `name` is shown, as one that opens
// once a job's result has come from the event loop: the window, or null when
// none was shown within the timeout.
QWidget* waitForShownWindow(const char* name, int timeoutMilliseconds = 5000);
// Waits until the picker named `name`, just asked to open, is shown, or gone
// because it could not open: the picker, or null.
QWidget* waitForPicker(const char* name, int timeoutMilliseconds = 5000);
// The top-level window named `name`, shown or not (yet), or null.
QWidget* topLevelWindow(const char* name);
// Shows `window` and lets it handle what showing it posted.
void showWindow(QWidget& window);
// Lets Qt delete what closing a window left to be deleted.
void deleteClosedWindows();

// Clicks the button named `name` with the left mouse button.
void click(const QObject& parent, const char* name);
// Whether the control named `name` takes input.
bool isEnabled(const QObject& parent, const char* name);
// The text of the box named `name`, and setting it as a paste would.
QString text(const QObject& parent, const char* name);
void setText(const QObject& parent, const char* name, const QString& text);
// The number of rows the list named `name` shows.
int rowCount(const QObject& parent, const char* name);
// The caption of `window`, a widget.
QString caption(const QObject& window);

// Whether a picker's folder or file list is still being filled.
bool pickerListsFilling(const QWidget& picker);
// Waits until they are filled; false when that took longer than the timeout.
bool waitForPickerLists(const QWidget& picker, int timeoutMilliseconds);

// The application object of a program with windows.
std::unique_ptr<QCoreApplication> windowApplication(int& argc, char** argv);

}  // namespace melorack::driver
