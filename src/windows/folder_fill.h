// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "job.h"

#include <QStringList>
#include <QTimer>

#include <functional>
#include <memory>
#include <optional>

namespace melorack {

// One fill of a list from one folder's names, without holding up the window.
// The names are read on a thread of their own and come to the list from the
// event loop, a part at a time between the window's other events. Until they
// come, the list keeps what it showed; a folder that takes longer than a
// moment to read, a large one or one on a slow share, is shown without its
// names meanwhile. finished() tells Completed once every name is in the
// list, Failed when the folder could not be read or no thread could read it
// (the list then untouched, unless it was shown without its names), Stopped
// after stop(). A fill stopped or deleted drops its names; its reading ends
// on its own, touching nothing but what it owns, so that neither the window
// nor the program's end waits for a slow share.
class FolderFill final : public Job {
    Q_OBJECT

public:
    // Reads the names, or nothing when the folder cannot be read. Runs on a
    // worker thread, so it must not touch any widget, and it must own what
    // it reads with.
    using Reader = std::function<std::optional<QStringList>()>;
    // Adds names to the list, in their order. The first part, which is empty
    // when the names are still being read, replaces what the list showed.
    using Adder = std::function<void(const QStringList& names, bool first)>;

    FolderFill(Reader read, Adder add, QObject* parent = nullptr);
    ~FolderFill() override;
    FolderFill(const FolderFill&) = delete;
    FolderFill& operator=(const FolderFill&) = delete;

    void start() override;
    void stop() override;

    // True from start() until finished() has come.
    bool filling() const { return started_ && !isFinished(); }
    // True once the list shows the folder: its first part is in.
    bool shown() const { return shown_; }
    // True once every name is in the list.
    bool complete() const { return complete_; }

signals:
    // The list shows the folder now, with its first part of names or, when
    // they take longer, without them.
    void showing();

private:
    class Read;

    void showWithoutNames();
    void take();
    void addPart();
    void dropRead();

    const Adder add_;
    std::shared_ptr<Read> read_;
    QStringList waiting_;  // read, not yet added
    qsizetype next_ = 0;
    bool started_ = false;
    bool shown_ = false;
    bool complete_ = false;
    QTimer showWithout_;
    QTimer part_;
};

}  // namespace melorack
