// SPDX-FileCopyrightText: 2026 The Melorack developers
// SPDX-License-Identifier: GPL-3.0-or-later

// A list filled from a folder's names read on a worker thread: the names
// come from the event loop, in one part when they are few, a part at a time
// when they are many; a folder that takes a while shows without them first.
#include "folder_fill.h"

#include "case_name.h"
#include "file_faults.h"
#include "job_watch.h"

#include <QCoreApplication>
#include <QTest>

#include <gtest/gtest.h>

#include <sys/resource.h>

#include <condition_variable>
#include <memory>
#include <mutex>
#include <optional>
#include <system_error>
#include <thread>

namespace melorack {
namespace {

using Outcome = Job::Outcome;

// Keeps a reader waiting until it is opened, as a large or slow folder does,
// and counts the readers that have gone through.
class Gate {
public:
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    void pass() {
        std::unique_lock lock(mutex_);
        opened_.wait(lock, [this] { return open_; });
        ++passed_;
    }
    int passed() {
        const std::lock_guard lock(mutex_);
        return passed_;
    }

private:
    std::mutex mutex_;
    std::condition_variable opened_;
    bool open_ = false;
    int passed_ = 0;
};

QStringList numbered(int count) {
    QStringList names;
    for (int i = 0; i < count; ++i) {
        names.append(QStringLiteral("name %1").arg(i));
    }
    return names;
}

// What the list was given: every name in order, and the size of each part,
// those marked as the first among them.
struct Added {
    QStringList names;
    QList<qsizetype> parts;
    QList<qsizetype> firstParts;
    FolderFill::Adder adder() {
        return [this](const QStringList& part, bool first) {
            if (first) {
                firstParts.append(part.size());
                names.clear();
            }
            parts.append(part.size());
            names += part;
        };
    }
};

// A reader that waits at `gate`, when given, then gives `names`.
FolderFill::Reader reader(std::shared_ptr<Gate> gate, std::optional<QStringList> names) {
    return [gate = std::move(gate), names] {
        if (gate) {
            gate->pass();
        }
        return names;
    };
}

enum class Act { Fill, Stop, Delete };

struct FillCase : test::NamedCase {
    bool slow;                 // the names wait at a gate until the list is shown
    std::optional<int> names;  // how many names the folder has; none: unreadable
    Act act;
    std::optional<Outcome> outcome;  // none: no finished() at all
    QList<qsizetype> firstParts;     // the sizes of the parts marked first
    int listed;                      // the names in the list at the end
};

class FolderFillCases : public testing::TestWithParam<FillCase> {};

TEST_P(FolderFillCases, FinishesOnceFromTheEventLoopWithTheList) {
    const FillCase& tested = GetParam();
    auto gate = tested.slow ? std::make_shared<Gate>() : nullptr;
    const std::optional<QStringList> names =
        tested.names ? std::optional(numbered(*tested.names)) : std::nullopt;
    Added added;
    auto fill = std::make_unique<FolderFill>(reader(gate, names), added.adder());
    test::JobWatch watch(*fill);
    int showings = 0;
    QObject::connect(fill.get(), &FolderFill::showing, [&showings] { ++showings; });

    fill->start();
    EXPECT_TRUE(watch.outcomes().isEmpty()) << "finished() before start() returned";
    EXPECT_TRUE(added.parts.isEmpty()) << "the list keeps what it showed until the names come";
    EXPECT_TRUE(fill->filling());
    if (tested.slow) {
        // The list shows the folder without its names while they are read.
        ASSERT_TRUE(QTest::qWaitFor([&] { return showings == 1; }));
        EXPECT_EQ(added.firstParts, QList<qsizetype>{0});
    }
    switch (tested.act) {
        case Act::Fill:
            break;
        case Act::Stop:
            fill->stop();
            EXPECT_TRUE(watch.outcomes().isEmpty()) << "finished() before stop() returned";
            break;
        case Act::Delete:
            fill.reset();
            break;
    }
    if (gate) {
        gate->open();
        ASSERT_TRUE(QTest::qWaitFor([&gate] { return gate->passed() == 1; }));
    }
    if (tested.outcome) {
        ASSERT_TRUE(watch.waitForEnd());
        EXPECT_EQ(watch.outcomes(), QList<Outcome>{*tested.outcome});
        EXPECT_FALSE(fill->filling());
        EXPECT_EQ(fill->complete(), *tested.outcome == Outcome::Completed);
    } else {
        // The names the reading still hands over are dropped.
        QTest::qWait(50);
        EXPECT_TRUE(watch.outcomes().isEmpty());
    }
    EXPECT_EQ(added.firstParts, tested.firstParts);
    EXPECT_EQ(added.names.size(), tested.listed);
    if (tested.listed > 0) {
        EXPECT_EQ(added.names, numbered(tested.listed)) << "every name, in order";
    }
    EXPECT_EQ(showings, added.firstParts.size()) << "showing() once the list shows the folder";
}

// clang-format off
INSTANTIATE_TEST_SUITE_P(Cases, FolderFillCases, testing::Values(
    // Read at once, as nearly every folder is: one part with every name,
    // no empty list before it.
    FillCase{{"FewNamesComeInOnePart"}, false, 3, Act::Fill, Outcome::Completed, {3}, 3},
    FillCase{{"AnEmptyFolderShowsEmpty"}, false, 0, Act::Fill, Outcome::Completed, {0}, 0},
    FillCase{{"ManyNamesComeInParts"}, false, 25000, Act::Fill, Outcome::Completed, {10000},
             25000},
    FillCase{{"AnUnreadableFolderLeavesTheListAlone"}, false, std::nullopt, Act::Fill,
             Outcome::Failed, {}, 0},
    FillCase{{"SlowNamesFollowTheEmptyList"}, true, 5000, Act::Fill, Outcome::Completed, {0},
             5000},
    FillCase{{"ASlowFolderThatCannotBeReadFails"}, true, std::nullopt, Act::Fill,
             Outcome::Failed, {0}, 0},
    FillCase{{"StoppedDropsTheNames"}, true, 5000, Act::Stop, Outcome::Stopped, {0}, 0},
    FillCase{{"DeletedDropsTheNames"}, true, 5000, Act::Delete, std::nullopt, {0}, 0}),
    test::caseName<FillCase>);
// clang-format on

// The parts of a large folder come between the window's other events: the
// list is shown from the first, the rest follow.
TEST(FolderFill, ManyNamesLeaveTheEventLoopBetweenParts) {
    Added added;
    const QStringList names = numbered(25000);
    FolderFill fill(reader(nullptr, names), added.adder());
    test::JobWatch watch(fill);
    std::optional<bool> completeWhenShown;
    QObject::connect(&fill, &FolderFill::showing, [&] { completeWhenShown = fill.complete(); });
    fill.start();
    ASSERT_TRUE(watch.waitForEnd());
    EXPECT_EQ(added.parts, (QList<qsizetype>{10000, 10000, 5000}));
    EXPECT_EQ(completeWhenShown, false);
    EXPECT_TRUE(fill.complete());
}

// A fill whose thread cannot start (a user's process limit of 0) fails from
// the event loop and leaves the list alone.
TEST(FolderFill, WithoutAThreadToReadFails) {
    const std::optional<QString> outcome = test::runInChild({{RLIMIT_NPROC, 0}}, true, [] {
        try {
            std::thread([] {}).join();
            return QString("a thread could still be started");
        } catch (const std::system_error&) {
        }
        Added added;
        FolderFill fill(reader(nullptr, numbered(3)), added.adder());
        test::JobWatch watch(fill);
        fill.start();
        const qsizetype atStart = watch.outcomes().size();
        QCoreApplication::sendPostedEvents();
        return QStringLiteral("%1 %2 %3 %4")
            .arg(atStart)
            .arg(watch.outcomes().size())
            .arg(watch.outcomes().value(0) == Outcome::Failed ? "failed" : "not failed")
            .arg(added.parts.size());
    });
    if (!outcome) {
        GTEST_SKIP() << "cannot run a process as a user other than root here: the thread "
                        "limit check is skipped";
    }
    EXPECT_EQ(*outcome, "0 1 failed 0");
}

}  // namespace
}  // namespace melorack
