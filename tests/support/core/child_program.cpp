// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "child_program.h"

#include "path_bytes.h"

#include <QDeadlineTimer>
#include <QFile>

#include <gtest/gtest.h>

#include <cerrno>
#include <vector>

#include <fcntl.h>
#include <poll.h>
#include <pty.h>
#include <signal.h>
#include <sys/ioctl.h>
#include <sys/wait.h>
#include <unistd.h>

namespace melorack::test {

namespace {
// Runs a program as a child of the test, on plain pipes through QProcess or on a pseudo-terminal
// through forkpty(), and gathers what it prints. Both kinds are used alike: once the child is
// started, a test may wait for text or send a signal, then calls finish() for the exit status and
// both outputs. Bytes read while waiting stay in the object, so finish() gives them back too. The
// waits for text and for the child's end share the limit below, in milliseconds, so that a hanging
// child fails its test.
constexpr int minute = 60000;

// A list of strings as the exec functions take it, made before fork(): the
// child may call nothing but what is safe after fork in a threaded process.
// Each string's bytes are its path bytes, so an argument can hold any bytes.
class CStrings {
public:
    explicit CStrings(const QStringList& strings) {
        for (const QString& string : strings) {
            bytes_.push_back(encodePathBytes(string));
        }
        // data() detaches a shared buffer, so each pointer leads into memory that bytes_ owns; the
        // pointers hold only while this object lives.
        for (QByteArray& bytes : bytes_) {
            pointers_.push_back(bytes.data());
        }
        pointers_.push_back(nullptr);
    }
    char* const* get() { return pointers_.data(); }

private:
    std::vector<QByteArray> bytes_;
    std::vector<char*> pointers_;
};

// An exit with 3 gives the wait status 768 and so 3; an end by SIGKILL gives 9, which is no exit,
// and so -1.
int exitStatusOf(int status) {
    return WIFEXITED(status) ? WEXITSTATUS(status) : -1;
}
}  // namespace

QProcessEnvironment noDisplayEnvironment(const QString& home, const QString& profile) {
    QProcessEnvironment environment = QProcessEnvironment::systemEnvironment();
    // All other variables are inherited. Without XDG_CONFIG_HOME the configuration folder falls
    // back to .config under the HOME set below, not to the one of whoever runs the tests.
    for (const char* name :
         {"DISPLAY", "WAYLAND_DISPLAY", "QT_QPA_PLATFORM", "XDG_RUNTIME_DIR", "XDG_CONFIG_HOME"}) {
        environment.remove(QLatin1String(name));
    }
    environment.insert(QStringLiteral("HOME"), home);
    environment.insert(QStringLiteral("USERPROFILE"), profile);
    return environment;
}

ChildProgram::~ChildProgram() {
    if (process_.state() != QProcess::NotRunning) {
        process_.kill();
        process_.waitForFinished();
    }
}

void ChildProgram::start(const QString& program, const QStringList& arguments,
                         const QString& folder) {
    output_.clear();  // what an earlier child of this object printed is not this one's
    process_.setProcessEnvironment(environment_);
    process_.setWorkingDirectory(folder);
    process_.start(program, arguments);
    ASSERT_TRUE(process_.waitForStarted()) << process_.errorString().toStdString();
}

Ended ChildProgram::finish() {
    if (!process_.waitForFinished(minute)) {
        process_.kill();
        process_.waitForFinished();
        ADD_FAILURE() << "the child did not end within a minute";
    }
    // Appended, since waitForLine() may have taken the earlier part already.
    output_ += process_.readAllStandardOutput();
    const bool exited = process_.exitStatus() == QProcess::NormalExit;
    return {exited ? process_.exitCode() : -1, output_, process_.readAllStandardError()};
}

// A child that has ended has no process id any more: kill(0) would signal
// the test's whole process group.
void ChildProgram::sendSignal(int signalNumber) const {
    const auto pid = static_cast<pid_t>(process_.processId());
    ASSERT_GT(pid, 0) << "the child has ended before its signal";
    ASSERT_EQ(kill(pid, signalNumber), 0);
}

bool ChildProgram::waitForLine(const QByteArray& line) {
    const QDeadlineTimer deadline(minute);
    while (!output_.contains(line + '\n')) {
        if (process_.state() == QProcess::NotRunning || deadline.hasExpired()) {
            return false;
        }
        process_.waitForReadyRead(100);
        // Read before the loop looks at the state again, so that a line printed just before the
        // child's end is still found.
        output_ += process_.readAllStandardOutput();
    }
    return true;
}

TerminalProgram::TerminalProgram(const QString& program, const QStringList& arguments,
                                 const QProcessEnvironment& environment, const QString& folder,
                                 unsigned short columns) {
    CStrings argv(QStringList{program} + arguments);
    CStrings envp(environment.toStringList());
    const QByteArray path = QFile::encodeName(program);
    const QByteArray directory = QFile::encodeName(folder);
    int output[2];
    // O_CLOEXEC closes both pipe ends at execve(); the copy that dup2() makes as standard output
    // does not carry the flag and stays open.
    if (pipe2(output, O_CLOEXEC) != 0) {
        ADD_FAILURE() << "no pipe: " << errno;
        return;
    }
    winsize size{24, columns, 0, 0};
    pid_ = forkpty(&terminal_, nullptr, nullptr, columns > 0 ? &size : nullptr);
    if (pid_ == 0) {
        dup2(output[1], STDOUT_FILENO);
        if (chdir(directory.constData()) == 0) {
            execve(path.constData(), argv.get(), envp.get());
        }
        // Reached when chdir() or execve() fails. started() is true even then: the failure shows
        // only as exit status 127.
        _exit(127);
    }
    // With the parent's copy still open, reading the pipe would never reach its end.
    close(output[1]);
    output_ = output[0];
    if (pid_ < 0) {
        ADD_FAILURE() << "forkpty failed: " << errno;
    }
}

TerminalProgram::~TerminalProgram() {
    // status_ stays negative until finish() has reaped the child; after that its process id may
    // belong to another process.
    if (pid_ > 0 && status_ < 0) {
        kill(pid_, SIGKILL);
        waitpid(pid_, nullptr, 0);
    }
    for (const int fd : {terminal_, output_}) {
        if (fd >= 0) {
            close(fd);
        }
    }
}

// Reads what is there on either; false once both have reached their end.
bool TerminalProgram::readSome(int timeoutMs) {
    pollfd fds[] = {{terminal_, POLLIN, 0}, {output_, POLLIN, 0}};
    QByteArray* into[] = {&terminalBytes_, &outputBytes_};
    if (poll(fds, 2, timeoutMs) < 0) {
        return errno == EINTR;
    }
    bool open = false;
    for (int i = 0; i < 2; ++i) {
        if (fds[i].fd < 0) {
            continue;
        }
        if ((fds[i].revents & (POLLIN | POLLHUP | POLLERR)) == 0) {
            open = true;
            continue;
        }
        char block[4096];
        // A hang-up is read as well, since bytes may remain before it. A count of 0 at the pipe's
        // end, or -1 with EIO from the terminal, does not mark anything as open.
        const ssize_t count = read(fds[i].fd, block, sizeof block);
        if (count > 0) {
            into[i]->append(block, count);
            open = true;
        }
    }
    return open;
}

bool TerminalProgram::waitForTerminal(const QByteArray& text) {
    const QDeadlineTimer deadline(minute);
    while (!terminalBytes_.contains(text)) {
        if (deadline.hasExpired() || !readSome(100)) {
            return false;
        }
    }
    return true;
}

void TerminalProgram::sendSignal(int signalNumber) const {
    ASSERT_GT(pid_, 0);
    ASSERT_EQ(kill(pid_, signalNumber), 0);
}

void TerminalProgram::resize(unsigned short columns) const {
    const winsize size{24, columns, 0, 0};
    ASSERT_EQ(ioctl(terminal_, TIOCSWINSZ, &size), 0);
}

Ended TerminalProgram::finish() {
    const QDeadlineTimer deadline(minute);
    // A terminal reads EIO, not its end, once the child is gone: the
    // child's end is what ends the reading.
    while (waitpid(pid_, &status_, WNOHANG) == 0) {
        if (deadline.hasExpired()) {
            ADD_FAILURE() << "the child did not end within a minute";
            kill(pid_, SIGKILL);
            waitpid(pid_, &status_, 0);
            break;
        }
        // Reading while waiting keeps a full pipe or terminal from blocking the child, which would
        // then never end.
        readSome(20);
    }
    // The child may have printed more between the last read and its end.
    while (readSome(0)) {
    }
    return {exitStatusOf(status_), outputBytes_, terminalBytes_};
}

}  // namespace melorack::test
