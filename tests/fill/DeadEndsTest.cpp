#include "fill/DeadEnds.h"

#include <gtest/gtest.h>

#include <cstdint>
#include <vector>

namespace {

std::vector<std::uint32_t> Slots(std::size_t size) {
    std::vector<std::uint32_t> slots;
    for (std::size_t i = 0; i < size; ++i) slots.push_back(static_cast<std::uint32_t>(i));
    return slots;
}

std::vector<std::uint64_t> State(std::uint64_t k, std::size_t size) {
    std::vector<std::uint64_t> words;
    for (std::size_t i = 0; i < size; ++i) words.push_back(k * 1000 + i);
    return words;
}

// Looks the state up: the words of slot i are words[i].
bool Find(DeadEnds& record, int level, const std::vector<std::uint64_t>& words, int& result) {
    return record.Find(
        level, [&](std::uint32_t slot) { return words.at(slot); }, result);
}

std::vector<DeadEnds::Mark> MarksFound(const DeadEnds& record) {
    std::vector<DeadEnds::Mark> marks;
    record.ForEachMark([&](const DeadEnds::Mark& mark) { marks.push_back(mark); });
    return marks;
}

std::vector<std::uint32_t> SlotsFound(const DeadEnds& record) {
    std::vector<std::uint32_t> slots;
    record.ForEachSlot([&](std::uint32_t slot) { slots.push_back(slot); });
    return slots;
}

}  // namespace

TEST(DeadEndsTest, AStateIsFoundWithItsDepthAndMarksAndOnlyAtItsLevel) {
    DeadEnds record(1 << 20);
    record.Add(7, Slots(3), State(1, 3), -5, {{2, false, -9}, {4, true, -12}});
    record.Add(7, Slots(3), State(2, 3), -6, {});
    int result = 0;
    ASSERT_TRUE(Find(record, 7, State(1, 3), result));
    EXPECT_EQ(result, -5);
    const auto marks = MarksFound(record);
    ASSERT_EQ(marks.size(), 2u);
    EXPECT_EQ(marks[0].slot, 2u);
    EXPECT_FALSE(marks[0].lowered);
    EXPECT_EQ(marks[0].value, -9);
    EXPECT_EQ(marks[1].slot, 4u);
    EXPECT_TRUE(marks[1].lowered);
    EXPECT_EQ(marks[1].value, -12);
    ASSERT_TRUE(Find(record, 7, State(2, 3), result));
    EXPECT_EQ(result, -6);
    EXPECT_TRUE(MarksFound(record).empty());
    EXPECT_FALSE(Find(record, 8, State(1, 3), result));
    EXPECT_FALSE(Find(record, 7, State(3, 3), result));
}

// A record keyed on some of a level's slots answers every state that holds its words in those
// slots, whatever the others hold, and names the slots it rests on; a state that differs in one of
// them is not answered.
TEST(DeadEndsTest, ARecordAnswersEveryStateThatAgreesOnItsSlots) {
    constexpr int kLevel = 3;
    struct Case {
        const char* name;
        std::vector<std::uint64_t> state;  // the words of slots 0 to 4
        bool found;
        int result;
    };
    // Recorded: slots 1 and 3 holding 11 and 33 (depth -4), and slots 0 and 2 holding 50 and 70 (depth -6).
    const std::vector<Case> cases = {
        {"the recorded words", {0, 11, 0, 33, 0}, true, -4},
        {"other words elsewhere", {9, 11, 8, 33, 7}, true, -4},
        {"the other record's words", {50, 1, 70, 2, 3}, true, -6},
        {"both records' words", {50, 11, 70, 33, 3}, true, -6},
        {"one slot differs", {0, 11, 0, 34, 0}, false, 0},
        {"the words in other slots", {11, 0, 33, 0, 0}, false, 0},
        {"half of each", {50, 11, 0, 0, 0}, false, 0},
    };
    DeadEnds record(1 << 20);
    record.Add(kLevel, {1, 3}, {11, 33}, -4, {{3, false, -8}});
    record.Add(kLevel, {0, 2}, {50, 70}, -6, {{0, true, -7}});
    for (const Case& c : cases) {
        int result = 0;
        ASSERT_EQ(Find(record, kLevel, c.state, result), c.found) << c.name;
        if (!c.found) continue;
        EXPECT_EQ(result, c.result) << c.name;
        const std::vector<std::uint32_t> slots = SlotsFound(record);
        EXPECT_EQ(slots, (c.result == -4 ? std::vector<std::uint32_t>{1, 3} : std::vector<std::uint32_t>{0, 2}))
            << c.name;
        ASSERT_EQ(MarksFound(record).size(), 1u) << c.name;
        EXPECT_EQ(MarksFound(record)[0].slot, slots.front() == 1 ? 3u : 0u) << c.name;
    }
    int result = 0;
    EXPECT_FALSE(Find(record, kLevel + 1, {0, 11, 0, 33, 0}, result));
}

