/*
 * Runs small grids through filling that stops at each light, refilling of lights, and killing of
 * shown answers. Views attached to a grid take the user's place: the filler calls back into them
 * during a run, and they answer from a script or a flag while recording what they were asked. The
 * stepping tests set the view's script before starting the run, then compare those records with
 * the words left in fill 0. The dictionary list is shared between tests, so tests that load words
 * release it at the end.
 */
#include "FillTesting.h"
#include "FillValidator.h"

#include "dictionary/KZDictionaryList.h"
#include "document/HeadlessGridView.h"
#include "fill/InteractiveFillingFrame.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <cctype>
#include <map>
#include <string>
#include <vector>

using namespace fill_testing;

namespace {

std::string Lower(std::string text) {
    // The cast to unsigned char matters because tolower is undefined for negative values, which a
    // plain char above 127 may have.
    for (char& c : text) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
    return text;
}

// Answers each stop of stepped filling from a script; before Next or Continue it commits the
// word the test wants in the stop's light, as the run window commits the selected row.
class SteppingView : public HeadlessGridView {
public:
    explicit SteppingView(Grid* grid) : HeadlessGridView(grid), grid_(*grid) {}
    FillStepCode FillProgress(std::int32_t* poll, std::int32_t event, int count, const char*,
                              const std::uint32_t*) override {
        // A null poll with event -1 reports a stored solution, and count is its running number, so
        // a run that stores one fill leaves {1}.
        if (poll == nullptr && event == -1) solutions.push_back(count);
        return FillStepCode::Continue;
    }
    // Each call adds one entry to every per-stop list, so index n means the same stop in all of
    // them. The recording comes before any commit, so the entries show the fill as the stop found
    // it.
    FillStepCode RunInteractiveFilling(InteractiveFillingFrame* frame, int slot) override {
        stops.push_back(slot);
        lights.push_back(frame->light);
        storedAtStop.emplace_back();
        for (Light* light : grid_.Lights())
            if (const MaybeText& word = light->FillAnswerText(0)) storedAtStop.back()[light] = Lower(*word);
        statuses.push_back(StatusOf(*frame, frame->light));
        // Stays -1 unless a row with a negative dictionary index, the mark of a typed word,
        // replaces it.
        typedStatuses.push_back(-1);
        for (const auto& row : frame->rows)
            if (row->dictionary < 0) typedStatuses.back() = row->status;
        // This stop is already in stops, hence the minus one. Once the script runs out the answer
        // is Abandon, so an unexpected extra stop ends the run: with three codes, the fourth stop
        // gets Abandon.
        const FillStepCode code = stops.size() <= script.size() ? script[stops.size() - 1] : FillStepCode::Abandon;
        // A typed word takes precedence over the listed one whatever the code is. It is committed
        // with row -1 and its text, while a listed word is committed by row index with no text.
        if (const auto word = typed.find(stops.size() - 1); word != typed.end()) {
            frame->SetWord(-1, word->second.c_str(), InteractiveFillingFrame::WordAction::Commit);
        } else if (code == FillStepCode::Next || code == FillStepCode::Continue) {
            // Back and Abandon commit nothing. The at() call throws if the stop's light has no
            // wanted word, so words must cover every light before the run.
            const std::string& want = words.at(frame->light);
            for (std::size_t k = 0; k < frame->rows.size(); ++k)
                if (Lower(frame->rows[k]->answer) == want)
                    frame->SetWord(static_cast<int>(k), nullptr, InteractiveFillingFrame::WordAction::Commit);
        }
        return code;
    }
    // The status of the row holding the light's wanted word, -1 when it is not listed.
    int StatusOf(const InteractiveFillingFrame& frame, Light* light) const {
        for (const auto& row : frame.rows)
            if (Lower(row->answer) == words.at(light)) return row->status;
        return -1;
    }

