#include "file_size_limit.h"

#include <signal.h>

namespace melorack {

void failWritesBeyondFileSizeLimit() {
    signal(SIGXFSZ, SIG_IGN);
}

}  // namespace melorack
