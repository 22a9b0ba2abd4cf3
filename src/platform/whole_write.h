// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QByteArrayView>

namespace melorack {

// Writes all of `bytes` to the descriptor, again after a signal or a short
// write: false once a write fails, with errno telling why (EIO for a write
// that took nothing).
bool writeWhole(int fd, QByteArrayView bytes);

}  // namespace melorack
