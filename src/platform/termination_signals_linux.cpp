// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "termination_signals.h"

#include <QSocketNotifier>

#include <atomic>
#include <cerrno>

#include <fcntl.h>
#include <unistd.h>

namespace melorack {

namespace {

// The pipe's writing end, for the handler: a signal handler can reach
// nothing but what is static, and may only do what is safe at any moment,
// here one write(). A lock-free atomic int is safe to read there.
std::atomic<int> handlerPipe{-1};
static_assert(std::atomic<int>::is_always_lock_free);

extern "C" void writeSignalToPipe(int signalNumber) {
    const int savedErrno = errno;
    const int fd = handlerPipe.load(std::memory_order_relaxed);
    if (fd >= 0) {
        const auto byte = static_cast<unsigned char>(signalNumber);
        // A full pipe already holds signals enough to end the program.
        [[maybe_unused]] const ssize_t written = write(fd, &byte, 1);
    }
    errno = savedErrno;
}

}  // namespace

TerminationSignals::TerminationSignals() {
    if (pipe2(pipe_.data(), O_CLOEXEC | O_NONBLOCK) != 0) {
        pipe_ = {-1, -1};
        return;
    }
    handlerPipe.store(pipe_[1]);
    struct sigaction action {};
    action.sa_handler = writeSignalToPipe;
    sigemptyset(&action.sa_mask);
    // Reads and writes under way on other threads go on after the handler.
    action.sa_flags = SA_RESTART;
    for (size_t i = 0; i < caught.size(); ++i) {
        sigaction(caught[i], &action, &previous_[i]);
    }
}

TerminationSignals::~TerminationSignals() {
    notifier_.reset();
    if (pipe_[0] < 0) {
        return;
    }
    for (size_t i = 0; i < caught.size(); ++i) {
        sigaction(caught[i], &previous_[i], nullptr);
    }
    handlerPipe.store(-1);
    close(pipe_[0]);
    close(pipe_[1]);
}

void TerminationSignals::listen() {
    if (pipe_[0] < 0 || notifier_) {
        return;
    }
    notifier_ = std::make_unique<QSocketNotifier>(pipe_[0], QSocketNotifier::Read);
    connect(notifier_.get(), &QSocketNotifier::activated, this, &TerminationSignals::readPipe);
}

void TerminationSignals::readPipe() {
    unsigned char numbers[16];
    for (;;) {
        const ssize_t count = read(pipe_[0], numbers, sizeof numbers);
        if (count <= 0) {
            return;  // empty for now (EAGAIN), or interrupted: the notifier calls again
        }
        for (ssize_t i = 0; i < count; ++i) {
            emit received(numbers[i]);
        }
    }
}

}  // namespace melorack
