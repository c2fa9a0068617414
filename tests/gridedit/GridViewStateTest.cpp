/*
 * Tests the state a grid view keeps beside its grid: selection and current light, drags, caption
 * and status texts, settings, zoom, and the progress display of a fill. The tests call the view's
 * mouse, key and notice methods directly, then read its state or paint it into a recording context
 * or a picture. Pixel positions rest on the fixture's fixed zoom, where a cell is 33 pixels wide.
 * After a zoom setting or the window's size changes, UpdateGeometry is called before the zoom in
 * use is read. The fill tests replace the clock, so time moves only when they set it.
 */
#include <gtest/gtest.h>

#include <algorithm>

#include "GridViewTestSupport.h"
#include "dictionary/PatternVariables.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridStatisticsViewWindows.h"
#include "platform/gdi/RecordingContext.h"

namespace {

using gridedit_test::ViewFixture;

// The time that FakeTick reports. It keeps its value from one test to the next, so a test sets it
// before its first progress report.
std::uint32_t gNow = 0;
std::uint32_t FakeTick() { return gNow; }

TEST(GridViewNotices, RemovingLightsLeavesNoPointerToThem) {
    ViewFixture f({"....", "....", "....", "...."});
    Light* row0 = f.grid.CellAt(0, 0)->GetLight(true);
    Light* row1 = f.grid.CellAt(0, 1)->GetLight(true);
    f.view->SetCurrentLight(row0, 0, GridViewWindows::SelectionChange::Replace);
    // Toggle adds the second light to the selection and makes it current, so destroying it must
    // clear the current light and still leave the first one selected.
    f.view->SetCurrentLight(row1, 0, GridViewWindows::SelectionChange::Toggle);
    // Cell (1, 1) begins at 6 + 33 = 39 pixels both ways. The point is halfway across it and 2
    // pixels down, on the light's edge but away from its ends, and so starts a move of the whole
    // light.
    const ui::Point side{6 + 33 + 16, 6 + 33 + 2};  // the top side of cell (1, 1): row 1's body
    f.view->OnMouseDown(gdi::MouseButton::Left, side, ui::NoKeys);
    ASSERT_TRUE(f.view->DragUnderWay());
    ASSERT_EQ(f.view->DragUnderWay()->mode, GridViewWindows::DragMode::MoveWhole);
    // The light goes while the drag still refers to it; the view has to drop it from the drag as
    // well as from the selection.
    f.grid.DestroyLight(row1);
    EXPECT_EQ(f.view->CurrentLight(), nullptr);
    EXPECT_EQ(f.view->SelectedLights(), std::vector<Light*>{row0});
    // The drag has no light left to move: releasing changes nothing and touches nothing freed.
    f.view->OnMouseUp(gdi::MouseButton::Left, side, ui::NoKeys);
    EXPECT_EQ(f.grid.UndoStepCount(), 0u);
}

TEST(GridViewNotices, GeometryChangeAndProfileResetEmptyTheSelection) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->SetCurrentLight(f.grid.CellAt(0, 0)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.view->GeometryChanged();
    EXPECT_TRUE(f.view->SelectedLights().empty());
    EXPECT_EQ(f.view->CurrentLight(), nullptr);
    f.view->SetIntSetting(CellWidth, 700);
    f.view->ResetProfile();
    // The changed width of 700 is gone and the default of 500 twips is back.
    EXPECT_EQ(f.view->GetIntSetting(CellWidth), 500);
}

TEST(GridViewNotices, CaptionNamesTheDocumentAndItsState) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // The folder's name has a dot too, yet only the file's own extension is left out of the
    // caption.
    f.grid.SetFilePath(std::string("/home/me/puzzles.v2/crossword.lvd"), true);
    f.grid.SetModified(false);
    f.view->UpdateCaption();
    EXPECT_EQ(f.view->Caption(), "crossword (Read-Only) - Lorivane");
    f.grid.SetFilePath(std::nullopt, false);
    f.grid.SetModified(true);
    f.view->UpdateCaption();
    EXPECT_EQ(f.view->Caption(), "[Untitled] [Save Required] - Lorivane");
}

