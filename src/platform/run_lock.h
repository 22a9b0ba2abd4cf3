// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <stop_token>

namespace melorack {

// The lock a run holds on its profile folder, so that two instances of the
// program never write one listing at once. It is a regular file, held by the
// open file of the one run that has it through flock(), which the system lets
// go when that process ends, however it ends. A file at the lock's name that
// no live process holds, whatever it says, was left by an instance that is
// gone and is taken over; a node that is not a regular file is refused and
// never opened. The file names its holder in the lines QLockFile writes
// (process, program, host, machine and boot), so that an instance built on
// QLockFile sees a live holder too.
class RunLock {
public:
    enum class Outcome { Locked, CouldNotLock, Stopped };

    explicit RunLock(const QString& path);
    ~RunLock();  // lets the lock go and removes its file
    RunLock(const RunLock&) = delete;
    RunLock& operator=(const RunLock&) = delete;

    // Takes the lock, waiting while a live holder keeps it (`waiting` reads
    // true meanwhile), until it is taken, cannot be had or `stop` is
    // requested.
    Outcome acquire(const std::stop_token& stop, std::atomic<bool>& waiting);

    // Why the lock could not be had: "Not a regular file" or the system's
    // reason.
    QString errorString() const { return error_; }
    // The lock could not be made only because its folder may not be written.
    bool folderNotWritable() const { return folderNotWritable_; }

private:
    enum class Attempt { Taken, Held, Failed, Again };

    Attempt tryOnce();
    Attempt hold(int fd);
    Attempt refuse();
    Attempt fail(int error);
    void writeHolder() const;

    QString path_;
    QByteArray name_;
    int fd_ = -1;
    QString error_;
    bool folderNotWritable_ = false;
};

}  // namespace melorack
