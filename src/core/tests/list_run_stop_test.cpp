// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A run stopped at any step, up to the moment its new files are to take the
// old ones' places, leaves the previous page, the previous listing and no
// body file.
#include "list_run.h"

#include "case_name.h"
#include "run_listing.h"
#include "test_folders.h"

#include <QDir>
#include <QFile>

#include <gtest/gtest.h>

namespace melorack {
namespace {

using test::readFile;
using test::writeFile;

struct StopCase : test::NamedCase {
    RunStep stopAt;
};

class StoppedRun : public testing::TestWithParam<StopCase> {};

TEST_P(StoppedRun, LeavesNothingHalfWritten) {
    test::TestFolders folders;
    const QString music = folders.path("music");
    // Fifty folders with one song each, from "0/A - 0.mp3" to "49/A - 49.mp3", so that the listing
    // has a tree to walk.
    for (int i = 0; i < 50; ++i) {
        writeFile(music + QString("/%1/A - %1.mp3").arg(i));
    }
    const SongListFiles files{folders.path("mp3s.txt"), folders.path("mp3s.html"),
                              folders.path("mp3s_tmp.html")};
    // Both old files hold text that no run would write, so the comparisons below tell an untouched
    // file from a rewritten one.
    writeFile(files.listingPath, "the previous listing\r\n");
    writeFile(files.listFile, "the previous page\r\n");
    std::stop_source stop;

    const SongListResult result =
        test::runListing(files, music, stop.get_token(), [&](RunStep step) {
            // The stop is requested from inside the run's own step callback, so it falls at the
            // same step every time and needs no timer.
            if (step == GetParam().stopAt) {
                stop.request_stop();
            }
        });

    // A stop is told apart from a failure: `stopped` is set and the error stays empty.
    EXPECT_TRUE(result.stopped);
    EXPECT_TRUE(result.error.isEmpty());
    EXPECT_EQ(readFile(files.listFile), "the previous page\r\n");
    EXPECT_EQ(readFile(files.listingPath), "the previous listing\r\n");
    EXPECT_FALSE(QFile::exists(files.bodyPath));
    // QDir::Hidden also brings up temporary files whose names begin with a dot. QDir::Files leaves
    // out the "music" folder, and the default sorting by name puts "mp3s.html" first.
    EXPECT_EQ(QDir(folders.root()).entryList(QDir::Files | QDir::Hidden),
              QStringList({"mp3s.html", "mp3s.txt"}))
        << "a temporary file was left behind";
}

INSTANTIATE_TEST_SUITE_P(Steps, StoppedRun,
                         testing::Values(StopCase{"Listing", RunStep::Listing},
                                         StopCase{"WritingPage", RunStep::WritingPage},
                                         StopCase{"Replacing", RunStep::Replacing}),
                         test::caseName<StopCase>);

}  // namespace
}  // namespace melorack
