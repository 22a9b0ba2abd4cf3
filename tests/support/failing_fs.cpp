/*
 * Keeps a Python file system server running as a child process for the lifetime of an object. The
 * constructor starts the server and polls the mount table until the mount appears; the destructor
 * unmounts first and then waits for the process to end. mounted_ carries the outcome from the one
 * to the other.
 */
#include "support/failing_fs.h"

#include <QDeadlineTimer>
#include <QDir>
#include <QFile>
#include <QThread>

namespace melorack::test {

namespace {

bool isMountedAt(const QString& mountPoint) {
    QFile mounts(QStringLiteral("/proc/self/mounts"));
    if (!mounts.open(QIODevice::ReadOnly)) {
        return false;
    }
    // The mount table writes a space as \040, so "/tmp/a b" is looked for as "/tmp/a\040b".
    const QByteArray wanted = QFile::encodeName(mountPoint).replace(" ", "\\040");
    for (const QByteArray& line : mounts.readAll().split('\n')) {
        const QList<QByteArray> fields = line.split(' ');
        if (fields.size() > 2 && fields[1] == wanted && fields[0] == "failingfs") {
            return true;
        }
    }
    return false;
}

}  // namespace

FailingFileSystem::FailingFileSystem(const QString& source, const QString& mountPoint)
    : mountPoint_(mountPoint) {
    QDir().mkpath(mountPoint);
    server_.setProcessChannelMode(QProcess::ForwardedErrorChannel);
    server_.start(QStringLiteral("/usr/bin/python3"),
                  {QStringLiteral(MELORACK_TEST_SUPPORT_DIR "/failing_fs.py"), source, mountPoint});
    if (!server_.waitForStarted()) {
        return;
    }
    // The server mounts in a moment, or ends at once when it cannot.
    const QDeadlineTimer deadline(10000);
    while (!(mounted_ = isMountedAt(mountPoint)) && server_.state() == QProcess::Running &&
           !deadline.hasExpired()) {
        QThread::msleep(20);
    }
}

FailingFileSystem::~FailingFileSystem() {
    if (mounted_) {
        QProcess::execute(QStringLiteral("fusermount"), {QStringLiteral("-u"), mountPoint_});
    }
    // A server still running five seconds after the unmount is killed, then reaped.
    if (server_.state() != QProcess::NotRunning && !server_.waitForFinished(5000)) {
        server_.kill();
        server_.waitForFinished();
    }
}

}  // namespace melorack::test
