// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "tag_cache.h"

#include "cache_checksum.h"
#include "file_nodes.h"
#include "path_bytes.h"
#include "profile_folder.h"
#include "whole_write.h"

#include <QDateTime>
#include <QDir>
#include <QFileInfo>
#include <QtEndian>

#include <bit>
#include <cerrno>
#include <cstring>
#include <limits>

#include <fcntl.h>
#include <unistd.h>

namespace melorack {

namespace {

// Keeps song tags in one file on disk, found again by a stamp of the song file's device, inode,
// size and modification time. Loading reads the file whole, checks it and builds a hash table over
// its raw bytes; an entry's texts are decoded only when its tags are asked for. After that,
// entries are marked as kept or new ones added, and saving merges both with the entries of other
// folders into a new file that replaces the old one. The file holds the magic, the folders
// ("roots"), the entry count, the entries and a checksum, with its numbers in little-endian order.
constexpr QByteArrayView magic("MELORACK TAGS 2\n");
constexpr qsizetype checksumSize = 8;
// The bytes of an entry before its texts: four numbers of eight bytes, three of four and three
// lengths of two, 32 + 12 + 6 = 50.
constexpr qsizetype fixedSize = 50;
// The lengths are stored in 16 bits, so a text can have 65535 bytes at most.
constexpr qsizetype textLimit = std::numeric_limits<quint16>::max();
constexpr qint64 largestFile = qint64(1) << 32;
constexpr qsizetype writeBlock = 1 << 20;
constexpr int stopCheckEvery = 4096;

enum Field : qsizetype {
    deviceAt = 0,
    inodeAt = 8,
    sizeAt = 16,
    modifiedAt = 24,
    rootAt = 32,
    trackAt = 36,
    yearAt = 40,
    lengthsAt = 44,
};

template <typename Number>
Number numberAt(const char* bytes) {
    // Reads byte by byte where needed, as entries vary in length and their numbers stand at
    // unaligned places.
    return qFromLittleEndian<Number>(bytes);
}

template <typename Number>
void appendNumber(QByteArray& bytes, Number number) {
    char little[sizeof(Number)];
    qToLittleEndian(number, little);
    bytes.append(little, sizeof(Number));
}

// A text as an entry holds it: UTF-8, cut at a character's start to fit.
QByteArray entryText(const QString& text) {
    QByteArray utf8 = text.toUtf8();
    if (utf8.size() > textLimit) {
        qsizetype end = textLimit;
        // utf8[end] is the first byte to go. If it continues a character, the cut moves back to
        // that character's start: one that fills bytes 65534 to 65536 is dropped whole, leaving
        // 65534 bytes.
        while (end > 0 && (static_cast<unsigned char>(utf8[end]) & 0xC0) == 0x80) {
            --end;
        }
        utf8.truncate(end);
    }
    return utf8;
}

// The fixed part must be readable already, since the three lengths are taken from it; parse checks
// that first.
qsizetype entrySize(const char* entry) {
    qsizetype size = fixedSize;
    for (int field = 0; field < 3; ++field) {
        size += numberAt<quint16>(entry + lengthsAt + 2 * field);
    }
    return size;
}

// Reads a regular file whole, never through a link and never waiting on
// what is not a file: empty when there is none to read.
QByteArray readWhole(const QString& path) {
    const QByteArray name = encodePathBytes(path);
    const int fd = ::open(name.constData(), O_RDONLY | O_NOFOLLOW | O_NONBLOCK | O_CLOEXEC);
    if (fd < 0) {
        return {};
    }
    QByteArray bytes;
    struct stat status {};
    if (fstat(fd, &status) == 0 && S_ISREG(status.st_mode) && status.st_size <= largestFile) {
        bytes.resize(static_cast<qsizetype>(status.st_size));
        qsizetype got = 0;
        while (got < bytes.size()) {
            const ssize_t count =
                ::read(fd, bytes.data() + got, static_cast<size_t>(bytes.size() - got));
            if (count < 0 && errno == EINTR) {
                continue;
            }
            if (count <= 0) {
                break;
            }
            got += count;
        }
        // A file that shrank or failed midway leaves fewer bytes than its status promised; the
        // checksum in load then decides about them.
        bytes.truncate(got);
    }
    ::close(fd);
    return bytes;
}

// The new file, written under a name of its own beside the old one.
class NewCacheFile {
public:
    explicit NewCacheFile(const QString& path) : target_(encodePathBytes(path)) {}
    ~NewCacheFile() {
        // An open descriptor here means that commit did not get as far as closing it, so the
        // unfinished file is removed on every early return of save.
        if (fd_ >= 0) {
            ::close(fd_);
            ::unlink(name_.constData());
        }
    }
    NewCacheFile(const NewCacheFile&) = delete;
    NewCacheFile& operator=(const NewCacheFile&) = delete;

