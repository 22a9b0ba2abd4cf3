#pragma once

#include "control_names.h"

#include <QObject>
#include <QString>
#include <QWidget>

#include <gtest/gtest.h>

#include <array>
#include <stdexcept>
#include <string>
#include <vector>

namespace melorack::test {

// The control of `parent` named `name`. Where there is none, the test fails
// and the exception ends it, since nothing after it could be checked.
template <typename Control = QWidget>
Control& findControl(const QObject& parent, const char* name) {
    auto* found = parent.findChild<Control*>(QLatin1String(name));
    if (found == nullptr) {
        ADD_FAILURE() << "no control " << name;
        throw std::runtime_error(std::string("no control ") + name);
    }
    return *found;
}

// The shown top-level window named `name`, or null.
QWidget* shownWindow(const char* name);
// The top-level window named `name`, shown or not (yet), or null.
QWidget* topLevelWindow(const char* name);

// Lets Qt delete what closing a window left to be deleted.
void deleteClosedWindows();

// The seven input controls of the main window, in the order in which they are
// disabled and enabled together.
inline constexpr std::array<const char*, 7> inputControls{
    names::cmdArtList, names::cmdList, names::cmdFrom, names::txtFrom,
    names::txtName,    names::cmdTo,   names::txtTo};

// Which of the seven input controls of `window` are enabled, in their order.
std::vector<bool> inputControlsEnabled(const QWidget& window);

inline const std::vector<bool> allEnabled(inputControls.size(), true);
inline const std::vector<bool> allDisabled(inputControls.size(), false);
inline const std::vector<bool> allButArtistListEnabled{false, true, true, true, true, true, true};

}  // namespace melorack::test
