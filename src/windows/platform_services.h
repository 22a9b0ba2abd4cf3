// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "clock.h"
#include "drives.h"
#include "message_box.h"
#include "save_file_dialog.h"

namespace melorack {

// The services of the desktop the windows use, handed to each window so that
// tests can put their own in place.
struct PlatformServices {
    MessageBox& messages;
    Clock& clock;
    Drives& drives;
    SaveFileDialog& saveDialog;
};

}  // namespace melorack
