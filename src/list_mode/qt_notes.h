// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

namespace melorack {

// Keeps Qt's own notes, its debug, info and warning messages ("XDG_RUNTIME_DIR
// not set", say), off standard error from now on: they are not the list's to
// tell, and a timer mails whatever lands there. A critical or fatal message,
// which comes before Qt stops the program, still goes there.
void keepQtNotesOffStandardError();

}  // namespace melorack
