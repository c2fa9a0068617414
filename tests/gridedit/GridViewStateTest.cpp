#include <gtest/gtest.h>

#include "GridViewTestSupport.h"

namespace {

using gridedit_test::ViewFixture;

std::uint32_t gNow = 0;
std::uint32_t FakeTick() { return gNow; }

TEST(GridViewNotices, RemovingLightsLeavesNoPointerToThem) {
    ViewFixture f({"....", "....", "....", "...."});
    Light* row0 = f.grid.CellAt(0, 0)->GetLight(true);
    Light* row1 = f.grid.CellAt(0, 1)->GetLight(true);
    f.view->SetCurrentLight(row0, 0, 1);
    f.view->SetCurrentLight(row1, 0, 2);
    const ui::Point side{6 + 33 + 16, 6 + 33 + 2};  // the top side of cell (1, 1): row 1's body
    f.view->OnMouseDown(gdi::MouseButton::Left, side, ui::NoKeys);
    ASSERT_EQ(f.view->DragMode(), 4);
    f.grid.DestroyLight(row1);
    EXPECT_EQ(f.view->CurrentLight(), nullptr);
    EXPECT_EQ(f.view->SelectedLights(), std::vector<Light*>{row0});
    // The drag has no light left to move: releasing changes nothing and touches nothing freed.
    f.view->OnMouseUp(gdi::MouseButton::Left, side, ui::NoKeys);
    EXPECT_EQ(f.grid.UndoStepCount(), 0u);
}

TEST(GridViewNotices, GeometryChangeAndProfileResetEmptyTheSelection) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->SetCurrentLight(f.grid.CellAt(0, 0)->GetLight(true), 0, 1);
    f.view->GeometryChanged();
    EXPECT_TRUE(f.view->SelectedLights().empty());
    EXPECT_EQ(f.view->CurrentLight(), nullptr);
    f.view->SetIntSetting(CellWidth, 700);
    f.view->ResetProfile();
    EXPECT_EQ(f.view->GetIntSetting(CellWidth), 500);
}

TEST(GridViewNotices, CaptionNamesTheDocumentAndItsState) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.grid.SetFilePath(std::string("/home/me/puzzles.v2/crossword.lvd"), true);
    f.grid.SetModified(false);
    f.view->UpdateCaption();
    EXPECT_EQ(f.view->Caption(), "crossword (Read-Only) - Lorivane");
    f.grid.SetFilePath(std::nullopt, false);
    f.grid.SetModified(true);
    f.view->UpdateCaption();
    EXPECT_EQ(f.view->Caption(), "[Untitled] [Save Required] - Lorivane");
}

TEST(GridViewTexts, DocumentNameTakesAnExtensionOnlyFromTheLastComponent) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    struct Case {
        const char* path;
        int flags;
        const char* name;
    };
    const Case cases[] = {
        {"C:\\Words.old\\puzzle.lvd", 0, "puzzle"},
        {"C:\\Words.old\\puzzle.lvd", 2, "puzzle.lvd"},
        {"C:\\Words.old\\puzzle.lvd", 1, "C:\\Words.old\\puzzle"},
        {"/srv/words.old/puzzle", 1, "/srv/words.old/puzzle"},
        {"/srv/words.old/puzzle", 0, "puzzle"},
    };
    for (const Case& c : cases) {
        f.grid.SetFilePath(std::string(c.path), false);
        EXPECT_EQ(f.view->DocumentName(c.flags), c.name) << c.path << " flags " << c.flags;
    }
    f.grid.SetFilePath(std::string("/t/blank.lvt"), false);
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
    f.view->FillProgress(&interval, 0, 0, nullptr, nullptr);
    EXPECT_EQ(interval, 100) << "the first report leaves it";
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
    EXPECT_EQ(f.view->StatusText(), "Finding solution 1 of 10 %s") << "only two numbers are formatted";
    gNow = 6999;
    EXPECT_EQ(f.view->FillProgress(nullptr, 1, 1, "x", nullptr), FillStepCode::Continue);
    EXPECT_EQ(f.view->StatusText(), "x");
    f.view->SetPendingStepCode(FillStepCode::Abandon);
    EXPECT_EQ(f.view->FillProgress(nullptr, 1, 1, nullptr, nullptr), FillStepCode::Abandon);
    const std::uint32_t memory = 1048575;
    f.view->FillProgress(nullptr, 1, 1, nullptr, &memory);
    EXPECT_EQ(f.view->MemoryText(), "1024.0Kb");
    f.view->SetFillingState(false);
}

TEST(ViewSettings, ZoomFactorEndsFitModeAndStepZoomMovesUntilCellsChange) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->Dimension(ZoomMode).SetOverride(1);
    f.view->SetIntSetting(ZoomFactor, 100);
    EXPECT_EQ(f.view->GetIntSetting(ZoomMode), 0);
    f.view->UpdateGeometry();
    EXPECT_EQ(f.view->ZoomInUse(), 100);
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
    EXPECT_EQ(f.view->ZoomInUse(), 250);
    f.view->Move(ui::Rect{0, 0, 90, 90});
    f.view->UpdateGeometry();
    EXPECT_EQ(f.view->ZoomInUse(), 25);
}

TEST(ViewSettings, StringsMarginsAndColours) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    const std::string mine = "<table>";
    f.view->SetStringSetting(0, &mine);
    EXPECT_EQ(f.view->GetStringSetting(0), "<table>");
    f.view->SetStringSetting(0, nullptr);
    EXPECT_EQ(f.view->GetStringSetting(0).substr(0, 36), "<table class=\"LorivaneGridTable\" ali");
    f.view->Dimension(MarginTop).SetOverride(0);
    int margins[4] = {};
    f.view->GetPageMargins(margins);
    EXPECT_EQ(margins[0], 1000);
    EXPECT_EQ(margins[1], 1);
    f.view->SetColourSetting(1, ui::Rgb(1, 2, 3));
    EXPECT_EQ(f.view->ViewColour(UnderunchedColor), ui::Rgb(1, 2, 3));
}

TEST(SelectionState, SnapshotRoundTripsThroughUndo) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    Light* light = f.grid.CellAt(0, 2)->GetLight(true);
    f.view->SetCurrentLight(light, 1, 1);
    const Grid::SelectionState state = f.view->SelectionFromView();
    ASSERT_EQ(state.kinds, std::vector<int>{0});
    f.view->SelectFirstCell();
    EXPECT_EQ(f.view->RestoreSelection(state), 1);
    EXPECT_EQ(f.view->CurrentLight(), light);
    Grid::SelectionState outside;
    outside.columns = {9};
    outside.rows = {9};
    outside.kinds = {2};
    f.view->RestoreSelection(outside);
    EXPECT_TRUE(f.view->SelectedCells().empty());
}

}  // namespace
