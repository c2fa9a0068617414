#include "FillTesting.h"

#include "dictionary/KZDictionaryList.h"
#include "dictionary/PatternVariables.h"
#include "document/HeadlessGridView.h"
#include "fill/InteractiveFillingFrame.h"

#include <gtest/gtest.h>

#include <memory>
#include <string>
#include <vector>

using namespace fill_testing;

namespace {

// A restriction with a blank makes punctuation count unless unused punctuation is ignored, as the
// word search's option decides for the grid too; the only word that could go in the light is spelled AB 'C, with an
// apostrophe the restriction does not name. Every reader of the restriction must come to the same
// verdict on it.
constexpr const char* kRestriction = "ab c";

class RestrictionPunctuationTest : public ::testing::TestWithParam<bool> {
protected:
    void TearDown() override {
        PatternVariablesExclusive = saved_;
        KZDictionaryList::ReleaseAll();
    }
    bool Ignored() const { return GetParam(); }
    // After the view is made, which loads the word-search profile. The letter-variable rule is set
    // the other way, to show that it plays no part in punctuation.
    void SetRule(HeadlessGridView& view) const {
        view.WordSearchProfile().ignoreUnusedPunctuation = GetParam();
        PatternVariablesExclusive = !GetParam();
    }

private:
    bool saved_ = PatternVariablesExclusive;
};

int RunFill(Grid& grid) {
    std::vector<Light*> lights = grid.Lights();
    std::string explanation;
    Light* failed = nullptr;
    return grid.ExplainFailedFill(&failed, explanation, lights, 0);
}

bool ExplanationFindsWords(Light& light) {
    std::string reasons;
    int level = 0;
    int count = 0;
    return light.ExplainNoFillText(nullptr, reasons, nullptr, 0, &level, &count) != 0;
}

// Searched with a crossing light, and alone: the fill takes A-BC exactly when the explanation
// says the light has words.
TEST_P(RestrictionPunctuationTest, TheFillerAndTheExplanationAgree) {
    const std::vector<std::vector<std::string>> grids = {{"...", "#.#", "#.#"}, {"..."}};
    for (const auto& rows : grids) {
        Grid grid;
        HeadlessGridView view(&grid);
        BlockedGrid(grid, rows);
        grid.SetDictionary(WordList({"ab 'c", "bed"}), false);
        Light* across = LightAt(grid, 0, 0, true);
        across->SetPattern(std::string(kRestriction));
        SetRule(view);
        EXPECT_EQ(ExplanationFindsWords(*across), Ignored()) << rows.size() << " rows";
        EXPECT_EQ(RunFill(grid), Ignored() ? 1 : 0) << rows.size() << " rows";
        if (Ignored()) {
            EXPECT_EQ(across->FillAnswerText(0), "ab 'c") << rows.size() << " rows";
        }
        KZDictionaryList::ReleaseAll();
    }
}

TEST_P(RestrictionPunctuationTest, InteractiveFillingAndTheLightsOwnFillAgree) {
    Grid grid;
    HeadlessGridView view(&grid);
    BlockedGrid(grid, {"...", "#.#", "#.#"});
    grid.SetDictionary(WordList({"ab 'c", "bed"}), false);
    Light* across = LightAt(grid, 0, 0, true);
    across->SetPattern(std::string(kRestriction));
    SetRule(view);
    KillListWindows inUse;
    InteractiveFillingFrame frame(0, &view.Kills(), &inUse, 0, across, LightAt(grid, 1, 0, false));
    frame.Update(1);
    std::vector<std::string> rows;
    for (const auto& row : frame.rows) rows.push_back(row->answer);
    EXPECT_EQ(rows, Ignored() ? std::vector<std::string>{"ab 'c"} : std::vector<std::string>{});
    EXPECT_EQ(across->FindNextFill(nullptr, Light::FillChoice::NextWord), Ignored() ? 1 : 0);
}

INSTANTIATE_TEST_SUITE_P(UnusedPunctuation, RestrictionPunctuationTest, ::testing::Values(true, false),
                         [](const ::testing::TestParamInfo<bool>& info) {
                             return info.param ? std::string("Ignored") : std::string("Counted");
                         });

}  // namespace
