// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArray>
#include <QProcess>
#include <QProcessEnvironment>
#include <QString>
#include <QStringList>

#include <sys/types.h>

namespace melorack::test {

// How a child process ended and what it printed.
struct Ended {
    int exitStatus = -1;  // its exit status, or -1 when it did not exit by itself
    QByteArray standardOutput;
    QByteArray standardError;
};

// The environment of a program started with no display at all (DISPLAY,
// WAYLAND_DISPLAY and QT_QPA_PLATFORM unset, and no XDG_RUNTIME_DIR, as
// under cron), its home folder `home` and its profile folder `profile`.
QProcessEnvironment noDisplayEnvironment(const QString& home, const QString& profile);

// A program run as a child process, its standard output and error pipes.
class ChildProgram {
public:
    explicit ChildProgram(QProcessEnvironment environment) : environment_(std::move(environment)) {}
    ~ChildProgram();  // kills a child that is still running
    ChildProgram(const ChildProgram&) = delete;
    ChildProgram& operator=(const ChildProgram&) = delete;

    void start(const QString& program, const QStringList& arguments, const QString& folder);
    // Waits until the child has ended, at most a minute (then it is killed).
    Ended finish();
    void sendSignal(int signalNumber) const;
    bool isRunning() const { return process_.state() != QProcess::NotRunning; }
    qint64 processId() const { return process_.processId(); }
    // Reads standard output until `line` (with its line break) has come, or
    // the child ended, at most a minute; true when it came.
    bool waitForLine(const QByteArray& line);

private:
    QProcessEnvironment environment_;
    QProcess process_;
    QByteArray output_;
};

// A program run as a child process on a pseudo-terminal: its standard error
// (and input) is the terminal, its standard output a pipe of its own. Its
// arguments and environment are given as text whose lone surrogates stand
// for bytes that are not UTF-8 (path_bytes.h), so they may hold any bytes.
class TerminalProgram {
public:
    // A terminal of `columns` (and 24 rows), or of the system's default size.
    TerminalProgram(const QString& program, const QStringList& arguments,
                    const QProcessEnvironment& environment, const QString& folder,
                    unsigned short columns = 0);
    ~TerminalProgram();  // kills a child that is still running
    TerminalProgram(const TerminalProgram&) = delete;
    TerminalProgram& operator=(const TerminalProgram&) = delete;

    bool started() const { return pid_ > 0; }
    // Reads what the terminal shows until it holds `text`, or the child
    // ended, at most a minute; true when it came.
    bool waitForTerminal(const QByteArray& text);
    void sendSignal(int signalNumber) const;
    // Makes the terminal `columns` wide, as a user resizing its window does:
    // the system tells the child by SIGWINCH.
    void resize(unsigned short columns) const;
    // What the terminal has shown so far.
    const QByteArray& shown() const { return terminalBytes_; }
    // Waits until the child has ended, reading both until then; the
    // terminal's bytes are those of standardError.
    Ended finish();

private:
    bool readSome(int timeoutMs);

    pid_t pid_ = -1;
    int terminal_ = -1;
    int output_ = -1;
    QByteArray terminalBytes_;
    QByteArray outputBytes_;
    int status_ = -1;
};

}  // namespace melorack::test
