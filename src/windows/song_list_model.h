// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include "song_list.h"

#include <QAbstractListModel>

namespace melorack {

// The song list as a list box shows it, one row a song; a row's text is made
// only when the list box shows it.
class SongListModel final : public QAbstractListModel {
    Q_OBJECT

public:
    using QAbstractListModel::QAbstractListModel;

    void setSongs(SongList songs);
    const SongList& songs() const { return songs_; }

    int rowCount(const QModelIndex& parent = {}) const override;
    QVariant data(const QModelIndex& index, int role) const override;

private:
    SongList songs_;
};

}  // namespace melorack