    std::vector<FillStepCode> script;
    std::map<Light*, std::string> words;
    std::vector<int> stops;
    std::vector<Light*> lights;
    std::vector<std::map<Light*, std::string>> storedAtStop;  // the words of the fill so far
    std::vector<int> statuses;
    std::vector<int> typedStatuses;
    std::map<std::size_t, std::string> typed;  // by stop, a word typed instead of a listed one
    std::vector<int> solutions;

private:
    Grid& grid_;
};

class FillSteppingTest : public ::testing::Test {
protected:
    // A 3 x 3 all-checked grid whose dictionary holds two complete fills; the view wants the first.
    void SetUp() override {
        BlockedGrid(grid, {"...", "...", "..."});
        // The square reads the same across and down, so each word is needed twice: entries 0 to 2
        // are the rows, 3 to 5 the columns. This is why duplicates are allowed below.
        const std::vector<std::string> first = {"cat", "ape", "ten", "cat", "ape", "ten"};
        std::vector<std::string> all = {"cat", "ape", "ten", "dog", "ore", "gel"};
        grid.SetDictionary(WordList(all), false);
        grid.Setting(GridSetting::StartManual).SetOverride(1);
        grid.Setting(GridSetting::MaximumSolutions).SetOverride(1);
        grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
        grid.Setting(GridSetting::DuplicatesAllowed).SetOverride(1);
        const std::vector<Light*> lights = grid.Lights();
        for (std::size_t k = 0; k < lights.size(); ++k) {
            const int y = lights[k]->Cells().front()->Row();
            const int x = lights[k]->Cells().front()->Column();
            // The across light in row 1 takes first[1], "ape"; the down light in column 2 takes
            // first[5], "ten".
            view.words[lights[k]] = first[static_cast<std::size_t>(lights[k]->IsAcross() ? y : 3 + x)];
        }
        rules.words = {"CAT", "APE", "TEN", "DOG", "ORE", "GEL"};
        rules.duplicatesAllowed = true;
    }
    void TearDown() override { KZDictionaryList::ReleaseAll(); }

    // Returns 1 when the grid was filled and 2 when the view abandoned the run.
    int Run() {
        std::vector<Light*> lights = grid.Lights();
        std::string explanation;
        Light* failed = nullptr;
        return grid.ExplainFailedFill(&failed, explanation, lights, 0);
    }
    // Gives an empty string for a light without a word in fill 0, so tests can compare directly.
    std::string Stored(Light* light) const {
        const MaybeText& text = light->FillAnswerText(0);
        return text ? Lower(*text) : std::string();
    }

