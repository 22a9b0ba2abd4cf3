// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

#pragma once

#include <QString>

namespace melorack::bench {

// What a tagged library holds.
enum class TagMix {
    Mixed,     // ID3v2.3 and 2.4 in Latin-1, UTF-16 and UTF-8, some ID3v1 only, some none
    Pictures,  // ID3v2.4, each song with a 300 KB cover picture
};

// Writes a library of `songs` songs below `folder` as rippers lay it out,
// Artist/Album/NN - Title.mp3, 50 songs an artist in five albums, their tags
// rendered by TagLib: false when a file could not be written.
bool makeTaggedLibrary(const QString& folder, int songs, TagMix mix);

}  // namespace melorack::bench
