// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace melorack {

// What a song's tags say of it. An empty text or a zero number is a field the
// tags do not have.
struct SongTags {
    QString artist;
    QString title;
    QString album;
    unsigned int track = 0;
    unsigned int year = 0;

    bool operator==(const SongTags&) const = default;
};

}  // namespace melorack
