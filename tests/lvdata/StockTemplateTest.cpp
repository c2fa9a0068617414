/*
 * Opens the templates in the built-in puzzle types' folders and checks their size, symmetry, unch
 * model, connections and block runs, and that the smaller ones can be filled. ShippedTemplates
 * pairs each file with its type, so that a grid can be held against that type's settings. Helpers
 * reduce a grid to plain values, such as sets of shapes or a table of blocks, which the tests then
 * compare. Tests that fill set the type's dictionaries before calling FillAndCheck and release the
 * dictionary list afterwards.
 */
#include "ShippedTesting.h"

#include "dictionary/KZDictionaryList.h"
#include "persist/Persist.h"
#include "shell/PuzzleTypes.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <regex>
#include <set>
#include <string>
#include <tuple>
#include <vector>

using namespace shipped_testing;

namespace {

// Published grids keep the shortest light at three letters and no more blocks in a line.
constexpr int kShortestBlockedLight = 3;
constexpr int kLongestBlockRun = 3;

// The puzzle class of bars, whose grids may hold lights of any length and no blocks.
constexpr int kBarredClass = 2;
// The built-in type that fills from its clue database, so that every answer has a clue.
constexpr int kDefinitionType = 3;

// Light::UnchStatus's states as Grid Statistics lists them.
constexpr int kUnderunched = 0;
constexpr int kOverunched = 2;

std::vector<NewCrosswordContext> BuiltInTypes() {
    std::vector<NewCrosswordContext> types;
    for (int n = 0; n < puzzletypes::BuiltInCount; ++n) types.push_back(puzzletypes::BuiltInContext(n));
    return types;
}

// A stock template and the built-in puzzle type whose template folder holds it.
struct Template {
    NewCrosswordContext type;
    std::string path;
    // The file name without its extension; the tests read the grid's size, and sometimes its
    // answer count and long entries, out of it.
    std::string title;
};

// Looks only at the top level of each folder. Types that share a folder each get their own entry
// for its files, so one file can be tested against several types. A missing folder makes
// directory_iterator throw, which fails the calling test.
std::vector<Template> ShippedTemplates() {
    std::vector<Template> templates;
    for (const NewCrosswordContext& type : BuiltInTypes())
        for (const auto& entry : std::filesystem::directory_iterator(type.folders[NewCrosswordContext::TemplateKind]))
            if (entry.path().extension() == ".lvt")
                templates.push_back({type, entry.path().string(), entry.path().stem().string()});
    return templates;
}

// The reference points into the given context and is valid only as long as that context lives.
const std::string& Dictionaries(const NewCrosswordContext& type) {
    return type.names[NewCrosswordContext::DictionaryKind];
}

// Splits the parsed pairs into two parallel arrays, as SetUnchModel takes them: pairs (1,2) and
// (2,3) become minima 1,2 and maxima 2,3, with a count of 2.
void ApplyUnchModel(Grid& grid, const std::string& text) {
    const IntPairList model = ParseIntPairList(text);
    std::vector<int> minima, maxima;
    for (const auto& [minimum, maximum] : model.pairs) {
        minima.push_back(minimum);
        maxima.push_back(maximum);
    }
    grid.SetUnchModel(static_cast<int>(minima.size()), model.first, minima.data(), maxima.data());
}

// The longest run of unches and each length's fewest and most unches, up to the grid's size.
std::vector<int> UnchLimitsOf(const Grid& grid) {
    std::vector<int> limits;
    // Each length adds three numbers, so a 13 by 15 grid gives 45. Two results are equal only if
    // the limits agree at every length.
    for (int length = 1; length <= std::max(grid.Width(), grid.Height()); ++length) {
        int run = 0, minimum = 0, maximum = 0;
        grid.UnchLimits(length, &run, &minimum, &maximum);
        limits.insert(limits.end(), {run, minimum, maximum});
    }
    return limits;
}

// A light as its first cell, direction and length.
using Shape = std::tuple<int, int, bool, int>;

// Gives the lights as they stand, or as they would lie after a half turn. The turn swaps a light's
// ends, so its last cell becomes the start: in a 15 by 15 grid, an across light on row 0, columns
// 2 to 6, becomes one on row 14 starting at column 14 - 6 = 8, still five long.
std::set<Shape> Shapes(Grid& grid, bool rotated) {
    std::set<Shape> shapes;
    for (Light* light : grid.Lights()) {
        const Cell* first = light->Cells().front();
        const Cell* last = light->Cells().back();
        const Cell* start = rotated ? last : first;
        const int x = rotated ? grid.Width() - 1 - start->Column() : start->Column();
        const int y = rotated ? grid.Height() - 1 - start->Row() : start->Row();
        shapes.insert({x, y, light->IsAcross(), light->CellCount()});
    }
    return shapes;
}

// The cells no light covers: the blocks.
std::vector<std::vector<bool>> Blocks(Grid& grid) {
    // Every cell starts as a block and is cleared when a light covers it.
    std::vector<std::vector<bool>> blocks(grid.Height(), std::vector<bool>(grid.Width(), true));
    for (Light* light : grid.Lights())
        for (const Cell* cell : light->Cells()) blocks[cell->Row()][cell->Column()] = false;
    return blocks;
}

// Every light reaches every other through the lights that cross it.
bool LightsAreConnected(Grid& grid) {
    const std::vector<Light*> lights = grid.Lights();
    // A grid without lights counts as unconnected, and returning here keeps lights[0] valid below.
    if (lights.empty()) return false;
    std::set<const Cell*> reached(lights[0]->Cells().begin(), lights[0]->Cells().end());
    std::set<Light*> joined = {lights[0]};
    // Grows a group from the first light by sweeping over the rest. A light passed over early in a
    // sweep may touch a cell reached later, so sweeps repeat until one adds nothing.
    for (bool grew = true; grew;) {
        grew = false;
        for (Light* light : lights) {
            if (joined.count(light)) continue;
            const std::vector<Cell*>& cells = light->Cells();
            if (std::none_of(cells.begin(), cells.end(), [&](const Cell* c) { return reached.count(c) > 0; })) continue;
            joined.insert(light);
            reached.insert(cells.begin(), cells.end());
            grew = true;
        }
    }
    return joined.size() == lights.size();
}

// The longest run of blocks along any row or column.
int LongestBlockRun(const std::vector<std::vector<bool>>& blocks) {
    const std::size_t height = blocks.size();
    // With no rows there is no blocks[0] to measure.
    const std::size_t width = height == 0 ? 0 : blocks[0].size();
    int longest = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool rows = pass == 0;
        for (std::size_t line = 0; line < (rows ? height : width); ++line) {
            // Starts afresh on each line, so blocks ending one row do not join those opening the
            // next.
            int run = 0;
            for (std::size_t along = 0; along < (rows ? width : height); ++along) {
                // A covered cell resets the run: block, block, light, block counts 1, 2, 0, 1, and
                // the longest is 2.
                run = (rows ? blocks[line][along] : blocks[along][line]) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
    }
    return longest;
}

TEST(StockTemplateTest, EveryPuzzleTypesTemplateShips) {
    for (const NewCrosswordContext& type : BuiltInTypes()) {
        const std::string path = type.TemplatePath(NewCrosswordContext::TemplateKind);
        EXPECT_TRUE(std::filesystem::exists(path)) << path;
    }
    // The other tests loop over this list and would pass without checking anything if it were
    // empty.
    EXPECT_GE(ShippedTemplates().size(), 13u);
}

TEST(StockTemplateTest, TemplatesOpenCleanlyMatchTheirTitlesAndAreSymmetric) {
    const std::regex size(R"((\d+)x(\d+))");
    // The word boundary makes the match go on to "answers" where "answer" alone would stop before
    // the s.
    const std::regex count(R"((\d+) (answer|answers|Answers|words)\b)");
    // Captures a comma-separated list standing between two dashes, such as "10,9,9" in " - 10,9,9
    // - ".
    const std::regex longEntries(R"( - ((\d+,)*\d+) - )");
    for (const Template& t : ShippedTemplates()) {
        SCOPED_TRACE(t.path);
        Grid grid;
        ASSERT_EQ(OpenTemplate(grid, t.path), 0);
        EXPECT_FALSE(grid.Description().value_or("").empty());
        EXPECT_EQ(grid.SettingValue(GridSetting::CheckingType), t.type.CheckingType);
        std::smatch match;
        // The size is required in every title, while the answer count and long entries are checked
        // only where the title gives them.
        ASSERT_TRUE(std::regex_search(t.title, match, size));
        EXPECT_EQ(grid.Width(), std::stoi(match[1]));
        EXPECT_EQ(grid.Height(), std::stoi(match[2]));
        if (std::regex_search(t.title, match, count)) {
            EXPECT_EQ(grid.Lights().size(), std::stoul(match[1]));
        }
        if (std::regex_search(t.title, match, longEntries)) {
            // A multiset, because a title may name one length more than once and each mention
            // needs its own across light.
            std::multiset<int> across;
            for (Light* light : grid.Lights())
                if (light->IsAcross()) across.insert(light->CellCount());
            const std::string lengths = match[1];
            for (std::size_t at = 0; at < lengths.size();) {
                // After the last number find returns npos, which is cut to the string's end. For
                // "10,9" the commas fall at 2 and 4, so the numbers read are 10 and 9, and the
                // loop ends with at = 5.
                const std::size_t comma = std::min(lengths.find(',', at), lengths.size());
                const int wanted = std::stoi(lengths.substr(at, comma - at));
                EXPECT_TRUE(across.count(wanted) > 0) << "no across entry of " << wanted;
                // Erasing through the iterator removes a single entry; erasing by value would drop
                // every light of that length.
                if (across.count(wanted)) across.erase(across.find(wanted));
                at = comma + 1;
            }
        }
        // A symmetric grid yields the same set of lights before and after the turn.
        EXPECT_EQ(Shapes(grid, false), Shapes(grid, true)) << "not symmetric under a half turn";
    }
}

// A new crossword keeps the template's own unch model, so that model must be its type's, and Grid
// Statistics must list no light as consecutively, over- or under-unched under it.
TEST(StockTemplateTest, TemplatesKeepTheirTypesUnchModelAsGridStatisticsCountsIt) {
    for (const Template& t : ShippedTemplates()) {
        SCOPED_TRACE(t.path);
        // One copy keeps the template's own model while the other is given the type's, so that
        // their resulting limits can be compared.
        Grid own, typed;
        ASSERT_EQ(OpenTemplate(own, t.path), 0);
        ASSERT_EQ(OpenTemplate(typed, t.path), 0);
        ApplyUnchModel(typed, t.type.UnchModel);
        EXPECT_EQ(UnchLimitsOf(own), UnchLimitsOf(typed)) << "the template's model is not " << t.type.UnchModel;
        std::string consecutive, over, under;
        for (Light* light : typed.Lights()) {
            bool runTooLong = false;
            // Starts at 1, which is neither of the two states reported below.
            int state = 1, unches = 0, length = 0;
            light->UnchStatus(&runTooLong, &state, &unches, &length);
            const std::string label = light->Label(false) + " ";
            // Labels are gathered rather than checked one by one, so a failure names all the
            // lights concerned at once.
            if (runTooLong) consecutive += label;
            if (state == kOverunched) over += label;
            if (state == kUnderunched) under += label;
        }
        EXPECT_EQ(consecutive, "") << "consecutive unches";
        EXPECT_EQ(over, "") << "overunched lights";
        EXPECT_EQ(under, "") << "underunched lights";
    }
}

TEST(StockTemplateTest, TemplatesAreConnectedWithShortLightsAndBlockRunsAsInPublishedGrids) {
    for (const Template& t : ShippedTemplates()) {
        SCOPED_TRACE(t.path);
        Grid grid;
        ASSERT_EQ(OpenTemplate(grid, t.path), 0);
        EXPECT_TRUE(LightsAreConnected(grid));
        // Barred grids are still checked for connection above, but skip the limits on light length
        // and blocks.
        if (t.type.PuzzleClass == kBarredClass) continue;
        for (Light* light : grid.Lights()) EXPECT_GE(light->CellCount(), kShortestBlockedLight) << light->Label(false);
        EXPECT_LE(LongestBlockRun(Blocks(grid)), kLongestBlockRun);
    }
}

TEST(StockTemplateTest, SmallTemplatesFillFromTheirTypesShippedDictionaries) {
    for (const Template& t : ShippedTemplates()) {
        Grid grid;
        ASSERT_EQ(OpenTemplate(grid, t.path), 0);
        // Only the width decides: a grid 13 wide is filled, one 15 wide is skipped.
        if (grid.Width() > 13) continue;
        SCOPED_TRACE(t.path);
        grid.SetDictionary(Dictionaries(t.type), false);
        EXPECT_EQ(FillAndCheck(grid), std::vector<std::string>{});
        // Released on every pass, so loaded dictionaries do not carry over from one template to
        // the next.
        KZDictionaryList::ReleaseAll();
    }
}

// The wizard starts a new setter on the first puzzle type's grid with a random first word; seeds on
// which an earlier grid kept the filler searching for minutes, from the old or the new word list.
TEST(StockTemplateTest, TheWizardsDefaultGridFillsFromRandomFirstWords) {
    for (int seed : {2, 4, 25}) {
        SCOPED_TRACE(seed);
        // Each seed gets a newly opened grid, so no fill starts from what an earlier seed left.
        Grid grid;
        const NewCrosswordContext first = puzzletypes::BuiltInContext(0);
        ASSERT_EQ(OpenTemplate(grid, first.TemplatePath(NewCrosswordContext::TemplateKind)), 0);
        grid.SetDictionary(Dictionaries(first), false);
        EXPECT_EQ(FillAndCheck(grid, seed), std::vector<std::string>{});
        KZDictionaryList::ReleaseAll();
    }
}

TEST(StockTemplateTest, CommittingAFillOfTheDefinitionTemplateCluesEveryLight) {
    Grid grid;
    const NewCrosswordContext definition = puzzletypes::BuiltInContext(kDefinitionType);
    ASSERT_EQ(OpenTemplate(grid, definition.TemplatePath(NewCrosswordContext::TemplateKind)), 0);
    grid.SetDictionary(Dictionaries(definition), false);
    // The commits below use fill 0, so the test stops here unless a fill was found and passed its
    // check.
    ASSERT_EQ(FillAndCheck(grid), std::vector<std::string>{});
    for (Light* light : grid.Lights()) {
        KZDatabaseList databases;
        light->CommitFill(0, RenewNothing, databases);
        // A missing clue and an empty one both fail.
        EXPECT_FALSE(light->Clue().value_or("").empty()) << light->Label(false);
    }
    KZDictionaryList::ReleaseAll();
}

}  // namespace