TEST(GridViewTexts, PropertyViewsReachTheSettingsRootAndTheUndoSteps) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    PropertyViewHost& host = *f.view;
    EXPECT_EQ(host.RegistryRoot(), "Software\\Brindle Quill\\Lorivane Evaluation 3.4");
    EXPECT_EQ(host.LoadResourceString(360), "[Untitled]");
    // A number with no string gives an empty text, not a failure.
    EXPECT_EQ(host.LoadResourceString(1), "");
    host.CheckpointUndo("Change Light Font");
    // A null description leaves the name of the step before it in place.
    host.CheckpointUndo(nullptr);
    EXPECT_EQ(f.grid.UndoDescription(), "Change Light Font");
    EXPECT_EQ(AxisLetters(), "ad") << "extents are written with the view's direction letters";
}

// A light's restriction comes back from the view with the word search's own macros and its option
// for unused punctuation, which the fill compiles it with; the letter-variable rule, program-wide,
// has no say in it.
TEST(GridViewTexts, ARestrictionCarriesTheWordSearchsUnusedPunctuationOption) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // The rule is a global that outlives the test, so it is put back at the end. The checks in
    // between are EXPECTs, which do not leave the test early.
    const bool savedRule = PatternVariablesExclusive;
    Light* light = f.grid.Lights().front();
    light->SetPattern(std::string("c@t"));
    for (const bool ignored : {true, false}) {
        f.view->WordSearchProfile().ignoreUnusedPunctuation = ignored;
        // Set to the opposite of the profile's option, so an answer taken from the wrong one of
        // the two would fail in both rounds.
        PatternVariablesExclusive = !ignored;
        // Starts as the opposite of the expected answer, so a call that never writes to it is
        // noticed.
        bool reported = !ignored;
        EXPECT_EQ(light->RestrictionText(&reported), "c[aeiou]t");
        EXPECT_EQ(reported, ignored);
    }
    PatternVariablesExclusive = savedRule;
}

TEST(GridViewTexts, DocumentNameTakesAnExtensionOnlyFromTheLastComponent) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    struct Case {
        const char* path;
        int parts;
        const char* name;
    };
    // The folder names contain a dot on purpose. Cutting at the last dot of the whole path would
    // turn /srv/words.old/puzzle into /srv/words; the dot counts only after the last separator,
    // which may be a slash or a backslash.
    const Case cases[] = {
        {"C:\\Words.old\\puzzle.lvd", GridViewWindows::NameOnly, "puzzle"},
        {"C:\\Words.old\\puzzle.lvd", GridViewWindows::WithExtension, "puzzle.lvd"},
        {"C:\\Words.old\\puzzle.lvd", GridViewWindows::WithFolder, "C:\\Words.old\\puzzle"},
        {"/srv/words.old/puzzle", GridViewWindows::WithFolder, "/srv/words.old/puzzle"},
        {"/srv/words.old/puzzle", GridViewWindows::NameOnly, "puzzle"},
    };
    for (const Case& c : cases) {
        f.grid.SetFilePath(std::string(c.path), false);
        EXPECT_EQ(f.view->DocumentName(c.parts), c.name) << c.path << " parts " << c.parts;
    }
    f.grid.SetFilePath(std::string("/t/blank.lvt"), false);
    // The extension lvt changes the title's wording, and the extension itself is not shown.
    EXPECT_EQ(f.view->DocumentTitle(), "Grid Template blank");
}

TEST(FillingDisplay, PollIntervalAdaptsAndNeverFallsBelow64) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->SetTickSource(&FakeTick);
    f.view->SetFillingState(true);
    struct Case {
        std::uint32_t gap;
        std::int32_t before;
        std::int32_t after;
    };
    gNow = 1000;
    std::int32_t interval = 100;
    // The first report has no earlier one to measure a gap from, so it only notes the time.
    f.view->FillProgress(&interval, 0, 0, nullptr, nullptr);
    EXPECT_EQ(interval, 100) << "the first report leaves it";
    // A gap of 40 doubles 100 to 200. After a gap of 60 the interval falls, but no lower than 64.
    // The last case starts from the lowest signed 32-bit value, whose double does not fit into 32
    // bits; the result must still be 64, not zero or a negative number.
    const Case cases[] = {{40, 100, 200}, {60, 100, 64}, {10, static_cast<std::int32_t>(0x80000000u), 64}};
    for (const Case& c : cases) {
        gNow += c.gap;
        interval = c.before;
        f.view->FillProgress(&interval, 0, 0, nullptr, nullptr);
        EXPECT_EQ(interval, c.after) << "gap " << c.gap;
    }
    f.view->SetFillingState(false);
}