    bool open() {
        // mkostemp fills in the six X's in place. The new file lies in the target's folder, so
        // that the rename stays within one file system and replaces the old file in one step.
        name_ = target_ + ".XXXXXX";
        fd_ = mkostemp(name_.data(), O_CLOEXEC);
        return fd_ >= 0 || fail();
    }
    bool write(QByteArrayView bytes) {
        // The checksum covers what goes through here. The checksum itself is written with writeRaw
        // and so stays out of it, as load expects when it chops off the last bytes.
        sum_.add(bytes);
        return writeRaw(bytes);
    }
    // Ends the file with its checksum, brings it to the disk and gives it
    // the old one's name.
    bool commit() {
        const std::array<char, checksumSize> checksum = sum_.result();
        // The bytes must be on the disk before the rename, or a crash could leave the cache's name
        // on a file without its contents.
        if (!writeRaw(QByteArrayView(checksum.data(), checksumSize)) || fsync(fd_) != 0) {
            return fail();
        }
        ::close(std::exchange(fd_, -1));
        if (::rename(name_.constData(), target_.constData()) != 0) {
            // Called before the unlink, which could change errno. The destructor no longer removes
            // the file, as fd_ is already -1.
            fail();
            ::unlink(name_.constData());
            return false;
        }
        return true;
    }
    QString error() const { return error_; }

private:
    bool writeRaw(QByteArrayView bytes) { return writeWhole(fd_, bytes) || fail(); }
    bool fail() {
        error_ = qt_error_string(errno);
        return false;
    }

