#include "ShippedTesting.h"

#include "dictionary/KZDictionaryList.h"
#include "persist/Persist.h"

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

// The unch model each template folder's grids keep; the definition type's grids keep none.
struct TemplateType {
    const char* folder;
    const char* unchModel;
    int checkingType;
    bool blocked;
};

const TemplateType kTypes[] = {
    {"Stock Grids", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", 1, true},
    {"Stock Blocked Grids", "1 0 0 1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7", 1, true},
    {"Stock Barred Grids", "1 0 0 0 0 0 0 1 1 1 1 1 2 1 2 2 3 2 3 3 4 3 4 3 4 4 5 4 5 4 5", 0, false},
    {"Stock Definition Type Grids", "", 1, true},
};

// Published grids keep the shortest light at three letters and no more blocks in a line.
constexpr int kShortestBlockedLight = 3;
constexpr int kLongestBlockRun = 3;

// The templates each puzzle type names must be among them.
const char* const kNamedTemplates[] = {
    "Stock Grids/15x15 - 15,15,15 - A.lvt",
    "Stock Blocked Grids/15x15 34 answers.lvt",
    "Stock Barred Grids/36 answer 12x12 A.lvt",
    "Stock Definition Type Grids/13x13 24 Answers.lvt",
};

struct Template {
    const TemplateType* type;
    std::string path;
    std::string title;
};

std::vector<Template> ShippedTemplates() {
    std::vector<Template> templates;
    for (const TemplateType& type : kTypes)
        for (const auto& entry : std::filesystem::directory_iterator(ShippedPath(type.folder)))
            if (entry.path().extension() == ".lvt")
                templates.push_back({&type, entry.path().string(), entry.path().stem().string()});
    return templates;
}

void ApplyUnchModel(Grid& grid, const std::string& text) {
    const IntPairList model = ParseIntPairList(text);
    std::vector<int> minima, maxima;
    for (const auto& [minimum, maximum] : model.pairs) {
        minima.push_back(minimum);
        maxima.push_back(maximum);
    }
    grid.SetUnchModel(static_cast<int>(minima.size()), model.first, minima.data(), maxima.data());
}

// A light as its first cell, direction and length.
using Shape = std::tuple<int, int, bool, int>;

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
    std::vector<std::vector<bool>> blocks(grid.Height(), std::vector<bool>(grid.Width(), true));
    for (Light* light : grid.Lights())
        for (const Cell* cell : light->Cells()) blocks[cell->Row()][cell->Column()] = false;
    return blocks;
}

// Every light reaches every other through the lights that cross it.
bool LightsAreConnected(Grid& grid) {
    const std::vector<Light*> lights = grid.Lights();
    if (lights.empty()) return false;
    std::set<const Cell*> reached(lights[0]->Cells().begin(), lights[0]->Cells().end());
    std::set<Light*> joined = {lights[0]};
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
    const std::size_t width = height == 0 ? 0 : blocks[0].size();
    int longest = 0;
    for (int pass = 0; pass < 2; ++pass) {
        const bool rows = pass == 0;
        for (std::size_t line = 0; line < (rows ? height : width); ++line) {
            int run = 0;
            for (std::size_t along = 0; along < (rows ? width : height); ++along) {
                run = (rows ? blocks[line][along] : blocks[along][line]) ? run + 1 : 0;
                longest = std::max(longest, run);
            }
        }
    }
    return longest;
}

TEST(StockTemplateTest, EveryPuzzleTypesTemplateShips) {
    for (const char* name : kNamedTemplates) EXPECT_TRUE(std::filesystem::exists(ShippedPath(name))) << name;
    EXPECT_GE(ShippedTemplates().size(), 13u);
}

