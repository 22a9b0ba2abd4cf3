// The walk reads folders on several threads and writes the listing on the
// calling one, in order. Each folder is read by whoever gets to it first: a
// worker taking it from a shared stack (last pushed first, so the workers stay
// just ahead of the writer), or the writer itself when it arrives there first.
// The writer emits a folder's files and then its subfolders depth first, and
// drops each folder once it is written, so memory follows the workers' lead
// over the writer, which is capped.
#include "platform/mp3_tree_walk.h"

#include <QString>

#include <algorithm>
#include <atomic>
#include <condition_variable>
#include <cstring>
#include <memory>
#include <mutex>
#include <string>
#include <string_view>
#include <thread>
#include <vector>

#include <dirent.h>
#include <fcntl.h>
#include <sched.h>
#include <sys/stat.h>
#include <unistd.h>

namespace melorack {

namespace {

// --- Names in listing order ---------------------------------------------

bool isAscii(std::string_view name) {
    return std::all_of(name.begin(), name.end(),
                       [](char c) { return (static_cast<unsigned char>(c) & 0x80) == 0; });
}

// Appends the name's sort key: the name as UTF-16, upper-cased one code unit
// at a time.
void appendOrderKey(std::u16string& keys, std::string_view name) {
    if (isAscii(name)) {
        for (const char c : name) {
            keys.push_back(static_cast<char16_t>(c >= 'a' && c <= 'z' ? c - ('a' - 'A') : c));
        }
        return;
    }
    const QString decoded = QString::fromUtf8(name.data(), static_cast<qsizetype>(name.size()));
    for (const QChar c : decoded) {
        keys.push_back(c.toUpper().unicode());
    }
}

int compareBytes(std::string_view left, std::string_view right) {
    // Bytes compare unsigned, as QByteArray orders them.
    const size_t common = std::min(left.size(), right.size());
    const int byBytes = std::memcmp(left.data(), right.data(), common);
    if (byBytes != 0) {
        return byBytes;
    }
    return left.size() < right.size() ? -1 : (left.size() > right.size() ? 1 : 0);
}

// The names of one kind of entry in one folder, kept in a single block.
class NameList {
public:
    void add(std::string_view name) {
        Entry entry{names_.size(), name.size(), keys_.size(), 0};
        names_.append(name);
        appendOrderKey(keys_, name);
        entry.keyLength = keys_.size() - entry.key;
        entries_.push_back(entry);
    }

    // Puts the names in listing order; the keys are dropped afterwards.
    void sortInOrder() {
        std::sort(entries_.begin(), entries_.end(),
                  [this](const Entry& left, const Entry& right) { return precedes(left, right); });
        keys_.clear();
        keys_.shrink_to_fit();
    }

    size_t size() const { return entries_.size(); }
    std::string_view name(size_t index) const {
        const Entry& entry = entries_[index];
        return std::string_view(names_).substr(entry.name, entry.nameLength);
    }

    void clear() {
        names_ = {};
        keys_ = {};
        entries_ = {};
    }

private:
    struct Entry {
        size_t name;
        size_t nameLength;
        size_t key;
        size_t keyLength;
    };

    bool precedes(const Entry& left, const Entry& right) const {
        const std::u16string_view keys(keys_);
        const int byKey =
            keys.substr(left.key, left.keyLength).compare(keys.substr(right.key, right.keyLength));
        if (byKey != 0) {
            return byKey < 0;
        }
        const std::string_view names(names_);
        return compareBytes(names.substr(left.name, left.nameLength),
                            names.substr(right.name, right.nameLength)) < 0;
    }

