// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace melorack {

// Removes what writers of the file `path` that were killed before their
// commit left beside it: the new versions FileReplacement names after it,
// "NAME." and six letters or digits ("mp3s.txt.a8Zk3q"), each a regular
// file, however much of it was written. Only for a file whose every writer
// holds one lock while its new version has a name, and only while that lock
// is held: a new version then belongs to no live writer. `keep`, a file of
// that form that is the user's own (a page named so), stays. A folder that
// cannot be read or written is left as it is.
void removeReplacementLeftovers(const QString& path, const QString& keep);

}  // namespace melorack
