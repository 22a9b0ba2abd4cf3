// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <functional>

namespace melorack {

class MainWindow;

// The program with its main window: the application object, the platform
// services and the main window, until the window closes or a termination
// signal ends the program (see WindowEnd). Gives the exit status. `onShown`,
// when given, hears of the main window once it is shown, before the event
// loop runs.
int runWindowProgram(int argc, char* argv[], const std::function<void(MainWindow&)>& onShown = {});

}  // namespace melorack
