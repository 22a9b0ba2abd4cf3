// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace melorack {

// The folder a run writes its body file into, for as long as the run lasts:
// the profile folder, beside the listing and under the run lock, when new
// files may be made there; otherwise a folder made for this run alone in
// $XDG_RUNTIME_DIR, or where that is not set, in the temporary folder.
class BodyFileFolder {
public:
    // `profileBody` is the body file's place in the profile folder.
    explicit BodyFileFolder(const QString& profileBody);
    ~BodyFileFolder();  // removes the folder made for the run
    BodyFileFolder(const BodyFileFolder&) = delete;
    BodyFileFolder& operator=(const BodyFileFolder&) = delete;

    // The body file's path, or empty when no folder could be made.
    QString bodyPath() const { return bodyPath_; }
    // Where a folder was to be made, and why it could not be.
    QString triedFolder() const { return triedFolder_; }
    QString errorString() const { return error_; }

private:
    QString bodyPath_;
    QString madeFolder_;
    QString triedFolder_;
    QString error_;
};

}  // namespace melorack
