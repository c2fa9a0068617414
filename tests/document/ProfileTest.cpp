/*
 * Checks how settings travel between the settings store, document lines and the objects that use
 * them. Constructing a GridViewProfileWindows loads defaults into the grid, appearance and word
 * search it is given, with stored values and system answers taking part, so both must be in place
 * beforehand. Document lines then set overrides on top of those defaults. The save methods write
 * values to the store and, for many settings, turn the override into the new default, while
 * WriteProfile puts settings out as document lines.
 */
#include <gtest/gtest.h>

#include <sstream>

#include "NativeTesting.h"
#include "dictionary/PatternVariables.h"
#include "document/Grid.h"
#include "document/GridViewProfileWindows.h"
#include "document/HeadlessGridView.h"
#include "wordsearch/QELViewProfileWindows.h"

using namespace testing_support;

namespace {

int StoredDword(const std::string& name) {
    // A read that finds nothing leaves the variable alone, so this value coming back means the
    // name was not stored.
    int value = -12345;
    Persist(Persist::kRead).ReadDword(name, value);
    return value;
}

std::string StoredString(const std::string& name) {
    // The marker lets a test tell a name that was not stored from one stored with an empty text.
    std::string value = "<missing>";
    Persist(Persist::kRead).ReadString(name, value);
    return value;
}

// Each test builds its own profile over these members, which outlive it because the profile is a
// local of the test body.
class Profile : public DocumentFixture {
protected:
    GridViewAppearance appearance;
    QELViewProfileWindows wordSearch{SettingsRootKey};
    Grid grid;
};

TEST_F(Profile, BuiltInDefaultsOnAMetricLocaleWithoutPrinter) {
    GridViewProfileWindows profile(&grid, &appearance, &wordSearch);
    EXPECT_EQ(appearance.Dimension(LayoutUnitType).Get(), 4);
    EXPECT_EQ(appearance.Dimension(UnitType).Get(), 3);
    // At the 14400 units per millimetre seen in the printer test below, this is 215.9 mm by 279.4
    // mm, or 8.5 by 11 inches, even though the units are metric.
    EXPECT_EQ(appearance.Dimension(PaperWidth).Get(), 3108960);
    EXPECT_EQ(appearance.Dimension(PaperHeight).Get(), 4023360);
    EXPECT_EQ(appearance.Dimension(PaperSize).Get(), 1);
    EXPECT_EQ(appearance.Dimension(TextOffsetX).Get(), -1000000000);
    EXPECT_EQ(appearance.Dimension(CellWidth).Get(), 500);
    EXPECT_EQ(FormatFontRecord(appearance.numberFont.Get()), "0,0,0,-165,0,0,0,400,0,0,0,0,3,2,1,34,Arial");
    EXPECT_EQ(appearance.viewColours[6].Get(), ui::Rgb(128, 128, 128));
    EXPECT_EQ(grid.SettingValue(GridSetting::MaximumSolutions), 10);
    EXPECT_EQ(grid.SettingValue(GridSetting::AnswerStyle), 2);
}

TEST_F(Profile, UsUnitsAndThePrintersPaper) {
    // The answers must be installed before the profile is constructed, because that is when the
    // defaults are worked out. Paper sizes arrive in tenths of a millimetre and become 1440 units
    // each: 2100 gives 3024000. Orientation 2 does not swap width and height.
    platform::SetSystemQueries({[] {
                                    return std::optional<platform::PrinterPaper>({0xf, 9, 2, 2100, 2970});
                                },
                                [] { return true; }, nullptr, nullptr});
    GridViewProfileWindows profile(&grid, &appearance, &wordSearch);
    EXPECT_EQ(appearance.Dimension(LayoutUnitType).Get(), 2);
    EXPECT_EQ(appearance.Dimension(UnitType).Get(), 0);
    EXPECT_EQ(appearance.Dimension(PaperSize).Get(), 9);
    EXPECT_EQ(appearance.Dimension(PaperOrientation).Get(), 2);
    EXPECT_EQ(appearance.Dimension(PaperWidth).Get(), 3024000);   // 210 mm
    EXPECT_EQ(appearance.Dimension(PaperHeight).Get(), 4276800);  // 297 mm
    // Takes this test's answers out again, so they do not stay installed after it ends.
    platform::SetSystemQueries({});
}

TEST_F(Profile, StoredValuesReplaceDefaultsAndAreClamped) {
    {
        // The inner block ends this writing key before the profile reads the store. Three numbers
        // are out of range on purpose: a zoom of 500 comes back as 250, a cell width of 5 as 20
        // and a maximum of 0 solutions as 1. The symmetry type 4 is in range and is kept.
        Persist key(Persist::kWrite);
        key.WriteDword("AppearanceZoomFactor", 500);
        key.WriteDword("AppearanceCellWidth", 5);
        key.WriteDword("ModelMaximumSolutions", 0);
        key.WriteDword("ModelSymmetryType", 4);
        key.WriteColour("AppearanceForegroundColor", ui::Rgb(1, 2, 3));
        key.WriteString("AppearanceClueTags", "<i>");
        key.WriteString("AppearanceAnswerTags", "");
        key.WriteString("MainPosition", "1,10,20,600,400");
    }
    GridViewProfileWindows profile(&grid, &appearance, &wordSearch);
    EXPECT_EQ(appearance.Dimension(ZoomFactor).Get(), 250);
    EXPECT_EQ(appearance.Dimension(CellWidth).Get(), 20);
    EXPECT_EQ(grid.SettingValue(GridSetting::MaximumSolutions), 1);
    EXPECT_EQ(grid.SettingValue(GridSetting::SymmetryType), 4);
    EXPECT_EQ(appearance.foreground.Get(), ui::Rgb(1, 2, 3));
    // Tag arrays count from GridTableStartTags, so a tag's identifier has to be reduced by it to
    // get the index.
    EXPECT_EQ(appearance.TagText(ClueTags - GridTableStartTags), "<i>");
    EXPECT_EQ(appearance.tagDefaults[AnswerTags - GridTableStartTags], "");
    EXPECT_EQ(appearance.mainPlacement, (WindowPlacement{1, 10, 20, 600, 400}));
    // The stored window fits on the screen, so no new position is written for the other windows.
    // The next test shows the opposite case.
    EXPECT_EQ(StoredString("QELPosition"), "<missing>");
}

TEST_F(Profile, AnOffScreenPlacementMovesToThePrimaryScreen) {
    platform::SetSystemQueries({nullptr, nullptr,
                                [] {
                                    return std::vector<platform::ScreenArea>{{0, 30, 1000, 800}};
                                },
                                nullptr});
    { Persist(Persist::kWrite).WriteString("MainPosition", "1,5000,5000,600,400"); }
    GridViewProfileWindows profile(&grid, &appearance, &wordSearch);
    // The window moves to the screen's corner at 0,30 and its height becomes 750 instead of the
    // stored 400. The two other windows are stored at x 600, where the main one ends, and their
    // width of 400 fills the rest of the 1000.
    EXPECT_EQ(appearance.mainPlacement, (WindowPlacement{1, 0, 30, 600, 750}));
    EXPECT_EQ(StoredString("QELPosition"), "0,600,0,400,750");
    EXPECT_EQ(StoredString("RunningPosition"), "0,600,0,400,750");
    platform::SetSystemQueries({});
}

TEST_F(Profile, SaveGroupsCommitOverridesAndWriteTheirValues) {
    GridViewProfileWindows profile(&grid, &appearance, &wordSearch);
    // All overrides are set before the first save, so the checks after each save can show what it
    // wrote and what it left for a later one.
    appearance.Dimension(CellWidth).SetOverride(700);
    appearance.Dimension(ZoomFactor).SetOverride(150);
    appearance.Dimension(LayoutZoomFactor).SetOverride(80);
    appearance.foreground.SetOverride(ui::Rgb(9, 8, 7));
    appearance.viewColours[0].SetOverride(ui::Rgb(1, 1, 1));
    grid.Setting(GridSetting::BlockHole).SetOverride(1);
    grid.Setting(GridSetting::CheckingType).SetOverride(1);
    grid.Setting(GridSetting::SymmetryType).SetOverride(3);
    grid.Setting(GridSetting::StartManual).SetOverride(1);
    grid.Setting(GridSetting::BellMode).SetOverride(2);

    profile.SaveGridDimensions();
    EXPECT_EQ(StoredDword("AppearanceCellWidth"), 700);
    // Saving has turned the override into the default, so the value stays in force without
    // counting as the document's own.
    EXPECT_FALSE(appearance.Dimension(CellWidth).IsOverridden());
    // The zoom belongs to the view settings, so this save must not store it, although it is
    // overridden too.
    EXPECT_EQ(StoredDword("AppearanceZoomFactor"), -12345);

    profile.SaveColoursAndFonts();
    EXPECT_EQ(StoredString("AppearanceForegroundColor"), "9,8,7");
    // The number font was not overridden: a group save also writes values still at their default.
    EXPECT_EQ(StoredString("AppearanceNumberFont"), "0,0,0,-165,0,0,0,400,0,0,0,0,3,2,1,34,Arial");
    // A grid setting, yet it is saved with the colours and fonts.
    EXPECT_EQ(StoredDword("ModelBlockHole"), 1);
    EXPECT_FALSE(grid.Setting(GridSetting::BlockHole).IsOverridden());

    profile.SaveChecking();
    EXPECT_EQ(StoredDword("ModelCheckingType"), 1);
    // The checking type is stored but stays an override, unlike the symmetry type saved by the
    // same call. StartManual behaves the same way in the filling group below.
    EXPECT_TRUE(grid.Setting(GridSetting::CheckingType).IsOverridden());
    EXPECT_EQ(StoredDword("ModelSymmetryType"), 3);
    EXPECT_FALSE(grid.Setting(GridSetting::SymmetryType).IsOverridden());

    profile.SaveFillingModel();
    EXPECT_EQ(StoredDword("ModelStartManual"), 1);
    EXPECT_TRUE(grid.Setting(GridSetting::StartManual).IsOverridden());
    EXPECT_EQ(StoredDword("ModelBellMode"), 2);
    EXPECT_EQ(StoredDword("ModelNormalCommonality"), 10);

    profile.SaveViewSettings();
    EXPECT_EQ(StoredDword("AppearanceZoomFactor"), 150);
    EXPECT_EQ(StoredString("AppearanceEditingCursorColor"), "1,1,1");
    profile.SaveLayoutSettings();
    EXPECT_EQ(StoredDword("AppearanceLayoutZoomFactor"), 80);
    // The position comes from the argument, not from the placement held in the appearance.
    profile.SaveMainPosition({0, 1, 2, 3, 4});
    EXPECT_EQ(StoredString("MainPosition"), "0,1,2,3,4");

    // A new appearance and grid hold none of the values set above, so what they show after loading
    // must come from the store.
    GridViewAppearance fresh;
    Grid other;
    GridViewProfileWindows reloaded(&other, &fresh, &wordSearch);
    EXPECT_EQ(fresh.Dimension(CellWidth).Get(), 700);
    EXPECT_EQ(other.SettingValue(GridSetting::SymmetryType), 3);
}

TEST_F(Profile, HtmlTagsAreSavedOnlyWhenTheDocumentSetsThem) {
    GridViewProfileWindows profile(&grid, &appearance, &wordSearch);
    // Without an override there is nothing to save, and the store is left untouched.
    profile.SaveHtmlTag(3);
    EXPECT_EQ(StoredString("AppearanceGridBlockDataTags"), "<missing>");
    appearance.SetTagOverride(3, std::string("<td class=b>"));
    profile.SaveHtmlTag(3);
    EXPECT_EQ(StoredString("AppearanceGridBlockDataTags"), "<td class=b>");
    // The override is gone but the text still applies, because saving made it the default.
    EXPECT_FALSE(appearance.tagOverrides[3].has_value());
    EXPECT_EQ(appearance.TagText(3), "<td class=b>");
}

TEST_F(Profile, DocumentLinesSetOverridesClampedOrAreRefused) {
    GridViewProfileWindows profile(&grid, &appearance, &wordSearch);
    // Names are matched with their case, and a line needs an equals sign. Selected and
    // HighlightColor are refused although they are well formed.
    const struct {
        const char* line;
        bool taken;
    } cases[] = {
        {"CellWidth=5", true},
        {"ZoomFactor=1000", true},
        {"BackgroundColor=1,2,3", true},
        {"TextFont=0,0,0,-1,0,0,0,700,0,0,0,0,0,0,0,0,Serif", true},
        {"ExpansionAt=[AB]", true},
        {"VariablesExclusive=0", true},
        {"IgnoreUnusedPunctuation=2", true},
        {"AnswerTags=<u>", true},
        {"Selected=1", false},
        {"HighlightColor=1,2,3", false},
        {"cellwidth=5", false},
        {"CellWidth 5", false},
        {"", false},
    };
    for (const auto& c : cases) EXPECT_EQ(profile.ReadProfileLine(c.line, ReadComplete), c.taken) << c.line;
    // A value out of range is still taken, but pulled to the nearest limit: 5 becomes 20, and the
    // zoom of 1000 becomes 250.
    EXPECT_EQ(appearance.Dimension(CellWidth).Get(), 20);
    EXPECT_EQ(appearance.Dimension(ZoomFactor).Get(), 250);
    EXPECT_EQ(appearance.background.Get(), ui::Rgb(1, 2, 3));
    EXPECT_EQ(appearance.textFont.Get().font.weight, 700);
    // The expansion and punctuation lines go to the word search object, not to the appearance.
    EXPECT_EQ(wordSearch.expansionAt, "[AB]");
    EXPECT_FALSE(PatternVariablesExclusive);
    // This flag is global and was cleared by the VariablesExclusive=0 line. Left that way, it
    // would reach later tests, such as the complete write that expects VariablesExclusive=1.
    PatternVariablesExclusive = true;
    EXPECT_TRUE(wordSearch.ignoreUnusedPunctuation);
    EXPECT_EQ(appearance.TagText(14), "<u>");
}

TEST_F(Profile, LayoutTemplateLinesSetOnlyUnsetPageSettings) {
    GridViewProfileWindows profile(&grid, &appearance, &wordSearch);
    appearance.Dimension(MarginTop).SetOverride(5);
    // In layout mode a line is reported as taken even when it has no effect, as with the cell
    // width and the unknown word.
    for (const char* line : {"MarginLeft=0", "MarginTop=0", "CellWidth=700", "Nonsense"})
        EXPECT_TRUE(profile.ReadProfileLine(line, ReadLayout)) << line;
    EXPECT_EQ(appearance.Dimension(MarginLeft).Get(), 0);
    EXPECT_TRUE(appearance.Dimension(MarginLeft).IsOverridden());
    // The margin already had an override of 5, and a template must not replace it with its 0.
    EXPECT_EQ(appearance.Dimension(MarginTop).Get(), 5);
    EXPECT_FALSE(appearance.Dimension(CellWidth).IsOverridden());
}

TEST_F(Profile, WritingLeavesPageSettingsOutOfTheBasicWrite) {
    GridViewProfileWindows profile(&grid, &appearance, &wordSearch);
    appearance.Dimension(MarginLeft).SetOverride(100);
    appearance.Dimension(CellWidth).SetOverride(600);
    // Runs the same overrides through each mode, so the results differ only by what the mode lets
    // out.
    const auto written = [&](NativeWriteMode mode) {
        std::ostringstream out;
        profile.WriteProfile(out, mode);
        return out.str();
    };
    EXPECT_EQ(written(WriteBasic), "CellWidth=600\n");
    EXPECT_EQ(written(WriteMacros), "MarginLeft=100\nCellWidth=600\n");
    // The complete write adds the word search settings, which appear even though the document did
    // not set them.
    EXPECT_EQ(written(WriteComplete),
              "MarginLeft=100\nCellWidth=600\nExpansionAt=[aeiou]\nExpansionHash=[^aeiou]\nVariablesExclusive=1\n"
              "IgnoreUnusedPunctuation=1\n");
}

TEST_F(Profile, DictionaryChoicesAreNumberedAndEnded) {
    GridViewProfileWindows profile(&grid, &appearance, &wordSearch);
    Persist(Persist::kWrite).WriteString("DictionaryList", "/old/c.kzd");
    // The empty choice in the middle is skipped without using up a number, so b.kzd becomes entry
    // 2.
    profile.SaveDictionaryList({std::string("/w/a.kzd"), std::nullopt, std::string("/w/b.kzd")});
    EXPECT_EQ(StoredString("DictionaryList1"), "/w/a.kzd");
    EXPECT_EQ(StoredString("DictionaryList2"), "/w/b.kzd");
    // One more entry is written after the last path, to end the list.
    EXPECT_EQ(StoredString("DictionaryList3"), "");
    // Loading puts the path under the unnumbered name first, then the numbered ones in order.
    EXPECT_EQ(profile.LoadDictionaryList(), (std::vector<std::string>{"/old/c.kzd", "/w/a.kzd", "/w/b.kzd"}));
}

TEST_F(Profile, ReadingADocumentDropsTheOverridesOfTheLastOne) {
    Grid document;
    // The view has to exist before the text is read, since its appearance receives the profile
    // lines. Declared after the document, it is also destroyed before it.
    HeadlessGridView view(&document);
    ASSERT_EQ(ReadText(document, "[Lorivane 60]\n[Grid 3 3]\nCellWidth=900\nClueTags=<b>\n"), 0);
    EXPECT_EQ(view.Appearance().Dimension(CellWidth).Get(), 900);
    // The second text names neither setting, so an override found afterwards could only be left
    // over from the first.
    ASSERT_EQ(ReadText(document, "[Lorivane 60]\n[Grid 3 3]\n"), 0);
    EXPECT_FALSE(view.Appearance().Dimension(CellWidth).IsOverridden());
    EXPECT_FALSE(view.Appearance().tagOverrides[ClueTags - GridTableStartTags].has_value());
}

}  // namespace