TEST(StockTemplateTest, TemplatesOpenCleanlyMatchTheirTitlesAreSymmetricAndKeepTheirUnchModel) {
    const std::regex size(R"((\d+)x(\d+))");
    const std::regex count(R"((\d+) (answer|answers|Answers|words)\b)");
    const std::regex longEntries(R"( - ((\d+,)*\d+) - )");
    for (const Template& t : ShippedTemplates()) {
        SCOPED_TRACE(t.path);
        Grid grid;
        ASSERT_EQ(OpenTemplate(grid, t.path), 0);
        EXPECT_FALSE(grid.Description().value_or("").empty());
        EXPECT_EQ(grid.SettingValue(GridSetting::CheckingType), t.type->checkingType);
        std::smatch match;
        ASSERT_TRUE(std::regex_search(t.title, match, size));
        EXPECT_EQ(grid.Width(), std::stoi(match[1]));
        EXPECT_EQ(grid.Height(), std::stoi(match[2]));
        if (std::regex_search(t.title, match, count)) {
            EXPECT_EQ(grid.Lights().size(), std::stoul(match[1]));
        }
        if (std::regex_search(t.title, match, longEntries)) {
            std::multiset<int> across;
            for (Light* light : grid.Lights())
                if (light->IsAcross()) across.insert(light->CellCount());
            const std::string lengths = match[1];
            for (std::size_t at = 0; at < lengths.size();) {
                const std::size_t comma = std::min(lengths.find(',', at), lengths.size());
                const int wanted = std::stoi(lengths.substr(at, comma - at));
                EXPECT_TRUE(across.count(wanted) > 0) << "no across entry of " << wanted;
                if (across.count(wanted)) across.erase(across.find(wanted));
                at = comma + 1;
            }
        }
        EXPECT_EQ(Shapes(grid, false), Shapes(grid, true)) << "not symmetric under a half turn";
        if (std::string(t.type->unchModel).empty()) continue;
        ApplyUnchModel(grid, t.type->unchModel);
        for (Light* light : grid.Lights()) {
            bool runTooLong = false;
            int state = 0, unches = 0, length = 0;
            light->UnchStatus(&runTooLong, &state, &unches, &length);
            EXPECT_TRUE(!runTooLong && state == 1) << light->Label(false) << ": " << unches << " unches in " << length;
        }
    }
}

TEST(StockTemplateTest, TemplatesAreConnectedWithShortLightsAndBlockRunsAsInPublishedGrids) {
    for (const Template& t : ShippedTemplates()) {
        SCOPED_TRACE(t.path);
        Grid grid;
        ASSERT_EQ(OpenTemplate(grid, t.path), 0);
        EXPECT_TRUE(LightsAreConnected(grid));
        if (!t.type->blocked) continue;
        for (Light* light : grid.Lights()) EXPECT_GE(light->CellCount(), kShortestBlockedLight) << light->Label(false);
        EXPECT_LE(LongestBlockRun(Blocks(grid)), kLongestBlockRun);
    }
}

TEST(StockTemplateTest, SmallTemplatesFillFromTheirTypesShippedDictionaries) {
    for (const Template& t : ShippedTemplates()) {
        Grid grid;
        ASSERT_EQ(OpenTemplate(grid, t.path), 0);
        if (grid.Width() > 13) continue;
        SCOPED_TRACE(t.path);
        grid.SetDictionary(TypeDictionaries(t.type->folder), false);
        EXPECT_EQ(FillAndCheck(grid), std::vector<std::string>{});
        KZDictionaryList::ReleaseAll();
    }
}

// The wizard starts a new setter on the first puzzle type's grid with a random first word; seeds on
// which an earlier grid kept the filler searching for minutes, from the old or the new word list.
TEST(StockTemplateTest, TheWizardsDefaultGridFillsFromRandomFirstWords) {
    for (int seed : {2, 4, 25}) {
        SCOPED_TRACE(seed);
        Grid grid;
        ASSERT_EQ(OpenTemplate(grid, ShippedPath(kNamedTemplates[0])), 0);
        grid.SetDictionary(TypeDictionaries("Stock Grids"), false);
        EXPECT_EQ(FillAndCheck(grid, seed), std::vector<std::string>{});
        KZDictionaryList::ReleaseAll();
    }
}

TEST(StockTemplateTest, CommittingAFillOfTheDefinitionTemplateCluesEveryLight) {
    Grid grid;
    ASSERT_EQ(OpenTemplate(grid, ShippedPath(kNamedTemplates[3])), 0);
    grid.SetDictionary(TypeDictionaries("Stock Definition Type Grids"), false);
    ASSERT_EQ(FillAndCheck(grid), std::vector<std::string>{});
    for (Light* light : grid.Lights()) {
        KZDatabaseList databases;
        light->CommitFill(0, RenewNothing, databases);
        EXPECT_FALSE(light->Clue().value_or("").empty()) << light->Label(false);
    }
    KZDictionaryList::ReleaseAll();
}

}  // namespace
