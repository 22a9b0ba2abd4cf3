#pragma once

#include <QByteArray>
#include <QString>

#include <atomic>
#include <functional>
#include <stop_token>

namespace melorack {

// Receives the listing, one whole path per call (without a line break).
using ListingSink = std::function<void(const QByteArray& path)>;

// Walks `folder` (the folder as typed, local 8-bit encoded; the listing lines
// begin with it) and passes every MP3 file to `sink` in listing order. Counts
// the files into `found` as it goes and gives up early when `stop` is
// requested.
void walkMp3Tree(const QByteArray& folder, const ListingSink& sink, std::atomic<qint64>& found,
                 std::stop_token stop);

}  // namespace melorack
