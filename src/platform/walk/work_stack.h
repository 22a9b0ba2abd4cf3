// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "folder_reader.h"

#include <condition_variable>
#include <memory>
#include <mutex>
#include <vector>

namespace melorack::walk {

// The folders waiting to be read, and how far the readers are ahead of the
// writer: the workers pause while they hold too many names that are not
// written yet.
class WorkStack {
public:
    static constexpr size_t namesAheadLimit = 1 << 17;

    // `open` hears of the workers that wait for work. With `inPieces`, each
    // folder read ahead holds its piece of the listing besides its names,
    // which weighs about as much again: half as many names are held ahead.
    WorkStack(OpenFolders& open, bool inPieces)
        : open_(open), namesAheadLimit_(inPieces ? namesAheadLimit / 2 : namesAheadLimit) {}

    // Whether workers share the reading; with none, the writer reads alone
    // and nothing is stacked.
    void share(bool shared) {
        std::lock_guard lock(mutex_);
        shared_ = shared;
    }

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
        const auto ready = [this] { return over_ || (!pending_.empty() && !tooFarAhead()); };
        if (!ready()) {
            const IdleThread idle(open_);
            ready_.wait(lock, ready);
        }
        return over_ ? nullptr : takeLast();
    }

    void end() {
        std::vector<std::shared_ptr<Folder>> dropped;
        {
            std::lock_guard lock(mutex_);
            over_ = true;
            dropped.swap(pending_);
        }
        ready_.notify_all();
    }

private:
    std::shared_ptr<Folder> takeLast() {
        std::shared_ptr<Folder> folder = std::move(pending_.back());
        pending_.pop_back();
        return folder;
    }

    bool tooFarAhead() const { return namesAhead_ > namesAheadLimit_; }

    OpenFolders& open_;
    const size_t namesAheadLimit_;
    bool shared_ = false;
    std::mutex mutex_;
    std::condition_variable ready_;
    std::vector<std::shared_ptr<Folder>> pending_;
    size_t namesAhead_ = 0;
    bool over_ = false;
};

}  // namespace melorack::walk