    QByteArray target_;
    QByteArray name_;
    int fd_ = -1;
    CacheChecksum sum_;
    QString error_;
};

// A new cache file that a run killed while writing it left behind: an hour
// old, it is no other instance's that is still being written.
void removeLeftNewFiles(const QString& path) {
    const QFileInfo cache(path);
    const QDateTime hourAgo = QDateTime::currentDateTime().addSecs(-3600);
    // Six "?" match the six characters that mkostemp puts in place of the X's.
    const QFileInfoList left = QDir(cache.path())
                                   .entryInfoList({cache.fileName() + QStringLiteral(".??????")},
                                                  QDir::Files | QDir::Hidden | QDir::NoSymLinks);
    for (const QFileInfo& file : left) {
        if (file.lastModified() < hourAgo) {
            QFile::remove(file.filePath());
        }
    }
}

}  // namespace

// The hash serves only the table in memory, which parse builds anew, so it need not be the same
// from run to run.
size_t qHash(const FileStamp& stamp, size_t seed) noexcept {
    return qHashMulti(seed, stamp.device, stamp.inode, stamp.size, stamp.modifiedNs);
}

FileStamp stampOf(const struct stat& status) {
    return {static_cast<quint64>(status.st_dev), static_cast<quint64>(status.st_ino),
            static_cast<qint64>(status.st_size),
            static_cast<qint64>(status.st_mtim.tv_sec) * 1000000000 + status.st_mtim.tv_nsec};
}

QString tagCachePath() {
    QString folder = qEnvironmentVariable("XDG_CACHE_HOME");
    // A relative folder is passed over, since it would depend on where the program was started.
    if (folder.isEmpty() || !folder.startsWith(pathSeparator)) {
        folder = homeFolder() + QStringLiteral("/.cache");
    }
    return folder + QStringLiteral("/melorack/tags.cache");
}

TagCache::TagCache(QString path) : path_(std::move(path)) {}

void TagCache::load(const std::stop_token& stop) {
    file_ = readWhole(path_);
    // The size comes first, as the checksum is read from the last eight bytes. Parsing comes last,
    // on bytes whose checksum matched.
    if (file_.size() < magic.size() + checksumSize || !file_.startsWith(magic) ||
        CacheChecksum::ofWhole(QByteArrayView(file_).chopped(checksumSize)) !=
            numberAt<quint64>(file_.constData() + file_.size() - checksumSize) ||
        !parse(stop)) {
        // A parse that failed or was stopped may have filled part of these. With slots_ empty,
        // find gives -1 for each stamp.
        file_.clear();
        roots_.clear();
        offsets_.clear();
        slots_.clear();
        return;
    }
    kept_.assign(offsets_.size(), false);
    loadedWhole_ = true;
}

bool TagCache::parse(const std::stop_token& stop) {
    const QByteArray& bytes = file_;
    const char* data = bytes.constData();
    const qsizetype end = bytes.size() - checksumSize;
    qsizetype at = magic.size();
    // Measures against what is left before the checksum; `at` is held by reference, so the answer
    // follows it through the file.
    const auto fits = [&](qsizetype size) { return size >= 0 && size <= end - at; };
    if (!fits(4)) {
        return false;
    }
    const quint32 rootCount = numberAt<quint32>(data + at);
    at += 4;
    for (quint32 root = 0; root < rootCount; ++root) {
        if (!fits(4) || !fits(4 + numberAt<quint32>(data + at))) {
            return false;
        }
        const qsizetype length = numberAt<quint32>(data + at);
        roots_.append(bytes.sliced(at + 4, length));
        at += 4 + length;
    }
    if (!fits(8)) {
        return false;
    }
    const quint64 count = numberAt<quint64>(data + at);
    at += 8;
    // Bounds the count by the bytes left before any memory is reserved for it. Dividing, unlike
    // multiplying the count, cannot overflow.
    if (count > static_cast<quint64>(end - at) / fixedSize) {
        return false;
    }
    offsets_.reserve(count);
    // A power of two, so that a mask can stand in for the remainder, and at least twice the
    // entries, so that a search always meets an empty slot: 10 entries get 32 slots, 3 get 16.
    slots_.assign(std::bit_ceil(std::max<size_t>(2 * count, 16)), 0);
    for (quint64 entry = 0; entry < count; ++entry) {
        if (entry % stopCheckEvery == 0 && stop.stop_requested()) {
            return false;
        }
        // The fixed part is checked before entrySize reads the lengths in it, and the whole entry
        // before it is taken. Its root must be one of those read above.
        if (!fits(fixedSize) || !fits(entrySize(data + at)) ||
            numberAt<quint32>(data + at + rootAt) >= rootCount) {
            return false;
        }
        offsets_.push_back(at);
        // Needs the offset pushed just before, as it reads the entry's stamp through offsets_.
        index(offsets_.size() - 1);
        at += entrySize(data + at);
    }
    return at == end;
}

FileStamp TagCache::stampAt(size_t entry) const {
    const char* data = file_.constData() + offsets_[entry];
    return {numberAt<quint64>(data + deviceAt), numberAt<quint64>(data + inodeAt),
            numberAt<qint64>(data + sizeAt), numberAt<qint64>(data + modifiedAt)};
}

// The slot of a stamp: where it is, or else the empty one where it would go.
size_t TagCache::slotOf(const FileStamp& stamp) const {
    // slots_ must not be empty, which find checks beforehand.
    const size_t mask = slots_.size() - 1;
    size_t slot = qHash(stamp) & mask;
    while (slots_[slot] != 0 && stampAt(slots_[slot] - 1) != stamp) {
        // On a taken slot the search moves to the next and wraps at the end: of 16 slots, 15 is
        // followed by 0.
        slot = (slot + 1) & mask;
    }
    return slot;
}

// A later entry of the same stamp takes the place of an earlier one.
void TagCache::index(size_t entry) {
    // Stored one higher, as 0 marks an empty slot. The earlier entry remains in offsets_, but find
    // no longer leads to it.
    slots_[slotOf(stampAt(entry))] = static_cast<quint32>(entry + 1);
}

qsizetype TagCache::find(const FileStamp& stamp) const {
    if (slots_.empty()) {
        return -1;
    }
    const quint32 entry = slots_[slotOf(stamp)];
    return entry == 0 ? -1 : static_cast<qsizetype>(entry) - 1;
}

SongTags TagCache::tagsAt(qsizetype entry) const {
    const char* data = file_.constData() + offsets_[static_cast<size_t>(entry)];
    const qsizetype artistLength = numberAt<quint16>(data + lengthsAt);
    const qsizetype titleLength = numberAt<quint16>(data + lengthsAt + 2);
    const qsizetype albumLength = numberAt<quint16>(data + lengthsAt + 4);
    const char* text = data + fixedSize;
    // The texts follow one another without separators, so each start comes from the lengths before
    // it: with lengths 5, 3 and 4 the title starts at byte 55 and the album at 58.
    return {QString::fromUtf8(text, artistLength),
            QString::fromUtf8(text + artistLength, titleLength),
            QString::fromUtf8(text + artistLength + titleLength, albumLength),
            numberAt<quint32>(data + trackAt), numberAt<quint32>(data + yearAt)};
}

// Takes an index that find gave, never its -1. Save writes a kept entry under the folder it is
// given.
void TagCache::keep(qsizetype entry) {
    kept_[static_cast<size_t>(entry)] = true;
}

// Builds the entry in the file's own layout, so its order must match Field. It is not indexed:
// find does not see it before the file is saved and loaded again.
void TagCache::add(const FileStamp& stamp, const SongTags& tags) {
    const QByteArray artist = entryText(tags.artist);
    const QByteArray title = entryText(tags.title);
    const QByteArray album = entryText(tags.album);
    appendNumber(added_, stamp.device);
    appendNumber(added_, stamp.inode);
    appendNumber(added_, stamp.size);
    appendNumber(added_, stamp.modifiedNs);
    appendNumber(added_, quint32(0));  // the root, set when saved
    appendNumber(added_, quint32(tags.track));
    appendNumber(added_, quint32(tags.year));
    appendNumber(added_, quint16(artist.size()));
    appendNumber(added_, quint16(title.size()));
    appendNumber(added_, quint16(album.size()));
    added_ += artist;
    added_ += title;
    added_ += album;
    ++addedCount_;
}

quint32 TagCache::rootOf(qsizetype entry) const {
    return numberAt<quint32>(file_.constData() + offsets_[static_cast<size_t>(entry)] + rootAt);
}

// Whether the new file would differ from the old: an entry added, or one of
// this folder's songs gone, or seen now from this folder for the first time.
bool TagCache::changedFor(quint32 root) const {
    if (!loadedWhole_ || addedCount_ > 0) {
        return true;
    }
    for (size_t entry = 0; entry < offsets_.size(); ++entry) {
        // The two sides agree for an entry that stays as it is: kept and of this root, or neither.
        if (kept_[entry] != (rootOf(static_cast<qsizetype>(entry)) == root)) {
            return true;
        }
    }
    return false;
}

QString TagCache::save(QByteArrayView folder, const std::stop_token& stop) {
    QList<QByteArray> roots = roots_;
    qsizetype root = roots.indexOf(folder.toByteArray());
    if (root < 0) {
        root = roots.size();
        // A new folder goes at the end, so that the root numbers in the old entries keep their
        // meaning.
        roots.append(folder.toByteArray());
    }
    const auto ownRoot = static_cast<quint32>(root);
    // For a folder not seen before, with nothing kept or added, no entry has its number and
    // nothing is written.
    if (!changedFor(ownRoot)) {
        return {};
    }
    const QString folderPath = QFileInfo(path_).path();
    if (const QString problem = makeFolders(folderPath); !problem.isEmpty()) {
        return QStringLiteral("Could not make the folder %1\n\n%2").arg(folderPath, problem);
    }
    removeLeftNewFiles(path_);
    NewCacheFile out(path_);
    if (!out.open()) {
        return out.error();
    }
    QByteArray block(magic.toByteArray());
    appendNumber(block, quint32(roots.size()));
    for (const QByteArray& name : roots) {
        appendNumber(block, quint32(name.size()));
        block += name;
    }
    std::vector<qsizetype> kept;
    for (size_t entry = 0; entry < offsets_.size(); ++entry) {
        // Left out are this folder's entries that were not kept. They are sorted out before
        // writing, because the count stands ahead of the entries.
        if (kept_[entry] || rootOf(static_cast<qsizetype>(entry)) != ownRoot) {
            kept.push_back(static_cast<qsizetype>(entry));
        }
    }
    appendNumber(block, quint64(kept.size() + static_cast<size_t>(addedCount_)));
    const auto putEntry = [&](const char* entry, quint32 entryRoot) {
        const qsizetype start = block.size();
        block.append(entry, entrySize(entry));
        // The root is set in the copy within the block, before the block can be written out; the
        // loaded bytes stay untouched.
        qToLittleEndian(entryRoot, block.data() + start + rootAt);
        // Writes only once the block has reached 1 MiB, then empties it. The file's head waits in
        // the first block along with the entries.
        return block.size() < writeBlock || (out.write(block) && (block.resize(0), true));
    };
    int sinceCheck = 0;
    for (const qsizetype entry : kept) {
        if (++sinceCheck % stopCheckEvery == 0 && stop.stop_requested()) {
            return QStringLiteral("Stopped");
        }
        // A kept entry moves to this folder even if another had it, so each entry belongs to one
        // root.
        const quint32 entryRoot = kept_[static_cast<size_t>(entry)] ? ownRoot : rootOf(entry);
        if (!putEntry(file_.constData() + offsets_[static_cast<size_t>(entry)], entryRoot)) {
            return out.error();
        }
    }
    // Added entries have no offsets; each one's size leads to the next.
    for (qsizetype at = 0; at < added_.size(); at += entrySize(added_.constData() + at)) {
        if (++sinceCheck % stopCheckEvery == 0 && stop.stop_requested()) {
            return QStringLiteral("Stopped");
        }
        if (!putEntry(added_.constData() + at, ownRoot)) {
            return out.error();
        }
    }
    // Writes what is left in the block. This is the last look at a stop before the old file is
    // replaced.
    if (!out.write(block) || stop.stop_requested() || !out.commit()) {
        return stop.stop_requested() ? QStringLiteral("Stopped") : out.error();
    }
    return {};
}

}  // namespace melorack
