// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#include "song_list_model.h"

namespace melorack {

// Serves the songs to a view, one row each; setSongs() swaps the whole list inside a model reset,
// which makes attached views drop their old indexes.
void SongListModel::setSongs(SongList songs) {
    beginResetModel();
    songs_ = std::move(songs);
    endResetModel();
}

int SongListModel::rowCount(const QModelIndex& parent) const {
    // A flat list: a row has no children of its own.
    return parent.isValid() ? 0 : static_cast<int>(songs_.size());
}

QVariant SongListModel::data(const QModelIndex& index, int role) const {
    if (!index.isValid() || index.row() >= songs_.size() ||
        (role != Qt::DisplayRole && role != Qt::AccessibleTextRole)) {
        return {};
    }
    return songs_.at(index.row());
}

}  // namespace melorack
