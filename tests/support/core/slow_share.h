#pragma once

#include <QProcess>
#include <QString>

#include <memory>

namespace melorack::test {

// A folder served as a music library on a network share is (slowfs.py of the
// shared tools): `source` read-only at `mountPoint`, every lookup, folder
// read and open `delayMs` slower, nothing cached. Unmounted at the end.
class SlowShare {
public:
    SlowShare(const QString& source, const QString& mountPoint, int delayMs);
    ~SlowShare();
    SlowShare(const SlowShare&) = delete;
    SlowShare& operator=(const SlowShare&) = delete;

    bool isMounted() const { return mounted_; }

private:
    QString mountPoint_;
    std::unique_ptr<QProcess> server_;
    bool mounted_ = false;
};

inline constexpr const char* slowShareSkipMessage =
    "mounting the slow share needs the shared tools' slowfs.py, /dev/fuse, fuse3 and Debian's "
    "python3-fusepy: the slow share check is skipped";

}  // namespace melorack::test
