// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>
#include <QStringList>

#include <optional>

namespace melorack {

// Sorts names with letter case ignored; names that differ only in case keep
// a fixed order among themselves.
void sortIgnoringCase(QStringList& names);

// The names of the folders in `folder`, hidden (dot) folders left out, in
// case-insensitive order. Nothing when the folder cannot be read.
std::optional<QStringList> subfolderNames(const QString& folder);

// The names of the files in `folder` that match `pattern` (letter case
// ignored), hidden files left out, in case-insensitive order. Nothing when
// the folder cannot be read.
std::optional<QStringList> matchingFileNames(const QString& folder, const QString& pattern);

}  // namespace melorack
