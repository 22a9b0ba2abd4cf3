// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <system_error>
#include <thread>

namespace melorack {

// Runs `work` on a thread of its own, or on the calling thread when no thread
// can be started (a low limit on memory or processes); wait() gives its
// outcome.
class SideTask {
public:
    template <typename Work>
    explicit SideTask(Work work) {
        try {
            thread_ = std::jthread([this, work] { done_ = work(); });
        } catch (const std::system_error&) {
            done_ = work();
        }
    }
    bool wait() {
        if (thread_.joinable()) {
            thread_.join();
        }
        return done_;
    }

private:
    bool done_ = false;
    std::jthread thread_;
};

}  // namespace melorack