TEST(FillingDisplay, AnOutOfRangeSyncFrequencyKeepsTheRefreshSpacing) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->SetTickSource(&FakeTick);
    f.view->SetIntSetting(FillSyncFrequency, -40);
    f.grid.Setting(GridSetting::MaximumSolutions).SetOverride(10);
    f.view->SetFillingState(true);
    gNow = 5000;
    f.view->FillProgress(nullptr, 1, 1, "Finding solution %d of %d %s", nullptr);
    // The first number comes from the call, the second from the setting for the most solutions.
    // The %s is left in the text as it stands, since no string is passed for it.
    EXPECT_EQ(f.view->StatusText(), "Finding solution 1 of 10 %s") << "only two numbers are formatted";
    // This is 1999 ticks after the first report, and the status text still changes at once.
    gNow = 6999;
    EXPECT_EQ(f.view->FillProgress(nullptr, 1, 1, "x", nullptr), FillStepCode::Continue);
    EXPECT_EQ(f.view->StatusText(), "x");
    // A step code set between two reports is what the next report returns, which is how a running
    // fill learns that it should stop.
    f.view->SetPendingStepCode(FillStepCode::Abandon);
    EXPECT_EQ(f.view->FillProgress(nullptr, 1, 1, nullptr, nullptr), FillStepCode::Abandon);
    const std::uint32_t memory = 1048575;
    f.view->FillProgress(nullptr, 1, 1, nullptr, &memory);
    // 1048575 bytes are one short of 1024 Kb; 1023.999 rounds up to 1024.0 and stays in Kb.
    EXPECT_EQ(f.view->SizeText(), "1024.0Kb");
    f.view->SetFillingState(false);
}

TEST(ViewSettings, ZoomFactorEndsFitModeAndStepZoomMovesUntilCellsChange) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->Dimension(ZoomMode).SetOverride(1);
    f.view->SetIntSetting(ZoomFactor, 100);
    // Setting a zoom factor by hand switches fit mode off; otherwise the fitted zoom would go on
    // overriding the chosen one.
    EXPECT_EQ(f.view->GetIntSetting(ZoomMode), 0);
    f.view->UpdateGeometry();
    EXPECT_EQ(f.view->ZoomInUse(), 100);
    // The step goes on until the cell size in pixels changes. At 15 twips a pixel, 500 twips are
    // 33.3 pixels at 100 percent, rounded to 33, and 33.7 at 101, rounded to 34, so one percent is
    // enough here.
    f.view->StepZoom(1);
    f.view->UpdateGeometry();
    EXPECT_EQ(f.view->ZoomInUse(), 101) << "500 twips are 34 pixels from 101 percent";
}

TEST(ViewSettings, FitZoomIsTheLargestThatFits) {
    ViewFixture f(std::vector<std::string>(15, std::string(15, '.')));
    f.view->Dimension(ZoomMode).SetOverride(1);
    f.view->Show();
    f.view->Move(ui::Rect{0, 0, 2000, 2000});
    f.view->UpdateGeometry();
    // Fifteen cells at 250 percent need about 1250 pixels, well under 2000, so it is the upper
    // limit that stops the zoom and not the window.
    EXPECT_EQ(f.view->ZoomInUse(), 250);
    f.view->Move(ui::Rect{0, 0, 90, 90});
    f.view->UpdateGeometry();
    // At 25 percent a cell is about 8 pixels and fifteen need about 120, more than the window's
    // 90. The lower limit holds even though the grid does not fit.
    EXPECT_EQ(f.view->ZoomInUse(), 25);
}

TEST(ViewSettings, StringsMarginsAndColours) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    const std::string mine = "<table>";
    f.view->SetStringSetting(0, &mine);
    EXPECT_EQ(f.view->GetStringSetting(0), "<table>");
    // A null pointer removes the stored text, and the built-in default is read again.
    f.view->SetStringSetting(0, nullptr);
    EXPECT_EQ(f.view->GetStringSetting(0).substr(0, 36), "<table class=\"LorivaneGridTable\" ali");
    f.view->Dimension(MarginTop).SetOverride(0);
    int margins[4] = {};
    f.view->GetPageMargins(margins);
    EXPECT_EQ(margins[0], 1000);
    // The margin of 0 set above comes back as 1.
    EXPECT_EQ(margins[1], 1);
    f.view->SetColourSetting(1, ui::Rgb(1, 2, 3));
    EXPECT_EQ(f.view->ViewColour(UnderunchedColor), ui::Rgb(1, 2, 3));
}

