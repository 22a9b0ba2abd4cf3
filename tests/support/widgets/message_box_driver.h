// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

class QMessageBox;

// Finds and answers the message box on the screen as a user would, with Qt
// Widgets alone: for the window driver and for the widget toolkit's own tests.
namespace melorack::driver {

// The message box on the screen, modal or not, or null.
QMessageBox* shownMessageBox();
// Answers the message box on the screen with OK.
void answerShownMessageBox();

}  // namespace melorack::driver
