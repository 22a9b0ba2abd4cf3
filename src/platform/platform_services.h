#pragma once

#include "platform/clock.h"
#include "platform/drives.h"
#include "platform/message_box.h"

namespace melorack {

// The services of the desktop the windows use, handed to each window so that
// tests can put their own in place.
struct PlatformServices {
    MessageBox& messages;
    Clock& clock;
    Drives& drives;
};

}  // namespace melorack
