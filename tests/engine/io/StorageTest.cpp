/*
 * Checks when a finished write counts as kept. Successful File writes take tickets from Storage,
 * and a ticket is kept at once by default or, with deferred keeping on, when MarkKept reaches it.
 * Callbacks given to WhenKept run at that moment.
 */
#include <gtest/gtest.h>

#include <vector>

#include "engine/io/File.h"
#include "engine/io/Storage.h"
#include "support/TestWorld.h"

using namespace engine;
using testing_support::TempDir;

namespace {

class StorageTest : public testing::Test {
protected:
    // Storage state is shared by the whole process, so it is reset on both sides of each test;
    // otherwise deferred keeping or open tickets would carry over.
    void SetUp() override { Storage::Reset(); }
    void TearDown() override { Storage::Reset(); }
    TempDir dir;
};

TEST_F(StorageTest, OnTheDesktopAWriteIsKeptWhenItReturns) {
    ASSERT_TRUE(File::WriteAllTextAtomic(dir.file("save.json"), "{}"));
    EXPECT_TRUE(Storage::IsKept(Storage::lastWrite()));
    EXPECT_EQ(Storage::unkept(), 0u);
}

TEST_F(StorageTest, DeferredWritesAreKeptOnlyByACopyThatBeganAfterThem) {
    Storage::SetDeferredKeeping(true);
    ASSERT_TRUE(File::WriteAllTextAtomic(dir.file("save.json"), "{\"stage\":1}"));
    const Storage::Ticket first = Storage::lastWrite();
    std::vector<int> told;
    Storage::WhenKept(first, [&] { told.push_back(1); });
    // A copy starts now; a write lands while it runs.
    const Storage::Ticket copyStart = Storage::lastWrite();
    ASSERT_TRUE(File::AppendLine(dir.file("events.jsonl"), "{}"));
    const Storage::Ticket second = Storage::lastWrite();
    Storage::WhenKept(second, [&] { told.push_back(2); });
    EXPECT_FALSE(Storage::IsKept(first));
    EXPECT_EQ(Storage::unkept(), 2u);

    Storage::MarkKept(copyStart);
    EXPECT_TRUE(Storage::IsKept(first));
    EXPECT_FALSE(Storage::IsKept(second)) << "the copy began before the second write";
    EXPECT_EQ(told, (std::vector<int>{1}));

    Storage::MarkKept(second);
    EXPECT_EQ(told, (std::vector<int>{1, 2}));
    EXPECT_EQ(Storage::unkept(), 0u);
    // Already kept: told at once.
    Storage::WhenKept(first, [&] { told.push_back(3); });
    EXPECT_EQ(told, (std::vector<int>{1, 2, 3}));
}

TEST_F(StorageTest, AFailedWriteTakesNoTicket) {
    Storage::SetDeferredKeeping(true);
    const Storage::Ticket before = Storage::lastWrite();
    EXPECT_FALSE(File::WriteAllTextAtomic(dir.file("missing/dir/save.json"), "{}"));
    // Had the failed write taken a ticket, unkept() would count data that was never written.
    EXPECT_EQ(Storage::lastWrite(), before);
    EXPECT_EQ(Storage::unkept(), 0u);
}

} // namespace
