// A list filled from a folder's names read on a worker thread: at once when
// the names come at once, as they follow when they do not.
#include "folder_fill.h"

#include <QSignalSpy>
#include <QTest>

#include <gtest/gtest.h>

#include <condition_variable>
#include <memory>
#include <mutex>

namespace melorack {
namespace {

// Keeps a reader waiting until it is opened, as a large or slow folder does,
// and counts the readers that have gone through.
class Gate {
public:
    // The gate stays open from here on, so a reader that arrives later goes straight through.
    void open() {
        const std::lock_guard lock(mutex_);
        open_ = true;
        opened_.notify_all();
    }
    // The condition is checked under the lock, so an opening that came before the wait is not
    // missed and a spurious wakeup does not let a reader through. The count rises before the
    // reader returns its names, so `passed() == 1` does not yet mean that they have been
    // delivered.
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

// What the list was given: every name in order, and how many parts came
// marked as the first.
struct Added {
    QStringList names;
    int firstParts = 0;
    FolderFill::Adder adder() {
        // The function keeps a pointer to this object, which must still exist whenever a fill
        // calls it. A first part replaces what was there, and later parts are appended.
        return [this](const QStringList& part, bool first) {
            if (first) {
                ++firstParts;
                names.clear();
            }
            names += part;
        };
    }
};

class FolderFillTest : public testing::Test {
protected:
    // A reader that waits at the gate, then gives `names`.
    FolderFill::Reader waitingReader(std::optional<QStringList> names) {
        // The reader shares ownership of the gate, so the mutex it waits on stays alive even if
        // the reader outlasts the test.
        return [gate = gate_, names] {
            gate->pass();
            return names;
        };
    }

    std::shared_ptr<Gate> gate_ = std::make_shared<Gate>();
    FolderFill fill;
    Added added;
};

TEST_F(FolderFillTest, NamesReadAtOnceAreAddedBeforeStartReturns) {
    QSignalSpy filled(&fill, &FolderFill::filled);
    const QStringList names = numbered(3);
    EXPECT_EQ(fill.start([names] { return std::optional(names); }, added.adder()),
              FolderFill::Start::Filled);
    EXPECT_EQ(added.names, numbered(3));
    EXPECT_EQ(added.firstParts, 1);
    EXPECT_FALSE(fill.filling());
    // Waiting runs the event loop, so a signal queued by mistake would be delivered and counted.
    QTest::qWait(20);
    EXPECT_EQ(filled.count(), 0) << "nothing follows a fill that is over";
}

TEST_F(FolderFillTest, AFolderThatCannotBeReadAtOnceLeavesTheListAlone) {
    // An empty optional means that the folder could not be read, which differs from a folder with
    // no names. The adder is not called at all, so the old list stays.
    EXPECT_EQ(fill.start([] { return std::optional<QStringList>(); }, added.adder()),
              FolderFill::Start::Failed);
    EXPECT_EQ(added.firstParts, 0);
    EXPECT_FALSE(fill.filling());
}

TEST_F(FolderFillTest, ManyNamesReadAtOnceComeInPartsBetweenEvents) {
    QSignalSpy filled(&fill, &FolderFill::filled);
    const QStringList names = numbered(25000);
    EXPECT_EQ(fill.start([names] { return std::optional(names); }, added.adder()),
              FolderFill::Start::Filling);
    // Only the bounds are checked, so the size of a part can change as long as 25000 names do not
    // fit in before `start` returns.
    EXPECT_LT(added.names.size(), 25000);
    EXPECT_GT(added.names.size(), 0);
    EXPECT_TRUE(fill.filling());
    ASSERT_TRUE(QTest::qWaitFor([&] { return filled.count() == 1; }));
    EXPECT_EQ(added.names, numbered(25000));
    EXPECT_EQ(added.firstParts, 1);
    EXPECT_FALSE(fill.filling());
}

TEST_F(FolderFillTest, NamesThatTakeAWhileFollowAnEmptyList) {
    QSignalSpy filled(&fill, &FolderFill::filled);
    // The gate is shut, so `start` has to return without the names. It gives the adder an empty
    // first part, which clears the list, and the 5000 names that follow must not be marked as
    // first again.
    EXPECT_EQ(fill.start(waitingReader(numbered(5000)), added.adder()), FolderFill::Start::Filling);
    EXPECT_EQ(added.firstParts, 1) << "the list shows what it has: nothing yet";
    EXPECT_TRUE(added.names.isEmpty());
    EXPECT_TRUE(fill.filling());
    gate_->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return filled.count() == 1; }));
    EXPECT_EQ(added.names, numbered(5000));
    EXPECT_EQ(added.firstParts, 1);
    EXPECT_FALSE(fill.filling());
}

TEST_F(FolderFillTest, AFolderThatCannotBeReadAfterAWhileIsReported) {
    QSignalSpy failed(&fill, &FolderFill::failed);
    QSignalSpy filled(&fill, &FolderFill::filled);
    EXPECT_EQ(fill.start(waitingReader(std::nullopt), added.adder()), FolderFill::Start::Filling);
    // `start` has already answered `Filling`, so the failure can only arrive as a signal.
    gate_->open();
    ASSERT_TRUE(QTest::qWaitFor([&] { return failed.count() == 1; }));
    EXPECT_EQ(filled.count(), 0);
    EXPECT_FALSE(fill.filling());
}

TEST_F(FolderFillTest, ANewFillDropsTheNamesOfTheOneUnderWay) {
    QSignalSpy filled(&fill, &FolderFill::filled);
    fill.start(waitingReader(QStringList{"old"}), added.adder());
    // This reader passes no gate and finishes inside `start`, while the old one is still held up.
    EXPECT_EQ(fill.start([] { return std::optional(QStringList{"new"}); }, added.adder()),
              FolderFill::Start::Filled);
    gate_->open();
    // Only the old reader uses the gate, so a count of one means that it got through. The wait
    // after it gives its names time to turn up if they were not dropped.
    ASSERT_TRUE(QTest::qWaitFor([this] { return gate_->passed() == 1; }));
    QTest::qWait(50);
    EXPECT_EQ(added.names, QStringList{"new"});
    EXPECT_EQ(filled.count(), 0);
}

TEST(FolderFillGone, WhileItsNamesAreReadDropsThem) {
    auto gate = std::make_shared<Gate>();
    Added added;
    {
        // The fill is destroyed while its reader still waits, and the gate opens only after this
        // block. A destructor that waited for the reader would therefore hang here.
        FolderFill fill;
        fill.start(
            [gate] {
                gate->pass();
                return std::optional(numbered(3));
            },
            added.adder());
    }
    gate->open();
    ASSERT_TRUE(QTest::qWaitFor([&gate] { return gate->passed() == 1; }));
    QTest::qWait(50);
    EXPECT_TRUE(added.names.isEmpty());
}

}  // namespace
}  // namespace melorack