    // Must be declared before view, which is built from its address and is destroyed first.
    Grid grid;
    SteppingView view{&grid};
    fill_validator::Rules rules;
};

TEST_F(FillSteppingTest, NextAtEverySlotCompletesTheFillByStepping) {
    // Three across and three down lights make six slots, one Next for each.
    view.script.assign(6, FillStepCode::Next);
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(view.stops, (std::vector<int>{0, 1, 2, 3, 4, 5}));
    EXPECT_EQ(view.solutions, (std::vector<int>{1}));
    EXPECT_EQ(grid.FillCount(), 1);
    for (Light* light : grid.Lights()) EXPECT_EQ(Stored(light), view.words[light]);
    const auto problems = fill_validator::Check(grid.Lights(), 0, rules);
    // The message is evaluated only when the expectation fails, so front() is not called on an
    // empty list.
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(FillSteppingTest, BackReturnsToTheEarlierSlotWithItsWordTriedAndCleared) {
    // Back at slot 2 leads to slot 1 again, which is the fourth stop and takes the Abandon.
    view.script = {FillStepCode::Next, FillStepCode::Next, FillStepCode::Back, FillStepCode::Abandon};
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(view.stops, (std::vector<int>{0, 1, 2, 1}));
    ASSERT_EQ(view.lights[3], view.lights[1]);
    EXPECT_EQ(view.statuses[1], kRowCandidate);
    EXPECT_EQ(view.statuses[3], kRowWordTried);
    const std::map<Light*, std::string> firstWordOnly = {{view.lights[0], view.words[view.lights[0]]}};
    EXPECT_EQ(view.storedAtStop[3], firstWordOnly) << "back at the second slot, its word and the third's are cleared";
    EXPECT_TRUE(view.solutions.empty());
    // The count is 1 even with nothing kept, so the empty lights below are what prove the fill was
    // dropped.
    EXPECT_EQ(grid.FillCount(), 1);
    for (Light* light : grid.Lights()) EXPECT_EQ(Stored(light), "") << "the abandoned fill is not kept";
}

TEST_F(FillSteppingTest, ContinueKeepsTheSteppedWordsAndFillsTheRest) {
    // Continue still commits the word of slot 1 before the search takes over, and no further stop
    // follows.
    view.script = {FillStepCode::Next, FillStepCode::Continue};
    EXPECT_EQ(Run(), 1);
    EXPECT_EQ(view.stops, (std::vector<int>{0, 1}));
    EXPECT_EQ(grid.FillCount(), 1);
    // The search has no other choice: with "cat" in the top row, the down words must start with c,
    // a and t, and the dictionary has one word for each.
    for (Light* light : grid.Lights()) EXPECT_EQ(Stored(light), view.words[light]);
    const auto problems = fill_validator::Check(grid.Lights(), 0, rules);
    EXPECT_TRUE(problems.empty()) << problems.front();
}

TEST_F(FillSteppingTest, AbandonAtTheFirstStopStoresNothing) {
    view.script = {FillStepCode::Abandon};
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(view.stops, (std::vector<int>{0}));
    EXPECT_EQ(grid.FillCount(), 1);
    for (Light* light : grid.Lights()) EXPECT_EQ(Stored(light), "");
}

TEST_F(FillSteppingTest, AnEmptyStopBacksUpToTheWordToBlameAndMarksItADeadEnd) {
    // The second word is typed in letters no dictionary word has, so the third stop offers nothing.
    view.script = {FillStepCode::Next, FillStepCode::Next, FillStepCode::Abandon};
    // Keys count stops from 0, so this is the second stop. The filler finds no row for slot 2 and
    // returns to slot 1 without asking the view, so the third code answers slot 1.
    view.typed[1] = "xyz";
    EXPECT_EQ(Run(), 2);
    EXPECT_EQ(view.stops, (std::vector<int>{0, 1, 1}));
    EXPECT_EQ(view.typedStatuses, (std::vector<int>{-1, -1, kRowDeadEnd}));
    EXPECT_EQ(Stored(view.lights[1]), "");
}

}  // namespace

namespace {

class AbandoningView : public HeadlessGridView {
public:
    explicit AbandoningView(Grid* grid) : HeadlessGridView(grid) {}
    FillStepCode FillProgress(std::int32_t*, std::int32_t, int, const char*, const std::uint32_t*) override {
        // Counted before the answer is chosen, so the call that abandons is included.
        ++calls;
        return abandon ? FillStepCode::Abandon : FillStepCode::Continue;
    }
    bool abandon = false;
    int calls = 0;
};

TEST(RefillUnchesTest, EveryShownFillLightIsRefilledUnlessTheUserStops) {
    Grid grid;
    // The blocked middle row leaves two across lights that nothing crosses.
    BlockedGrid(grid, {"....", "####", "...."});
    grid.SetDictionary(WordList({"abcd", "efgh", "ijkl"}), false);
    grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
    AbandoningView view(&grid);
    std::vector<Light*> lights = grid.Lights();
    Light* failed = nullptr;
    std::string explanation;
    ASSERT_EQ(grid.ExplainFailedFill(&failed, explanation, lights, 0), 1);
    ASSERT_EQ(lights.front()->Status(), 2);
    // The fill above also called the view; only the calls of the refill should count.
    view.calls = 0;
    EXPECT_EQ(grid.RefillUnches(), 1);
    // One call for each of the two lights.
    EXPECT_EQ(view.calls, 2);
    for (Light* light : grid.Lights()) EXPECT_TRUE(light->FillAnswerText(0).has_value());
    view.abandon = true;
    view.calls = 0;
    EXPECT_EQ(grid.RefillUnches(), 2);
    // The first call already stops the refill, so the second light is not asked about.
    EXPECT_EQ(view.calls, 1);
    KZDictionaryList::ReleaseAll();
}

TEST(KillAnswersTest, CompleteShownAnswersAreKilledAsWritten) {
    Grid grid;
    BlockedGrid(grid, {"........", "########", "ic..####"});
    HeadlessGridView view(&grid);
    Light* top = LightAt(grid, 0, 0, true);
    Light* bottom = LightAt(grid, 0, 2, true);
    // The space takes no cell: eight letters fill the eight cells, yet the kill list must hold the
    // answer with its space.
    top->SetAnswer(std::string("ice cream"));
    grid.KillAnswers(top);
    EXPECT_TRUE(view.Kills().Contains("ice cream"));
    EXPECT_EQ(view.Kills().Count(), 1);
    grid.KillAnswers(nullptr);  // the bottom light still has unknown letters
    // Still 1, although the top light goes on showing its killed answer.
    EXPECT_EQ(view.Kills().Count(), 1);
    // The fill supplies the two letters the grid leaves open after "ic", which makes the answer
    // complete.
    bottom->SetFill(0, std::string("iced"), std::nullopt, std::string("ICED"), 0);
    grid.KillAnswers(bottom);
    EXPECT_TRUE(view.Kills().Contains("iced"));
}

// A stored fill's answer is shown as the dictionary wrote it, full stops and all; it is killed so,
// not passed over as if the full stop were a letter still unknown.
TEST(KillAnswersTest, AStoredFillIsKilledAsTheDictionaryWroteIt) {
    Grid grid;
    BlockedGrid(grid, {"...", "###", "..."});
    HeadlessGridView view(&grid);
    // The display text has five characters for three cells; the separate "MRT" holds just the
    // letters that go into them.
    LightAt(grid, 0, 0, true)->SetFill(0, std::string("Mr. T"), std::nullopt, std::string("MRT"), 0);
    grid.KillAnswers(nullptr);
    EXPECT_TRUE(view.Kills().Contains("Mr. T"));
    EXPECT_EQ(view.Kills().Count(), 1) << "the other light has no letters";
}

}  // namespace