// A level keeps its latest shapes, the one last used first: a shape that keeps answering outlives
// many newer ones, and one that answers no more makes way for them.
TEST(DeadEndsTest, ALevelKeepsTheShapesInUse) {
    constexpr int kLevel = 1;
    constexpr std::uint32_t kShapes = 40;
    DeadEnds record(1 << 20);
    const std::vector<std::uint64_t> kept(kShapes + 1, 5);
    record.Add(kLevel, {kShapes}, {5}, -2, {});
    record.Add(kLevel, {0}, {1}, -3, {});
    for (std::uint32_t slot = 1; slot < kShapes; ++slot) {
        record.Add(kLevel, {slot}, {1}, -3, {});
        int result = 0;
        ASSERT_TRUE(Find(record, kLevel, kept, result)) << slot;
        EXPECT_EQ(result, -2);
    }
    std::vector<std::uint64_t> ones(kShapes + 1, 1);
    int result = 0;
    EXPECT_TRUE(Find(record, kLevel, ones, result));
    ones[kShapes - 1] = 2;
    EXPECT_TRUE(Find(record, kLevel, ones, result));
    ones.assign(kShapes + 1, 2);
    ones[0] = 1;
    EXPECT_FALSE(Find(record, kLevel, ones, result)) << "the oldest shape made way";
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
        record.Add(1, Slots(kWords), State(k, kWords), -static_cast<int>(k % 100), {{1, false, -3}});
        EXPECT_LE(record.Bytes(), kBudget);
        if (k > 0) {
            ASSERT_TRUE(Find(record, 1, State(0, kWords), result)) << k;
        }
    }
    EXPECT_LE(record.PeakBytes(), kBudget);
    EXPECT_GT(record.PeakBytes(), kBudget / 4);
    EXPECT_TRUE(Find(record, 1, State(kRecords - 1, kWords), result));
    EXPECT_EQ(result, -static_cast<int>((kRecords - 1) % 100));
    EXPECT_FALSE(Find(record, 1, State(1, kWords), result));
    EXPECT_TRUE(Find(record, 1, State(0, kWords), result));
    EXPECT_EQ(result, 0);
}

// Shapes of many levels, each of many slots: the shapes too stay inside their share of the budget,
// and a record whose shape has no room is not kept rather than kept unreachable.
TEST(DeadEndsTest, TheShapesStayInsideTheBudget) {
    constexpr std::size_t kBudget = 64 * 1024;
    constexpr int kLevels = 400;
    constexpr std::size_t kSlots = 60;
    DeadEnds record(kBudget);
    for (int level = 0; level < kLevels; ++level) {
        record.Add(level, Slots(kSlots), State(1, kSlots), -1, {});
        EXPECT_LE(record.Bytes(), kBudget) << level;
    }
    int result = 0;
    EXPECT_TRUE(Find(record, 0, State(1, kSlots), result));
    EXPECT_FALSE(Find(record, kLevels - 1, State(1, kSlots), result));
}

// Thousands of records at one level, through many growths of the table, each found with its own
// answer, and a state never recorded not found.
TEST(DeadEndsTest, EveryRecordIsFoundAgainAfterTheTableGrows) {
    constexpr std::uint64_t kRecords = 5000;
    constexpr std::size_t kWords = 4;
    DeadEnds record(std::size_t{1} << 24);
    for (std::uint64_t k = 0; k < kRecords; ++k)
        record.Add(3, Slots(kWords), State(k, kWords), -static_cast<int>(k % 1000), {});
    int result = 0;
    for (std::uint64_t k = 0; k < kRecords; ++k) {
        ASSERT_TRUE(Find(record, 3, State(k, kWords), result)) << k;
        EXPECT_EQ(result, -static_cast<int>(k % 1000));
    }
    EXPECT_FALSE(Find(record, 3, State(kRecords, kWords), result));
}
