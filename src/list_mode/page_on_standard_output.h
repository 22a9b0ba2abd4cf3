// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace melorack {

// The song list page of `--to -`: the run writes it, as any page, into a
// folder made for it alone in the runtime folder (or the temporary folder),
// and once the run is over it is copied to standard output. The file and its
// folder go with the object.
class PageOnStandardOutput {
public:
    PageOnStandardOutput();
    ~PageOnStandardOutput();
    PageOnStandardOutput(const PageOnStandardOutput&) = delete;
    PageOnStandardOutput& operator=(const PageOnStandardOutput&) = delete;

    // Where the run writes the page; empty when no folder could be made.
    const QString& path() const { return path_; }
    // Why no folder could be made, as a message for the user.
    const QString& error() const { return error_; }

    // Copies the page to `fd`: empty, or a message for the user.
    QString copyTo(int fd) const;

private:
    QString folder_;
    QString path_;
    QString error_;
};

}  // namespace melorack
