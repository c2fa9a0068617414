#include "FillTesting.h"

#include "dictionary/KZDictionaryList.h"
#include "document/HeadlessGridView.h"
#include "fill/InteractiveFillingFrame.h"

#include <gtest/gtest.h>

#include <cmath>
#include <map>
#include <memory>
#include <string>

using namespace fill_testing;

namespace {

// A 3 x 3 all-checked grid (the dictionary spells its letters in capitals); the frame is the top across light's, whose
// three cells the three down lights cross at their first letters. Down words start with a four times (abc acb aaa axe),
// with b once (bca; bbb is killed) and with c once (cab); none starts with x or e.
class InteractiveFillingFrameTest : public ::testing::Test {
protected:
    void SetUp() override {
        BlockedGrid(grid, {"...", "...", "..."});
        grid.SetDictionary(WordList({"abc", "acb", "bca", "aaa", "bbb", "cab", "axe"}), false);
        view.Kills().Add("bbb");
        across = LightAt(grid, 0, 0, true);
        last = LightAt(grid, 2, 0, false);
        frame = std::make_unique<InteractiveFillingFrame>(0, &view.Kills(), &inUse, 0, across, last);
        frame->Update(1);
    }
    void TearDown() override {
        frame.reset();
        KZDictionaryList::ReleaseAll();
    }
    const InteractiveFillingFrame::Row& RowOf(const std::string& answer) const {
        for (const auto& row : frame->rows)
            if (row->answer == answer) return *row;
        throw std::runtime_error("no row " + answer);
    }
    int IndexOf(const std::string& answer) const {
        for (std::size_t k = 0; k < frame->rows.size(); ++k)
            if (frame->rows[k]->answer == answer) return static_cast<int>(k);
        return -1;
    }
    char Preview(int x, int y) { return grid.CellAt(x, y)->PreviewLetter(); }

    Grid grid;
    HeadlessGridView view{&grid};
    KillListWindows inUse;
    Light* across = nullptr;
    Light* last = nullptr;
    std::unique_ptr<InteractiveFillingFrame> frame;
};

TEST_F(InteractiveFillingFrameTest, RowsCarryStatusFillabilityAndTheWeakestCrossing) {
    ASSERT_EQ(frame->crossings.size(), 3u);
    EXPECT_EQ(frame->crossings[0]->light, last);
    EXPECT_EQ(frame->crossings[0]->count['A'], 4);
    EXPECT_EQ(frame->crossings[0]->count['B'], 1);
    EXPECT_EQ(frame->crossings[0]->count['X'], -1);
    EXPECT_EQ(frame->crossings[0]->level['X'], INT_MAX);

    struct Case {
        const char* answer;
        int status;
        double fillability;
        int weakestCrossing;  // by the crossing's position in the frame light
        int weakestCount;
    };
    const Case cases[] = {
        {"aaa", kRowCandidate, 4.0, 2, 4},
        {"abc", kRowCandidate, std::cbrt(4.0), 2, 1},
        {"bca", kRowCandidate, std::cbrt(4.0), 0, 1},
        {"axe", kRowDeadEnd, 0.0, 2, -1},
        {"bbb", kRowKilled, 1.0, 2, 1},
    };
    for (const Case& c : cases) {
        const auto& row = RowOf(c.answer);
        EXPECT_EQ(row.status, c.status) << c.answer;
        EXPECT_NEAR(row.fillability, c.fillability, 1e-9) << c.answer;
        ASSERT_GE(row.weakestCrossing, 0) << c.answer;
        EXPECT_EQ(frame->crossings[static_cast<std::size_t>(row.weakestCrossing)]->position, c.weakestCrossing)
            << c.answer;
        EXPECT_EQ(row.weakestCount, c.weakestCount) << c.answer;
    }
    // Dead ends and killed words are hidden and sorted last; the rest by answer.
    EXPECT_EQ(frame->visibleRows, 5);
    EXPECT_EQ(frame->rows[0]->answer, "aaa");
    EXPECT_EQ(frame->rows[4]->answer, "cab");
    EXPECT_TRUE(frame->rows[5]->hidden);
    EXPECT_EQ(RowStatusText(RowOf("axe").status), std::string("Dead End"));
}

TEST_F(InteractiveFillingFrameTest, PreviewLettersComeBackOnUpdateAndDestruction) {
    frame->SetWord(IndexOf("abc"), nullptr, InteractiveFillingFrame::WordAction::Preview);
    EXPECT_EQ(Preview(2, 1), 'A');  // cab is the only down word starting with c
    EXPECT_EQ(Preview(2, 2), 'B');
    EXPECT_EQ(Preview(0, 1), '.');  // the a words disagree further down
    const std::size_t rows = frame->rows.size();
    frame->Update(1);
    EXPECT_EQ(Preview(2, 1), '.');
    EXPECT_EQ(frame->rows.size(), rows);
    EXPECT_EQ(frame->rows[static_cast<std::size_t>(frame->CurrentRow())]->answer, "abc");
    frame->SetWord(IndexOf("abc"), nullptr, InteractiveFillingFrame::WordAction::Preview);
    EXPECT_EQ(Preview(2, 2), 'B');
    frame.reset();
    EXPECT_EQ(Preview(2, 1), '.');
    EXPECT_EQ(Preview(2, 2), '.');
}

TEST_F(InteractiveFillingFrameTest, MarkingADeadEndRaisesTheRowsWithTheSameCrossingLetters) {
    frame->SetWord(IndexOf("abc"), nullptr, InteractiveFillingFrame::WordAction::Commit);
    frame->MarkDeadEnd(true);
    EXPECT_EQ(RowOf("abc").status, kRowWordTried);
    EXPECT_EQ(RowOf("aaa").status, kRowCandidate);
    frame->MarkDeadEnd(false);
    EXPECT_EQ(RowOf("abc").status, kRowDeadEnd);
    EXPECT_EQ(RowOf("bbb").status, kRowKilled);
}

}  // namespace

// With two dictionaries a word both offer is listed once, from the first; unfiltered rows keep
// the dictionaries' order (the random first word picks among them by index).
TEST(InteractiveFillingFrameMerge, AWordOfTwoDictionariesIsListedOnceFromTheFirst) {
    Grid grid;
    HeadlessGridView view{&grid};
    BlockedGrid(grid, {"...", "...", "..."});
    grid.SetDictionary(WordList({"cab", "abc", "aaa"}, "first") + ";" + WordList({"abc", "bca", "cab"}, "second"),
                       false);
    Light* across = LightAt(grid, 0, 0, true);
    {
        InteractiveFillingFrame frame(0, &view.Kills(), nullptr, 0, across, nullptr);
        frame.Update(0);
        std::vector<std::pair<std::string, int>> rows;
        for (const auto& row : frame.rows) rows.emplace_back(row->answer, row->dictionary);
        const std::vector<std::pair<std::string, int>> expected = {{"cab", 0}, {"abc", 0}, {"aaa", 0}, {"bca", 1}};
        EXPECT_EQ(rows, expected);
    }
    KZDictionaryList::ReleaseAll();
}
