// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QAbstractItemModel>
#include <QAbstractItemView>
#include <QStringList>

namespace melorack::test {

// The rows a list box shows, as text, top to bottom.
inline QStringList shownRows(const QAbstractItemView& list) {
    QStringList rows;
    const QAbstractItemModel* model = list.model();
    for (int row = 0; row < model->rowCount(); ++row) {
        rows.append(model->index(row, 0).data().toString());
    }
    return rows;
}

}  // namespace melorack::test
