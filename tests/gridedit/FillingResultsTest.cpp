#include <gtest/gtest.h>

#include "GridViewTestSupport.h"
#include "gridedit/FillingResultsViewWindows.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"

namespace {

using gridedit_test::ViewFixture;
using R = FillingResultsViewWindows;

TEST(FillingResults, AnExplanationInParagraphsShowsLineByLineInTheResultFont) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.grid.Setting(GridSetting::ResultDialog).SetOverride(0);
    std::string shown;
    std::string time;
    std::string face;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        shown = dialog.Item(R::kResult).Text();
        time = dialog.Item(R::kTime).Text();
        face = dialog.Item(R::kResult).Font().faceName;
        ui::test::Click(dialog, ui::IdCancel);
    });
    ui::test::AnswerMessageBoxes boxes;
    R(f.view.get(), false, "{\\rtf1 Fill failed at 1a\\par no word fits}", "00:03").Execute();
    EXPECT_EQ(shown, "Fill failed at 1a\nno word fits");
    EXPECT_EQ(time, "00:03");
    EXPECT_EQ(face, "Courier New");
    EXPECT_EQ(f.grid.SettingValue(GridSetting::ResultDialog), 0) << "the box left as it was";
    EXPECT_TRUE(boxes.Shown().empty());
}

TEST(FillingResults, LimitingTheBoxToUnfillableGridsTellsHowToGetItBack) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.grid.Setting(GridSetting::ResultDialog).SetOverride(1);
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Item(R::kOnlyUnfillable).Check(), ui::Unchecked);
        ui::test::Click(dialog, R::kOnlyUnfillable);
        ui::test::Click(dialog, ui::IdCancel);
    });
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    R(f.view.get(), true, "1 fill found", "00:01").Execute();
    EXPECT_EQ(f.grid.SettingValue(GridSetting::ResultDialog), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Suppressing Result Boxes");
}

}  // namespace