    std::string names_;
    std::u16string keys_;
    std::vector<Entry> entries_;
};

// --- Reading one folder ----------------------------------------------------

bool hasMp3Suffix(std::string_view name) {
    if (name.size() < 4) {
        return false;
    }
    const char* tail = name.data() + name.size() - 4;
    return tail[0] == '.' && (tail[1] | 0x20) == 'm' && (tail[2] | 0x20) == 'p' && tail[3] == '3';
}

bool isDotEntry(std::string_view name) {
    return name == "." || name == "..";
}

enum class Kind { File, Folder, Other };

// Only entries whose type the folder does not tell, and links, cost a stat.
Kind kindOf(int folderFd, const char* name, unsigned char type) {
    switch (type) {
        case DT_REG:
            return Kind::File;
        case DT_DIR:
            return Kind::Folder;
        case DT_LNK:
        case DT_UNKNOWN:
            break;
        default:
            return Kind::Other;
    }
    struct stat status {};
    if (fstatat(folderFd, name, &status, AT_SYMLINK_NOFOLLOW) != 0) {
        return Kind::Other;
    }
    if (S_ISLNK(status.st_mode)) {
        // A link to a file lists as that file; links to folders are not
        // followed, so a link to an ancestor cannot loop.
        const bool toFile = fstatat(folderFd, name, &status, 0) == 0 && S_ISREG(status.st_mode);
        return toFile ? Kind::File : Kind::Other;
    }
    if (S_ISDIR(status.st_mode)) {
        return Kind::Folder;
    }
    return S_ISREG(status.st_mode) ? Kind::File : Kind::Other;
}

// An open folder, closed when the last of its subfolders has been opened.
// `openCount` counts the folders the walk holds open.
class FolderHandle {
public:
    FolderHandle(int fd, std::atomic<size_t>& openCount) : fd_(fd), openCount_(openCount) {
        openCount_.fetch_add(1, std::memory_order_relaxed);
    }
    ~FolderHandle() {
        close(fd_);
        openCount_.fetch_sub(1, std::memory_order_relaxed);
    }
    FolderHandle(const FolderHandle&) = delete;
    FolderHandle& operator=(const FolderHandle&) = delete;
    int fd() const { return fd_; }

private:
    int fd_;
    std::atomic<size_t>& openCount_;
};

// One folder of the tree: where to open it, and once read, its MP3 files and
// subfolders in listing order.
struct Folder {
    enum State { Unread, Reading, Read };

    Folder(std::shared_ptr<const FolderHandle> parentFolder, std::string folderName)
        : parent(std::move(parentFolder)), name(std::move(folderName)) {}

    // True for the one caller that is to read this folder.
    bool claim() {
        int unread = Unread;
        return state.compare_exchange_strong(unread, Reading, std::memory_order_acquire);
    }
    void markRead() {
        state.store(Read, std::memory_order_release);
        state.notify_all();
    }
    bool isRead() const { return state.load(std::memory_order_acquire) == Read; }
    void waitUntilRead() const {
        for (int now = state.load(std::memory_order_acquire); now != Read;
             now = state.load(std::memory_order_acquire)) {
            state.wait(now, std::memory_order_acquire);
        }
    }
    size_t nameCount() const { return files.size() + subfolders.size(); }

    std::shared_ptr<const FolderHandle> parent;  // released once this folder is open
    std::string name;                            // relative to the parent
    std::atomic<int> state{Unread};
    NameList files;
    std::vector<std::shared_ptr<Folder>> subfolders;
};

constexpr size_t entryBufferSize = 64 * 1024;

class FolderReader {
public:
    explicit FolderReader(std::atomic<size_t>& openCount)
        : openCount_(openCount), buffer_(entryBufferSize) {}