TEST(SelectionState, SnapshotRoundTripsThroughUndo) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    Light* light = f.grid.CellAt(0, 2)->GetLight(true);
    f.view->SetCurrentLight(light, 1, GridViewWindows::SelectionChange::Replace);
    const Grid::SelectionState state = f.view->SelectionFromView();
    ASSERT_EQ(state.kinds, std::vector<int>{0});
    // Moves the selection elsewhere, so that restoring the snapshot has something to bring back.
    f.view->SelectFirstCell();
    EXPECT_EQ(f.view->RestoreSelection(state), 1);
    EXPECT_EQ(f.view->CurrentLight(), light);
    Grid::SelectionState outside;
    // Column 9 and row 9 lie outside the five by five grid, as in a snapshot taken of a larger
    // one. The entry is dropped, and nothing is selected in its place.
    outside.columns = {9};
    outside.rows = {9};
    outside.kinds = {2};
    f.view->RestoreSelection(outside);
    EXPECT_TRUE(f.view->SelectedCells().empty());
}

}  // namespace

namespace {

TEST(SelectionOperations, CriteriaCycleAndTexts) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->SelectByCriterion(GridStatisticsViewWindows::kUnused, 0);
    EXPECT_EQ(f.view->SelectedCells().size(), 4u) << "the four blocks";
    EXPECT_EQ(f.view->StatusText(), "Cell: 4 selected");
    f.view->SelectByCriterion(gridcmd::SelectDownLights, 0);
    EXPECT_EQ(f.view->SelectedLights().size(), 3u);
    f.view->SelectByCriterion(GridStatisticsViewWindows::kLetters, 'Q');
    // The three down lights from the step before are still selected: a criterion without a match
    // does not clear the selection.
    EXPECT_EQ(f.view->SelectedLights().size(), 3u) << "nothing matched: the selection stays";

    f.view->SelectByCriterion(gridcmd::SelectAllCells, 0);
    const std::string cells = f.view->SelectedCellsText();
    EXPECT_EQ(cells.substr(0, 22), "row 1, col 1; row 1, c");
    EXPECT_EQ(cells.substr(cells.size() - 5), "; ...");
    // All 25 cells would need 25 * 12 + 24 * 2 = 348 characters. The bound allows 80, then a
    // separator of 2, one more entry of up to 14 and the closing mark of 5.
    EXPECT_LE(cells.size(), 80u + 2 + 14 + 5);

    // Ctrl+Tab on a cell whose only light is a down light goes to that light.
    f.Click(ViewFixture::Middle(2, 1));
    f.view->OnKeyDown(ui::KeyTab, ui::ControlHeld);
    EXPECT_EQ(f.view->CurrentLight(), f.grid.CellAt(2, 1)->GetLight(false));
    f.Click(ViewFixture::Middle(1, 1));
    f.view->OnKeyDown(ui::KeyTab, ui::ControlHeld);
    EXPECT_EQ(f.view->CurrentCell(), f.grid.CellAt(1, 1)) << "a block has no light to go to";
}

