/*
 * Checks the state a Grid keeps around its cells: settings, macros, patterns, dictionary texts,
 * the unch model, and the registered view and exporter. The tests call the grid directly and read
 * the values back, often across a Clear, which empties some of this state and leaves the rest.
 * Where notices matter, a RecordingView is attached after the lights are made, so that its lists
 * hold only what the tested call sends. The quarantine days are static, so a Clear on one grid
 * changes them for the whole process.
 */
#include <gtest/gtest.h>

#include "GridTestSupport.h"
#include "dictionary/KillList.h"
#include "document/Grid.h"

namespace {
using testing_support::FullGrid;
using testing_support::RecordingView;

// An empty grid already counts one fill, number 0, and has its seven built-in macros at fixed
// places, "_puzzle" first and "Explanation Schema" last. No setting starts with an override.
TEST(GridLifecycle, NewGridIsEmpty) {
    Grid grid;
    EXPECT_EQ(grid.Width(), 0);
    EXPECT_EQ(grid.Height(), 0);
    EXPECT_TRUE(grid.HasNoLights());
    EXPECT_EQ(grid.CurrentFill(), 0);
    EXPECT_EQ(grid.FillCount(), 1);
    EXPECT_EQ(grid.UnchMaximumRun(), 99);
    EXPECT_FALSE(grid.FilePath());
    for (int i = 0; i < GridSettingCount; ++i)
        EXPECT_FALSE(grid.Setting(static_cast<GridSetting>(i)).IsOverridden()) << "setting " << i;
    ASSERT_EQ(grid.Macros().size(), 7u);
    EXPECT_EQ(grid.Macros()[0].name, "_puzzle");
    EXPECT_EQ(grid.Macros()[6].name, "Explanation Schema");
}

// The limit is exclusive: BellMode with 0 and 3 takes 0, 1 or 2. SettingBounds gives the limit
// twice, as its result and through the pointer.
TEST(GridLifecycle, SettingsHaveTheirRanges) {
    const struct {
        GridSetting setting;
        int minimum, limit;
    } cases[] = {
        {GridSetting::NormalCommonality, -40, 41}, {GridSetting::BellMode, 0, 3},
        {GridSetting::MaximumSolutions, 1, 11},    {GridSetting::SymmetryType, 0, 10},
        {GridSetting::EnumerationStyle, 0, 9},     {GridSetting::AnswerStyle, 0, 5},
    };
    Grid grid;
    for (const auto& c : cases) {
        int minimum = 0;
        int limit = 0;
        EXPECT_EQ(grid.SettingBounds(static_cast<int>(c.setting), &minimum, &limit), c.limit);
        EXPECT_EQ(minimum, c.minimum);
        EXPECT_EQ(limit, c.limit);
    }
}

// SymmetryType has the limit 10, so a default of 12 is held at 9. Committing moves the override,
// 3, into the default and leaves the setting without an override.
TEST(GridLifecycle, SettingDefaultsAreClampedAndCommitted) {
    Grid grid;
    const int symmetry = static_cast<int>(GridSetting::SymmetryType);
    grid.SetSettingDefault(symmetry, 12);
    EXPECT_EQ(grid.SettingValue(GridSetting::SymmetryType), 9);
    grid.Setting(GridSetting::SymmetryType).SetOverride(3);
    grid.CommitSetting(symmetry);
    EXPECT_FALSE(grid.Setting(GridSetting::SymmetryType).IsOverridden());
    EXPECT_EQ(grid.Setting(GridSetting::SymmetryType).GetDefault(), 3);
}

// The filling commit turns the BellMode override into its default, but skips StartManual and also
// BlockHole, whose overrides stay in force.
TEST(GridLifecycle, CommitFillingSettingsLeavesStartManualOverridden) {
    Grid grid;
    grid.Setting(GridSetting::StartManual).SetOverride(1);
    grid.Setting(GridSetting::BellMode).SetOverride(2);
    grid.Setting(GridSetting::BlockHole).SetOverride(1);
    grid.CommitFillingSettings();
    EXPECT_TRUE(grid.Setting(GridSetting::StartManual).IsOverridden());
    EXPECT_FALSE(grid.Setting(GridSetting::BellMode).IsOverridden());
    EXPECT_EQ(grid.Setting(GridSetting::BellMode).GetDefault(), 2);
    EXPECT_TRUE(grid.Setting(GridSetting::BlockHole).IsOverridden());
}

// Clear drops the two added macros, so nine become seven, and empties the values of the built-in
// ones without removing them. The modified flag and the file path stay as they were. The kill list
// belongs to the caller, yet Clear empties it as well.
TEST(GridLifecycle, ClearLeavesBuiltInMacrosUndoStateAndPath) {
    Grid grid;
    FullGrid(grid, 5, 5, true);
    grid.AddMacro("Title");
    grid.AddMacro("Author");
    grid.SetMacro("Clue Schema", "{clue}");
    grid.SetMacro("Title", "Puzzle");
    grid.SetFilePath(std::string("/tmp/x.lvm"), false);
    grid.SetModified(true);
    grid.SetDescription(std::string("desc"));
    grid.Setting(GridSetting::NumbersOff).SetOverride(2);
    KillListWindows killList;
    killList.Add("WORD");
    grid.SetKillList(&killList);
    // Entry i holds the limits for length i + 1, so length 3 has a minimum of 1 and a maximum of
    // 2. After Clear no lengths are left and the longest run is 99 again, as in a new grid.
    const int minima[3] = {0, 1, 1};
    const int maxima[3] = {1, 1, 2};
    grid.SetUnchModel(3, 2, minima, maxima);

    grid.Clear();

    ASSERT_EQ(grid.Macros().size(), 7u);
    for (const Grid::Macro& macro : grid.Macros()) EXPECT_EQ(macro.value, "") << macro.name;
    EXPECT_TRUE(grid.IsModified());
    EXPECT_EQ(grid.FilePath(), std::string("/tmp/x.lvm"));
    EXPECT_TRUE(grid.HasNoLights());
    EXPECT_FALSE(grid.Description());
    EXPECT_FALSE(grid.Setting(GridSetting::NumbersOff).IsOverridden());
    EXPECT_EQ(killList.Count(), 0);
    EXPECT_EQ(grid.UnchMaximumRun(), 99);
    EXPECT_EQ(grid.UnchLengths(), 0);
}

TEST(GridLifecycle, DestroyingEveryLightTellsTheViewInListOrder) {
    Grid grid;
    FullGrid(grid, 3, 3, false);
    // A copy of the list, taken before the lights are destroyed. Afterwards its pointers serve
    // only to compare addresses and must not be followed.
    const std::vector<Light*> lights = grid.Lights();
    RecordingView view(&grid);
    // A null light means all of them.
    grid.DestroyLight(nullptr);
    EXPECT_EQ(view.removed, lights);
    EXPECT_TRUE(grid.HasNoLights());
}

TEST(GridLifecycle, NoNoticesWhileTheViewIsInactive) {
    Grid grid;
    FullGrid(grid, 3, 3, false);
    RecordingView view(&grid);
    // The view's constructor made it active, so it has to be switched off here; after that neither
    // the removals nor the Refresh reach it.
    grid.SetViewActive(false);
    grid.DestroyLight(nullptr);
    grid.Refresh();
    EXPECT_TRUE(view.removed.empty());
    EXPECT_TRUE(view.events.empty());
}

TEST(GridLifecycle, AViewLeavingClearsTheGridsPointer) {
    Grid grid;
    {
        // The inner block ends the view's life before the grid's. Both the pointer and the active
        // flag must be reset then, or the lights made below would be reported to a destroyed
        // object.
        RecordingView view(&grid);
        EXPECT_EQ(grid.View(), &view);
    }
    EXPECT_EQ(grid.View(), nullptr);
    EXPECT_FALSE(grid.ViewActive());
    FullGrid(grid, 3, 3, false);  // no notice reaches a destroyed view
}

TEST(GridLifecycle, OutputForwardsToTheRegisteredExporter) {
    // The inherited constructor takes the grid and registers the exporter with it; the end of the
    // block removes it again. Output answers true only for format 6, so the test sees that the
    // request arrives and that the exporter's own answer comes back.
    struct Exporter : GridOutput {
        using GridOutput::GridOutput;
        bool Output(const GridOutputRequest& request) override {
            seen = request.outputPath;
            return request.format == 6;
        }
        std::string seen;
    };
    Grid grid;
    GridOutputRequest request;
    request.outputPath = "out.ipuz";
    request.format = 6;
    EXPECT_FALSE(grid.Output(request));  // nothing registered: a failure, never a crash
    {
        Exporter exporter(&grid);
        EXPECT_TRUE(grid.Output(request));
        EXPECT_EQ(exporter.seen, "out.ipuz");
    }
    EXPECT_EQ(grid.RegisteredOutput(), nullptr);
}

// With true an empty pattern is stored as none, while with false it stays an empty text, different
// from nullopt.
TEST(GridLifecycle, PatternsKeepTheDifferenceBetweenEmptyAndNone) {
    Grid grid;
    grid.SetPattern(std::string(""), true);
    EXPECT_FALSE(grid.Pattern(true));
    grid.SetPattern(std::string(""), false);
    EXPECT_EQ(grid.Pattern(false), std::string(""));
    grid.SetPattern(std::nullopt, false);
    EXPECT_FALSE(grid.Pattern(false));
}

// DictionarySpec(false) is the down lights' list. It falls back to the across list, while
// DownDictionaryText stays unset to show that the value is borrowed. A dictionary of their own
// changes the down lights alone.
TEST(GridLifecycle, DownLightsUseTheAcrossDictionariesUntilGivenTheirOwn) {
    Grid grid;
    grid.SetDictionary(std::string("a.kzd;b.kzd"), false);
    EXPECT_EQ(grid.DictionarySpec(false), std::string("a.kzd;b.kzd"));
    EXPECT_FALSE(grid.DownDictionaryText());
    grid.SetDownDictionary(std::string("c.kzd"), false);
    EXPECT_EQ(grid.DictionarySpec(false), std::string("c.kzd"));
    EXPECT_EQ(grid.DictionarySpec(true), std::string("a.kzd;b.kzd"));
    grid.Clear();
    EXPECT_FALSE(grid.DictionarySpec(true));
}

// A minimum of 0 and a maximum equal to the length are the defaults, so fifteen such entries store
// no length at all, and length 7 still answers 0 to 7. Once length 5 has its own limits, the
// default entries after it are dropped and the model holds five lengths.
TEST(GridLifecycle, UnchModelDropsDefaultEntriesAndBoundsTheRest) {
    Grid grid;
    int minima[15] = {};
    int maxima[15];
    for (int i = 0; i < 15; ++i) maxima[i] = i + 1;
    grid.SetUnchModel(15, 2, minima, maxima);
    int run = 0, minimum = 0, maximum = 0;
    grid.UnchLimits(7, &run, &minimum, &maximum);
    EXPECT_EQ(grid.UnchLengths(), 0);
    EXPECT_EQ(run, 2);
    EXPECT_EQ(minimum, 0);
    EXPECT_EQ(maximum, 7);

    minima[4] = 3;
    maxima[4] = 9;  // above the length: held at 5
    grid.SetUnchModel(15, 3, minima, maxima);
    EXPECT_EQ(grid.UnchLengths(), 5);
    grid.UnchLimits(5, &run, &minimum, &maximum);
    EXPECT_EQ(minimum, 3);
    EXPECT_EQ(maximum, 5);
}

TEST(GridLifecycle, UnchModelEntriesAreNormalisedPerLength) {
    struct Case {
        int length;
        int minimum;
        int maximum;
        int storedMinimum;
        int storedMaximum;
    };
    const Case cases[] = {
        {3, -1, 2, 0, 2},  // a negative minimum is none
        {5, 3, 9, 3, 5},   // the maximum is held at the length
        {5, 4, 2, 4, 4},   // a maximum below the minimum rises to it
        {5, 7, 9, 5, 5},   // both are held at the length
    };
    for (const Case& c : cases) {
        // A new grid for each case keeps limits from the one before out of the count. Only the
        // tested length differs from the defaults, so UnchLengths must equal it: for length 3 the
        // maximum of 2 is reason enough to keep the entry.
        Grid grid;
        int minima[15] = {};
        int maxima[15];
        for (int i = 0; i < 15; ++i) maxima[i] = i + 1;
        minima[c.length - 1] = c.minimum;
        maxima[c.length - 1] = c.maximum;
        grid.SetUnchModel(15, 2, minima, maxima);
        EXPECT_EQ(grid.UnchLengths(), c.length);
        int run = 0, minimum = 0, maximum = 0;
        grid.UnchLimits(c.length, &run, &minimum, &maximum);
        EXPECT_EQ(minimum, c.storedMinimum) << c.length << ' ' << c.minimum << ' ' << c.maximum;
        EXPECT_EQ(maximum, c.storedMaximum) << c.length << ' ' << c.minimum << ' ' << c.maximum;
    }
}

// Only the first value is set by hand, but Clear returns both to kNotSet, even on a grid that has
// no cells.
TEST(GridLifecycle, QuarantineDaysAreProcessWideAndResetByClear) {
    KZDictionaryList::QuarantineDays.first = 30;
    Grid grid;
    grid.Clear();
    EXPECT_EQ(KZDictionaryList::QuarantineDays.first, KZDictionaryList::kNotSet);
    EXPECT_EQ(KZDictionaryList::QuarantineDays.second, KZDictionaryList::kNotSet);
}

// ICE CREAM SODA counts 3 + 5 + 4 = 12 letters. Styles 0 and 1 list the words, 2 and 3 give the
// total with the word count as a figure or in words, and 4 the total alone; a hyphen is kept, as
// in 3-5.
TEST(GridLifecycle, FormatEnumerationByStyle) {
    const struct {
        int style;
        const char* answer;
        const char* text;
    } cases[] = {
        {0, "ICE CREAM SODA", "3,5,4"},
        {1, "ICE CREAM SODA", "3,5,4"},
        {2, "ICE CREAM SODA", "12, 3 words"},
        {3, "ICE CREAM SODA", "12, three words"},
        {4, "ICE CREAM SODA", "12"},
        {8, "ICE CREAM SODA", ""},
        {0, "ICE-CREAM", "3-5"},
        {0, "", ""},
        {5, "", "12"},
    };
    Grid grid;
    for (const auto& c : cases) {
        grid.Setting(GridSetting::EnumerationStyle).SetOverride(c.style);
        // An empty text in the table stands for no answer. Style 5 then shows the 12 passed as the
        // last argument, whereas style 0 shows nothing.
        const MaybeText answer = *c.answer ? MaybeText(c.answer) : MaybeText();
        EXPECT_EQ(grid.FormatEnumeration(answer, nullptr, 12), c.text) << "style " << c.style << " " << c.answer;
    }
}

}  // namespace
