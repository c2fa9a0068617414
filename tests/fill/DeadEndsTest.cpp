#include "fill/DeadEnds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint64_t> State(std::uint64_t k, std::size_t size) {
    std::vector<std::uint64_t> words;
    for (std::size_t i = 0; i < size; ++i) words.push_back(k * 1000 + i);
    return words;
}

std::vector<DeadEnds::Mark> MarksFound(const DeadEnds& record) {
    std::vector<DeadEnds::Mark> marks;
    record.ForEachMark([&](const DeadEnds::Mark& mark) { marks.push_back(mark); });
    return marks;
}

}  // namespace

TEST(DeadEndsTest, AStateIsFoundWithItsDepthAndMarksAndOnlyAtItsLevel) {
    DeadEnds record(1 << 20);
    record.Add(7, State(1, 3), -5, {{2, false, -9}, {4, true, -12}});
    record.Add(7, State(2, 3), -6, {});
    int result = 0;
    ASSERT_TRUE(record.Find(7, State(1, 3), result));
    EXPECT_EQ(result, -5);
    const auto marks = MarksFound(record);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].slot, 2u);
    EXPECT_FALSE(marks[0].lowered);
    EXPECT_EQ(marks[0].value, -9);
    EXPECT_EQ(marks[1].slot, 4u);
    EXPECT_TRUE(marks[1].lowered);
    EXPECT_EQ(marks[1].value, -12);
    ASSERT_TRUE(record.Find(7, State(2, 3), result));
    EXPECT_EQ(result, -6);
    EXPECT_TRUE(MarksFound(record).empty());
    EXPECT_FALSE(record.Find(8, State(1, 3), result));
    EXPECT_FALSE(record.Find(7, State(1, 2), result));
    EXPECT_FALSE(record.Find(7, State(3, 3), result));
}

// Far more records than the budget holds: the memory stays inside it, the latest records are kept,
// and an early record that keeps being found outlives the others of its time.
TEST(DeadEndsTest, TheBudgetHoldsTheLatestAndTheUsedRecords) {
    constexpr std::size_t kBudget = 64 * 1024;
    constexpr std::uint64_t kRecords = 20000;
    constexpr std::size_t kWords = 6;
    DeadEnds record(kBudget);
    int result = 0;
    for (std::uint64_t k = 0; k < kRecords; ++k) {
        record.Add(1, State(k, kWords), -static_cast<int>(k % 100), {{1, false, -3}});
        EXPECT_LE(record.Bytes(), kBudget);
        if (k > 0) {
            ASSERT_TRUE(record.Find(1, State(0, kWords), result)) << k;
        }
    }
    EXPECT_LE(record.PeakBytes(), kBudget);
    EXPECT_GT(record.PeakBytes(), kBudget / 4);
    EXPECT_TRUE(record.Find(1, State(kRecords - 1, kWords), result));
    EXPECT_EQ(result, -static_cast<int>((kRecords - 1) % 100));
    EXPECT_FALSE(record.Find(1, State(1, kWords), result));
    EXPECT_TRUE(record.Find(1, State(0, kWords), result));
    EXPECT_EQ(result, 0);
}