TEST(SelectionOperations, HomeEndAndPageKeysJumpAmongLights) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->SetCurrentLight(f.grid.CellAt(0, 2)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.view->OnKeyDown(ui::KeyHome, ui::ControlHeld);
    // The jumps follow one order, across lights before down lights: here rows 1, 3 and 5, then
    // columns 1, 3 and 5. Ctrl+Home goes to the first of the six and Ctrl+End to the last, the
    // down light of the right-hand column.
    EXPECT_EQ(f.view->CurrentLight(), f.grid.CellAt(0, 0)->GetLight(true));
    f.view->OnKeyDown(ui::KeyEnd, ui::ControlHeld);
    EXPECT_EQ(f.view->CurrentLight(), f.grid.CellAt(4, 0)->GetLight(false));
    f.view->SetCurrentLight(f.grid.CellAt(0, 4)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.view->OnKeyDown(ui::KeyPageDown, ui::NoKeys);
    EXPECT_EQ(f.view->CurrentLight(), f.grid.CellAt(0, 0)->GetLight(false)) << "past the last across light";
}

TEST(DragOutline, ShowsTheExtentAndItsImagesOnceEachUntilTheDragEnds) {
    // Symmetry type 1 is the half turn, which takes cells 1 to 3 of the top row to cells 5 to 3 of
    // the bottom row.
    ViewFixture f({"#####", "#####", "#####", "#####", "#####"}, 1);
    f.view->OnMouseDown(gdi::MouseButton::Left, ViewFixture::Middle(0, 0), ui::NoKeys);
    f.view->OnMouseMove(ViewFixture::Middle(2, 0), ui::NoKeys);
    // Paints the grid into a fresh context on each call, so outlines from an earlier painting are
    // not counted again.
    const auto outlines = [&] {
        gdi::RecordingContext dc;
        const ui::Colour page = 0;
        f.view->PaintGrid(dc, false, ui::Rect{0, 0, 200, 200}, 0, true, true, &page);
        return std::count_if(dc.Calls().begin(), dc.Calls().end(),
                             [](const auto& call) { return call.op == gdi::RecordingContext::Op::FocusRect; });
    };
    EXPECT_EQ(outlines(), 2) << "the extent and its half-turn image";
    // The status text counts rows and columns from 1 and puts the row first, then the direction
    // letter and the length.
    EXPECT_EQ(f.view->StatusText(), "Adding light: (1,1)-(1,3)a (3)");
    f.view->OnKeyDown(ui::KeyEscape, ui::NoKeys);
    EXPECT_EQ(outlines(), 0);
    f.view->OnMouseUp(gdi::MouseButton::Left, ViewFixture::Middle(2, 0), ui::NoKeys);
    f.view->OnMouseDown(gdi::MouseButton::Left, ViewFixture::Middle(0, 2), ui::NoKeys);
    f.view->OnMouseMove(ViewFixture::Middle(4, 2), ui::NoKeys);
    // A half turn maps the middle row onto itself. Both outlines would fall on the same place, so
    // only one is drawn.
    EXPECT_EQ(outlines(), 1) << "the middle row's image is the extent itself";
}

TEST(MouseEditingBarred, ADragBesideALightMakesABarBetweenThem) {
    ViewFixture f({"...", "###"});
    f.grid.Setting(GridSetting::CheckingType).SetOverride(0);
    f.grid.Refresh();
    // Side 3 is the one facing the row below. While that row is all blocks there is no bar, so the
    // bar found later comes from the new light.
    EXPECT_NE(f.grid.CellFrame(0, 0).sides[3], 1);
    f.Drag(ViewFixture::Middle(0, 1), ViewFixture::Middle(2, 1));
    ASSERT_NE(f.grid.CellAt(0, 1)->GetLight(true), nullptr);
    EXPECT_EQ(f.grid.UndoDescription(), "Add Light");
    EXPECT_EQ(f.grid.CellFrame(0, 0).sides[3], 1) << "a bar between the two lights";
    gdi::FixedTextMeasure measure;
    const ui::Image picture = f.view->MakeGridBitmap(false, false, &measure);
    // In the picture the border takes 2 pixels and the first row 33, so the rule is at 35 and the
    // bar covers 33 to 36. Both of its outer rows are tested, then a pixel at 31, which is clear
    // of it.
    EXPECT_EQ(picture.Pixel(20, 2 + 33 - 2), ui::Rgb(0, 0, 0)) << "the bar, four pixels thick, centred on the rule";
    EXPECT_EQ(picture.Pixel(20, 2 + 33 + 1), ui::Rgb(0, 0, 0));
    EXPECT_EQ(picture.Pixel(20, 2 + 33 - 4), ui::Rgb(255, 255, 255));
}

}  // namespace

namespace {

TEST(SelectionOperations, ALightIsDescribedWithItsPlainClueBeforeItsLength) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    Light* light = f.grid.CellAt(0, 0)->GetLight(true);
    ASSERT_NE(light, nullptr);
    // The RTF braces and control words vanish from the plain text. The space after \par only ends
    // the control word and the break leaves nothing behind, so "row" and "again" run together.
    light->SetClue(std::string("{\\rtf1 Top {\\b row}\\par again}"), false);
    light->SetComment(std::string("check"));
    f.view->SelectLights({light}, 0);
    EXPECT_EQ(f.view->StatusText(), "Light: 1a Top rowagain (5) [check]");
}

}  // namespace
