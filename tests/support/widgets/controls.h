// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "control_names.h"
#include "driven_run.h"
#include "window_driver.h"

#include <QObject>
#include <QWidget>

#include <gtest/gtest.h>

#include <stdexcept>
#include <vector>

namespace melorack::test {

using driver::deleteClosedWindows;
using driver::inputControls;
using driver::inputControlsEnabled;
using driver::shownWindow;
using driver::topLevelWindow;
using driver::waitForPicker;
using driver::waitForShownWindow;

// The control of `parent` named `name`. Where there is none, the test fails
// and the exception ends it, since nothing after it could be checked.
template <typename Control = QWidget>
Control& findControl(const QObject& parent, const char* name) {
    try {
        return driver::control<Control>(parent, name);
    } catch (const std::runtime_error& missing) {
        ADD_FAILURE() << missing.what();
        throw;
    }
}

inline const std::vector<bool> allEnabled(inputControls.size(), true);
inline const std::vector<bool> allDisabled(inputControls.size(), false);
inline const std::vector<bool> allButArtistListEnabled{false, true, true, true, true, true, true};

}  // namespace melorack::test
