// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "list_request.h"

namespace melorack {

// `melorack --list`: makes the song list page (and with --artists the artist
// page) with no window and no display, as the main window's run does, and
// gives the exit status. Makes a QCoreApplication of the arguments, and no
// other application object; Qt's own messages are kept off standard error.
int runListMode(int argc, char* argv[], const ListRequest& request);

}  // namespace melorack
