/*
 * Exercises the box that shows a fill's result, each test on a fixture grid view. A test arms a
 * callback with ui::test::WhenModal and then calls Execute, which returns only once the box has
 * closed. The callback runs while the box is up, so it reads or clicks the controls and then ends
 * the box with Cancel. What it sees is copied into locals and checked after Execute. Each test
 * first overrides the ResultDialog setting, because the box's own checkbox can change it.
 */
#include <gtest/gtest.h>

#include "GridViewTestSupport.h"
#include "gridedit/FillingResultsViewWindows.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/DialogTemplate.h"
#include "platform/ui/Help.h"
#include "platform/ui/RichEdit.h"
#include "richtext/Outputter.h"
#include "richtext/RichEditTransfer.h"

namespace {

using gridedit_test::ViewFixture;
using R = FillingResultsViewWindows;

// What the result box shows: its runs, read when it opens, then closed unchanged.
struct ShownResult {
    std::vector<ui::RichRun> runs;
    std::string time;
};

// Arms the callback before Execute, since nothing in this function runs while the box is open. The
// callback writes to shown by reference, so both fields are filled by the time Execute returns.
// Both are read from the controls, not from the arguments, so they prove what the box displays.
ShownResult ShowResult(ViewFixture& f, const std::string& result) {
    ShownResult shown;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        const ui::RichEdit edit(dialog.Item(R::kResult));
        shown.runs = edit.Runs();
        shown.time = dialog.Item(R::kTime).Text();
        ui::test::Click(dialog, ui::IdCancel);
    });
    R(f.view.get(), false, result, "00:03").Execute();
    return shown;
}

// Turns the runs back into RTF and then into HTML, so that a box's content can be compared with
// its source RTF put through the same converter. Differences in how the RTF is spelt then do not
// matter.
std::string AsHtml(const std::vector<ui::RichRun>& runs) {
    return ConvertRtf(RichRunsToRtf(runs, nullptr), OutputHtml);
}

TEST(FillingResults, AnRtfExplanationShowsFormattedInTheResultFontAndReadsBackTheSame) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.grid.Setting(GridSetting::ResultDialog).SetOverride(0);
    // No answers are queued, since opening and cancelling the box must raise no message; the last
    // check relies on this.
    ui::test::AnswerMessageBoxes boxes;
    const std::string result = "{\\rtf1 Fill failed at {\\b 1a}\\par no {\\i word} fits}";
    const ShownResult shown = ShowResult(f, result);
    EXPECT_EQ(AsHtml(shown.runs), ConvertRtf(result, OutputHtml));
    EXPECT_NE(AsHtml(shown.runs).find("<b>1a</b>"), std::string::npos) << AsHtml(shown.runs);
    // Checks each run, because the bold and italic ones could take another face while the plain
    // text keeps the right one.
    for (const ui::RichRun& run : shown.runs) EXPECT_EQ(run.format.face, "Courier New") << run.text;
    EXPECT_EQ(shown.time, "00:03");
    EXPECT_EQ(f.grid.SettingValue(GridSetting::ResultDialog), 0) << "the box left as it was";
    EXPECT_TRUE(boxes.Shown().empty());
}

// A failed fill's explanation runs to many lines; the box opens on the first, where the light
// that failed is named.
TEST(FillingResults, ALongExplanationOpensOnItsFirstLine) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.grid.Setting(GridSetting::ResultDialog).SetOverride(0);
    ui::test::AnswerMessageBoxes boxes;
    std::string result = "{\\rtf1 Fill failed at 1d";
    // The text becomes 81 lines: the opening one and 80 paragraphs. A box scrolled to its end
    // would push the first character above the top edge.
    for (int line = 0; line < 80; ++line) result += "\\par no word fits the letters";
    result += "}";
    // These starting values fail the checks below, so a callback that did not run cannot pass for
    // a good result.
    std::pair<int, int> selection{-1, -1};
    int firstLineTop = -1;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        const ui::RichEdit edit(dialog.Item(R::kResult));
        selection = edit.Selection();
        // Converts the first character's position to the control's own coordinates, where a
        // negative y lies above the visible area.
        firstLineTop = dialog.Item(R::kResult).ScreenToClient(edit.ScreenPointOf(0)).y;
        ui::test::Click(dialog, ui::IdCancel);
    });
    R(f.view.get(), false, result, "00:03").Execute();
    EXPECT_EQ(selection, (std::pair<int, int>{0, 0}));
    EXPECT_GE(firstLineTop, 0) << "the first line is scrolled out of view";
}

