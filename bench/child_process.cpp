// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "child_process.h"

#include <QElapsedTimer>
#include <QFile>
#include <QStandardPaths>

#include <vector>

#include <fcntl.h>
#include <spawn.h>
#include <sys/resource.h>
#include <sys/wait.h>

// Starts a command without a shell, waits for it and returns its wall time and peak memory;
// failures come back as the negative defaults of ProcessRun, which callers must check before using
// a time.
extern char** environ;

namespace melorack::bench {

ProcessRun runCommand(const QStringList& command, bool quiet) {
    std::vector<QByteArray> arguments;
    for (const QString& argument : command) {
        arguments.push_back(QFile::encodeName(argument));
    }
    std::vector<char*> argv;
    // These pointers borrow the buffers of `arguments`, which must stay alive and unchanged until
    // the spawn.
    for (QByteArray& argument : arguments) {
        argv.push_back(argument.data());
    }
    argv.push_back(nullptr);

    posix_spawn_file_actions_t actions;
    posix_spawn_file_actions_init(&actions);
    posix_spawn_file_actions_addopen(&actions, STDOUT_FILENO, "/dev/null", O_WRONLY, 0);
    if (quiet) {
        posix_spawn_file_actions_addopen(&actions, STDERR_FILENO, "/dev/null", O_WRONLY, 0);
    }
    QElapsedTimer timer;
    timer.start();
    pid_t child = 0;
    const int spawned = posix_spawnp(&child, argv[0], &actions, nullptr, argv.data(), environ);
    posix_spawn_file_actions_destroy(&actions);
    if (spawned != 0) {
        return {};
    }
    int status = 0;
    struct rusage usage {};
    // wait4 reports this child's usage, where getrusage(RUSAGE_CHILDREN) would keep the highest
    // peak of earlier children too. Death by a signal also counts as failure.
    if (wait4(child, &status, 0, &usage) != child || !WIFEXITED(status) ||
        WEXITSTATUS(status) != 0) {
        return {};
    }
    // The time includes the spawn itself: 1,500,000,000 ns gives 1.5.
    return {static_cast<double>(timer.nsecsElapsed()) / 1e9, usage.ru_maxrss};
}

double timeCommand(const QStringList& command, bool quiet) {
    return runCommand(command, quiet).seconds;
}

bool commandExists(const QString& program) {
    return !QStandardPaths::findExecutable(program).isEmpty();
}

}  // namespace melorack::bench