    // Reads `folder`; an unreadable folder is read as empty.
    void read(Folder& folder) {
        const int openFlags = O_RDONLY | O_DIRECTORY | O_CLOEXEC | (folder.parent ? O_NOFOLLOW : 0);
        const int parentFd = folder.parent ? folder.parent->fd() : AT_FDCWD;
        const int fd = openat(parentFd, folder.name.c_str(), openFlags);
        folder.parent.reset();
        if (fd < 0) {
            return;
        }
        auto handle = std::make_shared<const FolderHandle>(fd, openCount_);
        NameList subfolderNames;
        readEntries(fd, folder.files, subfolderNames);
        folder.files.sortInOrder();
        subfolderNames.sortInOrder();
        folder.subfolders.reserve(subfolderNames.size());
        for (size_t i = 0; i < subfolderNames.size(); ++i) {
            folder.subfolders.push_back(
                std::make_shared<Folder>(handle, std::string(subfolderNames.name(i))));
        }
    }

private:
    void readEntries(int fd, NameList& files, NameList& subfolders) {
        for (;;) {
            const ssize_t bytes = getdents64(fd, buffer_.data(), buffer_.size());
            if (bytes <= 0) {
                return;  // the end, or a folder that cannot be read further
            }
            for (ssize_t offset = 0; offset < bytes;) {
                const auto* entry = reinterpret_cast<const dirent64*>(buffer_.data() + offset);
                offset += entry->d_reclen;
                const std::string_view name(entry->d_name);
                if (isDotEntry(name)) {
                    continue;
                }
                const Kind kind = kindOf(fd, entry->d_name, entry->d_type);
                if (kind == Kind::File && hasMp3Suffix(name)) {
                    files.add(name);
                } else if (kind == Kind::Folder) {
                    subfolders.add(name);
                }
            }
        }
    }

    std::atomic<size_t>& openCount_;
    std::vector<char> buffer_;
};

// --- Sharing the work ------------------------------------------------------

// The folders waiting to be read, and how far the readers are ahead of the
// writer: the workers pause while they hold too many names that are not
// written yet, or too many open folders.
class WorkStack {
public:
    static constexpr size_t namesAheadLimit = 1 << 17;
    static constexpr size_t openFoldersLimit = 256;

    explicit WorkStack(bool shared) : shared_(shared) {}

    // Called by whoever read `folder`; its subfolders become work.
    void read(const Folder& folder) {
        std::lock_guard lock(mutex_);
        namesAhead_ += folder.nameCount();
        if (!shared_ || over_) {
            return;
        }
        for (auto subfolder = folder.subfolders.rbegin(); subfolder != folder.subfolders.rend();
             ++subfolder) {
            pending_.push_back(*subfolder);
            ready_.notify_one();
        }
    }

    // Called by the writer for every folder written.
    void written(const Folder& folder) {
        std::lock_guard lock(mutex_);
        const bool wasTooFarAhead = tooFarAhead();
        namesAhead_ -= folder.nameCount();
        if (wasTooFarAhead && !tooFarAhead()) {
            ready_.notify_all();
        }
    }

    // A folder to read if one waits and the readers are not too far ahead.
    std::shared_ptr<Folder> tryNext() {
        std::lock_guard lock(mutex_);
        return !pending_.empty() && !tooFarAhead() ? takeLast() : nullptr;
    }

    // The next folder for a worker to read, or null once the walk is over.
    std::shared_ptr<Folder> next() {
        std::unique_lock lock(mutex_);
        ready_.wait(lock, [this] { return over_ || (!pending_.empty() && !tooFarAhead()); });
        return over_ ? nullptr : takeLast();
    }

    void end() {
        std::lock_guard lock(mutex_);
        over_ = true;
        pending_.clear();
        ready_.notify_all();
    }

    std::atomic<size_t>& openFolders() { return openFolders_; }

private:
    std::shared_ptr<Folder> takeLast() {
        std::shared_ptr<Folder> folder = std::move(pending_.back());
        pending_.pop_back();
        return folder;
    }

    bool tooFarAhead() const {
        return namesAhead_ > namesAheadLimit ||
               openFolders_.load(std::memory_order_relaxed) > openFoldersLimit;
    }