TEST(FillingResults, APlainResultShowsAsItIsInTheResultFont) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.grid.Setting(GridSetting::ResultDialog).SetOverride(0);
    ui::test::AnswerMessageBoxes boxes;
    // The braces would be group marks if this were read as RTF. One run with the whole text shows
    // that they were kept.
    const ShownResult shown = ShowResult(f, "1 fill found {not rtf}");
    ASSERT_EQ(shown.runs.size(), 1u);
    EXPECT_EQ(shown.runs[0].text, "1 fill found {not rtf}");
    EXPECT_EQ(shown.runs[0].format.face, "Courier New");
    EXPECT_FALSE(shown.runs[0].format.bold);
}

TEST(FillingResults, TheFontDialogOffersATextColourAndHelpAndTheChosenColourStays) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.grid.Setting(GridSetting::ResultDialog).SetOverride(0);
    constexpr ui::Colour kRed = ui::Rgb(200, 0, 0);
    bool offeredColour = false;
    std::string helpShown;
    // Stands in for the user in the font dialog: it calls help while the request is open, sets the
    // colour and returns true to accept it.
    ui::test::AnswerFontDialogs fonts([&](ui::FontRequest& request) {
        offeredColour = request.offerColour;
        if (request.help) request.help();
        helpShown = ui::Help::Instance().ShownTopic();
        request.colour = kRed;
        return true;
    });
    std::vector<ui::RichRun> runs;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        ui::test::Click(dialog, R::kFont);
        runs = ui::RichEdit(dialog.Item(R::kResult)).Runs();
        ui::test::Click(dialog, ui::IdCancel);
    });
    R(f.view.get(), false, "1 fill found", "00:01").Execute();
    ui::Help::Instance().CloseWindow();
    EXPECT_TRUE(offeredColour);
    EXPECT_EQ(helpShown, "menus.html#t11280");
    ASSERT_FALSE(runs.empty());
    EXPECT_EQ(runs[0].format.colour, std::optional<ui::Colour>(kRed));
}

// The stored face need not be installed: the dialog opens on the face the text is drawn in, and OK
// with nothing changed leaves the result font as it was, now and when the box opens again.
TEST(FillingResults, TheFontDialogConfirmedUnchangedKeepsAFaceThatIsNotInstalled) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.grid.Setting(GridSetting::ResultDialog).SetOverride(0);
    std::vector<ui::RichRun> afterOk;
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        // Armed before the click, as the font dialog is modal and Click comes back only after it
        // has closed.
        ui::test::WhenCommonDialog([] { ASSERT_TRUE(ui::test::ClickInCommonDialog("OK")); });
        ASSERT_TRUE(ui::test::Click(dialog, R::kFont));
        // No step left over means that the armed one was used.
        EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the font dialog showed";
        afterOk = ui::RichEdit(dialog.Item(R::kResult)).Runs();
        ui::test::Click(dialog, ui::IdCancel);
    });
    R(f.view.get(), false, "1 fill found", "00:01").Execute();
    const ShownResult reopened = ShowResult(f, "1 fill found");
    for (const std::vector<ui::RichRun>& runs : {afterOk, reopened.runs}) {
        ASSERT_EQ(runs.size(), 1u);
        EXPECT_EQ(runs.front().format.face, "Courier New");
        EXPECT_FALSE(runs.front().format.bold);
    }
}

TEST(FillingResults, LimitingTheBoxToUnfillableGridsTellsHowToGetItBack) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.grid.Setting(GridSetting::ResultDialog).SetOverride(1);
    ui::test::WhenModal([&](ui::Dialog& dialog) {
        EXPECT_EQ(dialog.Item(R::kOnlyUnfillable).Check(), ui::Unchecked);
        // The box starts unchecked because the setting is 1. This click checks it, and the setting
        // ends at 0 although the box is then closed with Cancel.
        ui::test::Click(dialog, R::kOnlyUnfillable);
        ui::test::Click(dialog, ui::IdCancel);
    });
    // Made before Execute, because the message comes up while that call is running.
    ui::test::AnswerMessageBoxes boxes({ui::IdOk});
    R(f.view.get(), true, "1 fill found", "00:01").Execute();
    EXPECT_EQ(f.grid.SettingValue(GridSetting::ResultDialog), 0);
    ASSERT_EQ(boxes.Shown().size(), 1u);
    EXPECT_EQ(boxes.Shown()[0].caption, "Suppressing Result Boxes");
}

}  // namespace