    const bool shared_;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::shared_ptr<Folder>> pending_;
    size_t namesAhead_ = 0;
    std::atomic<size_t> openFolders_{0};
    bool over_ = false;
};

// Reads `folder` unless another thread has taken it; false if one has.
bool readIfUntaken(Folder& folder, FolderReader& reader, WorkStack& work) {
    if (!folder.claim()) {
        return false;
    }
    reader.read(folder);
    work.read(folder);
    folder.markRead();
    return true;
}

void workerLoop(WorkStack& work) {
    FolderReader reader(work.openFolders());
    while (std::shared_ptr<Folder> folder = work.next()) {
        readIfUntaken(*folder, reader, work);
    }
}

class ListingWriter {
public:
    ListingWriter(const ListingSink& sink, std::atomic<qint64>& found, std::stop_token stop,
                  WorkStack& work)
        : sink_(sink),
          found_(found),
          stop_(std::move(stop)),
          work_(work),
          reader_(work.openFolders()) {}

    // `path` is the folder's path ending in the separator.
    void write(Folder& folder, QByteArray& path) {
        awaitRead(folder);
        const qsizetype base = path.size();
        for (size_t i = 0; i < folder.files.size(); ++i) {
            const std::string_view name = folder.files.name(i);
            path.append(name.data(), static_cast<qsizetype>(name.size()));
            sink_(path);
            path.truncate(base);
        }
        found_.fetch_add(static_cast<qint64>(folder.files.size()), std::memory_order_relaxed);
        work_.written(folder);
        folder.files.clear();
        for (const std::shared_ptr<Folder>& subfolder : folder.subfolders) {
            if (stop_.stop_requested()) {
                return;
            }
            path.append(subfolder->name.data(), static_cast<qsizetype>(subfolder->name.size()));
            path.append('/');
            write(*subfolder, path);
            path.truncate(base);
        }
        folder.subfolders.clear();
    }

private:
    // Reads the folder, or while another thread reads it, reads others.
    void awaitRead(Folder& folder) {
        if (readIfUntaken(folder, reader_, work_)) {
            return;
        }
        while (!folder.isRead()) {
            const std::shared_ptr<Folder> other = work_.tryNext();
            if (!other) {
                folder.waitUntilRead();
                return;
            }
            readIfUntaken(*other, reader_, work_);
        }
    }

    const ListingSink& sink_;
    std::atomic<qint64>& found_;
    std::stop_token stop_;
    WorkStack& work_;
    FolderReader reader_;
};

// One reader fewer than the cores this process may use (the writer reads
// too while it waits), at most seven: more only contend in the kernel.
unsigned workerCount() {
    constexpr unsigned mostWorkers = 7;
    cpu_set_t usable;
    CPU_ZERO(&usable);
    const int cores = sched_getaffinity(0, sizeof usable, &usable) == 0
                          ? CPU_COUNT(&usable)
                          : static_cast<int>(std::thread::hardware_concurrency());
    return cores > 1 ? std::min(static_cast<unsigned>(cores - 1), mostWorkers) : 0u;
}

}  // namespace

bool namePrecedes(const QByteArray& left, const QByteArray& right) {
    const std::string_view leftName(left.constData(), static_cast<size_t>(left.size()));
    const std::string_view rightName(right.constData(), static_cast<size_t>(right.size()));
    std::u16string leftKey;
    std::u16string rightKey;
    appendOrderKey(leftKey, leftName);
    appendOrderKey(rightKey, rightName);
    const int byKey = leftKey.compare(rightKey);
    return byKey != 0 ? byKey < 0 : compareBytes(leftName, rightName) < 0;
}

void walkMp3Tree(const QByteArray& folder, const ListingSink& sink, std::atomic<qint64>& found,
                 std::stop_token stop) {
    const unsigned workers = workerCount();
    WorkStack work(workers > 0);
    std::vector<std::jthread> threads;
    for (unsigned i = 0; i < workers; ++i) {
        threads.emplace_back([&work] { workerLoop(work); });
    }
    Folder root(nullptr, folder.isEmpty() ? std::string("/") : folder.toStdString());
    QByteArray path = folder;
    path.append('/');
    ListingWriter(sink, found, std::move(stop), work).write(root, path);
    work.end();
}

}  // namespace melorack
