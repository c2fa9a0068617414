/*
 * Drives the layout view and the windows around it with simulated clicks, keys and typing, then
 * checks the settings, undo steps and stored texts that result. The base fixture starts the
 * program on one crossword with its puzzle layout showing; two derived fixtures add the Light
 * window beside the layout and the folders of layout templates. A modal dialog holds up the call
 * that opens it until it closes, so a test queues the steps to take inside the dialog first and
 * opens it afterwards. Undo is checked by counting steps before and after an action and by reading
 * the label of the latest one.
 */
#include <filesystem>
#include <fstream>
#include <functional>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../richtext/DocumentBuilder.h"
#include "ShellTesting.h"
#include "document/GridViewAppearance.h"
#include "gridedit/GridCommands.h"
#include "gridedit/LightPropertiesViewWindows.h"
#include "layout/LayoutCommands.h"
#include "layout/LayoutViewWindows.h"
#include "layoutwindows/GridMacroViewWindows.h"
#include "layoutwindows/LayoutScalingViewWindows.h"
#include "layoutwindows/LayoutSelectionViewWindows.h"
#include "layoutwindows/LayoutViewPropertiesViewWindows.h"
#include "persist/Persist.h"
#include "platform/ui/Application.h"
#include "platform/ui/Dialog.h"
#include "platform/ui/RichEdit.h"
#include "platform/ui/Testing.h"
#include "propview/MeasurementUnit.h"
#include "propview/PVWFolderList.h"
#include "richtext/FormattedTextDocument.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"
#include "shell/FrameMenus.h"
#include "shell/PuzzleTypes.h"

// The font configuration keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

using shell_test::ProgramRun;
using F = GridMacroViewWindows;
using P = LayoutViewPropertiesViewWindows;
using S = LayoutScalingViewWindows;

// The undo label expected after a zoom change; the arrow test and the radio test share it, so a
// reworded label is changed here once.
constexpr const char* kViewChange = "Layout View Property Change";

// The fixture crossword in the frame, showing its puzzle layout.
class LayoutDialogs : public shell_test::SettingsFixture {
protected:
    // The base fixture is set up before the crossword is copied and the program started on it. The
    // frame then gets a set size and handles its waiting messages before the layout is shown, so
    // each test begins from the same window.
    void SetUp() override {
        SettingsFixture::SetUp();
        run = std::make_unique<ProgramRun>(std::vector<std::string>{CopyFixture("shell/fifteen.lvm", "fifteen.lvm")});
        run->Frame().Resize(800, 700);
        ui::PumpWaitingMessages();
        ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::ViewPuzzleLayout));
    }
    // The program is destroyed here, before the base fixture tears down. Left to the destructor of
    // the fixture object, it would outlive that teardown, because GoogleTest calls TearDown first.
    void TearDown() override {
        run.reset();
        SettingsFixture::TearDown();
    }
    // This reference and the one from Grid() point into the running program, so they hold only
    // until TearDown() resets it.
    LayoutViewWindows& Layout() { return run->Frame().LayoutView(); }
    GridViewWindows& Grid() { return run->View(); }
    // Tests take this count just before an action and compare the difference, so steps made while
    // the windows were being prepared do not matter.
    std::size_t Steps() const { return run->grid.UndoStepCount(); }
    // Sent as the frame's command and not called on the grid, so the windows take part in the undo
    // as they do for a user.
    bool Undo() { return ui::test::Command(run->Frame(), shellcmd::Undo); }
    // Any state other than ui::Checked gives false.
    bool Checked(const ui::Dialog& dialog, int id) const { return dialog.Item(id).Check() == ui::Checked; }

    // Opens the window by its command, then finds it in the frame's slot; the cast proves that the
    // slot holds the expected kind of window. EXPECT_ is used because the ASSERT_ macros return
    // without a value, which a function returning a reference cannot do.
    P& Properties() {
        EXPECT_TRUE(ui::test::Command(run->Frame(), layoutcmd::Properties));
        auto* window = dynamic_cast<P*>(run->Frame().GetToolWindow(LorivaneFrameWindow::LayoutViewSlot, false));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // Works as Properties() does, with the window taken from its own slot, so both can be asked
    // for in the same way.
    F& Fields() {
        EXPECT_TRUE(ui::test::Command(run->Frame(), shellcmd::FieldProperties));
        auto* window = dynamic_cast<F*>(run->Frame().GetToolWindow(LorivaneFrameWindow::FieldsSlot, false));
        EXPECT_NE(window, nullptr);
        return *window;
    }
    // The name has to be typed before the click, because the name edit decides whether the Add
    // button is enabled. A failed ASSERT_ here ends this helper and not the test that called it.
    void AddField(F& fields, const std::string& name) {
        ASSERT_TRUE(ui::test::Type(fields, F::kName, name));
        ASSERT_TRUE(ui::test::Click(fields, F::kAdd));
    }
    // A list without a selection reports a negative row, which becomes an empty string, so no text
    // is asked for at such a row.
    std::string SelectedField(const F& fields) const {
        const ui::Control list = fields.Item(F::kFieldList);
        return list.Selection() < 0 ? std::string() : list.ItemText(list.Selection());
    }

    // Up to four message boxes are answered with OK. As a member it exists before SetUp() starts
    // the program, so a box shown during the start is answered and recorded too.
    ui::test::AnswerMessageBoxes boxes{std::vector<int>(4, ui::IdOk)};
    std::unique_ptr<ProgramRun> run;
};

// ---- Layout View Properties ----

TEST_F(LayoutDialogs, AZoomReachedWithTheArrowsChecksNoRadioAndShowsItsPercentage) {
    P& properties = Properties();
    ASSERT_TRUE(properties.IsViewShown());
    ASSERT_TRUE(ui::test::Click(properties, P::kZoom100));
    // Each press adds one per cent: 20 presses from 100 give 120, a zoom that none of the four
    // radios stands for.
    for (int click = 0; click < 20; ++click) ASSERT_TRUE(ui::test::Spin(properties, P::kZoomArrows, +1));
    EXPECT_EQ(Grid().GetIntSetting(LayoutZoomFactor), 120);
    for (int id : {P::kZoom50, P::kZoom75, P::kZoom100, P::kZoom150}) EXPECT_FALSE(Checked(properties, id)) << id;
    EXPECT_EQ(properties.Item(P::kZoomText).Text(), "120%");
}

// The press cannot move the zoom past 250, so the value and the text stay as they were, yet the
// step count must still rise by one.
TEST_F(LayoutDialogs, TheUpArrowAtTheLargestZoomStillRecordsAStep) {
    P& properties = Properties();
    // The setting is changed behind the window's back, so the window needs the Refresh() to show
    // it. Both come before the steps are counted and so stay out of the comparison.
    Grid().SetIntSetting(LayoutZoomFactor, 250);
    properties.Refresh();
    const std::size_t steps = Steps();
    ASSERT_TRUE(ui::test::Spin(properties, P::kZoomArrows, +1));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(run->grid.UndoDescription(), kViewChange);
    EXPECT_EQ(Grid().GetIntSetting(LayoutZoomFactor), 250);
    EXPECT_EQ(properties.Item(P::kZoomText).Text(), "250%");
}

TEST_F(LayoutDialogs, EachZoomRadioIsAStepOfItsOwnAndUndoGoesBackOne) {
    P& properties = Properties();
    const std::size_t steps = Steps();
    // Measured before any radio is clicked, to compare with the page's width at 150% at the end.
    const int widthAt100 = Layout().Model().PageRect().Width();
    // The order matters: 75 follows 150, so undoing one step must land on 150. If the clicks were
    // joined into one step, the undo would go back to the zoom before the first of them.
    for (int id : {P::kZoom50, P::kZoom150, P::kZoom75}) ASSERT_TRUE(ui::test::Click(properties, id));
    EXPECT_EQ(Steps(), steps + 3);
    EXPECT_EQ(run->grid.UndoDescription(), kViewChange);
    EXPECT_EQ(Grid().GetIntSetting(LayoutZoomFactor), 75);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(Grid().GetIntSetting(LayoutZoomFactor), 150);
    EXPECT_TRUE(Checked(properties, P::kZoom150)) << "the shown window follows the undo";
    // The wider page shows that the layout itself was rebuilt at the zoom the undo restored, and
    // not just that the setting changed.
    EXPECT_GT(Layout().Model().PageRect().Width(), widthAt100);
}

// Only a click that checks a zoom radio changes the zoom: the one already checked takes no step.
TEST_F(LayoutDialogs, OnlyAZoomRadioNotYetCheckedActs) {
    // The zoom is set before the click and after is the zoom expected once the radio is clicked.
    // Equal values mean that the click must do nothing.
    struct Case {
        const char* name;
        int zoom;
        int radio;
        int after;
    };
    const Case cases[] = {
        {"100% clicked at 100%", 100, P::kZoom100, 100},
        {"50% clicked at 50%", 50, P::kZoom50, 50},
        {"150% clicked at 100%", 100, P::kZoom150, 150},
        {"75% clicked at 120%, where none is checked", 120, P::kZoom75, 75},
    };
    P& properties = Properties();
    for (const Case& c : cases) {
        SCOPED_TRACE(c.name);
        // Without the refresh the radios would still show the previous case's zoom, and the check
        // on the starting state below would fail.
        Grid().SetIntSetting(LayoutZoomFactor, c.zoom);
        properties.Refresh();
        // For example, 100 to 100 does not act, while 120 to 75 does.
        const bool acts = c.after != c.zoom;
        // Confirms the starting state: the radio is already checked in just those cases where the
        // click should do nothing.
        ASSERT_EQ(Checked(properties, c.radio), !acts);
        const std::size_t steps = Steps();
        // Earlier cases may already have modified the document, so a click that does nothing is
        // held to leaving the flag as it was, not to leaving it false.
        const bool modified = run->grid.IsModified();
        ASSERT_TRUE(ui::test::Click(properties, c.radio));
        EXPECT_EQ(Steps(), acts ? steps + 1 : steps);
        EXPECT_EQ(Grid().GetIntSetting(LayoutZoomFactor), c.after);
        EXPECT_TRUE(Checked(properties, c.radio));
        if (!acts) {
            EXPECT_EQ(run->grid.IsModified(), modified);
        }
    }
}

TEST_F(LayoutDialogs, UnitsAndWarningsAreStepsAndSaveAsDefaultsIsNone) {
    P& properties = Properties();
    const std::size_t steps = Steps();
    // The row chosen in the list is also the number stored: row 3 gives unit type 3.
    ASSERT_TRUE(ui::test::Choose(properties, P::kUnits, 3));
    EXPECT_EQ(Grid().GetIntSetting(LayoutUnitType), 3);
    // Reading the box first lets the test expect the opposite value after the click, whatever the
    // starting setting is.
    const bool warned = Checked(properties, P::kSchemaWarnings);
    ASSERT_TRUE(ui::test::Click(properties, P::kSchemaWarnings));
    EXPECT_EQ(Grid().GetIntSetting(SchemaChangeWarnings), warned ? 0 : 1);
    ASSERT_TRUE(ui::test::Click(properties, P::kZoom150));
    // One step each for the unit, the warnings and the zoom.
    EXPECT_EQ(Steps(), steps + 3);

    ASSERT_TRUE(ui::test::Click(properties, P::kSaveDefaults));
    // Saving the defaults adds nothing to the three steps already counted.
    EXPECT_EQ(Steps(), steps + 3);
    // The values move from the document's overrides to the defaults. The overrides must be gone,
    // or the document would keep its own copies and not follow the defaults.
    for (int setting : {LayoutZoomFactor, LayoutUnitType, SchemaChangeWarnings}) {
        EXPECT_FALSE(Grid().Dimension(setting).IsOverridden()) << setting;
    }
    EXPECT_EQ(Grid().Dimension(LayoutZoomFactor).GetDefault(), 150);
    EXPECT_EQ(Grid().Dimension(LayoutUnitType).GetDefault(), 3);
    // Read back from the stored settings and not from memory. The variable starts at 0, so a 150
    // can only come from the store.
    const Persist root(Persist::kRead);
    int stored = 0;
    ASSERT_TRUE(root.ReadDword("AppearanceLayoutZoomFactor", stored));
    EXPECT_EQ(stored, 150);
}

// ---- Grid Scaling ----

int Shown(const ui::Dialog& dialog, int id, MeasurementUnit unit) { return ParseTwips(unit, dialog.Item(id).Text()); }

TEST_F(LayoutDialogs, TheSizeEditsKeepTheirLimitsAndTheRatio) {
    // All sizes are in twips, 1440 to the inch, while the typed text is in the case's own unit.
    // The field keep is the state wanted for the aspect box, and edit is the control typed into.
    struct Case {
        MeasurementUnit unit;
        bool keep;
        ui::Size max;
        int edit;
        const char* typed;
        int width;
        int height;
    };
    // Each case starts from 2880 by 1440. In the first, 3 in is 4320, within the limit, and half
    // of it is 2160. In the second, 10 points are 200 twips, raised to 720. In the third, 4 in is
    // 5760, whose height of 2880 exceeds 1800, so the height becomes 1800 and the width twice
    // that, 3600. In the last, the height stops at its limit of 4320 and the width stays, as the
    // ratio is not kept.
    const Case cases[] = {
        {2, true, {4320, 4320}, S::kWidth, "3", 4320, 2160},   // 3 in keeps the 2:1 base
        {0, false, {4320, 4320}, S::kWidth, "10", 720, 1440},  // 10 points is below half an inch
        {2, true, {5000, 1800}, S::kWidth, "4", 3600, 1800},   // the height's limit brings the width back
        {3, false, {4320, 4320}, S::kHeight, "x", 2880, 720},  // no number reads as 0
        {4, false, {4320, 4320}, S::kHeight, "50", 2880, 4320},
    };
    for (const Case& c : cases) {
        // The unit and the size are set before the dialog is made, and set again for each case, so
        // no case depends on the one before it.
        Grid().SetIntSetting(LayoutUnitType, c.unit);
        Grid().SetLayoutGridSize(layout::Puzzle, 2880, 1440);
        S dialog(&run->Frame(), &Grid(), layout::Puzzle, c.max);
        ui::test::WhenModal([&](ui::Dialog& shown) {
            // A click flips the box, so it is clicked only when its state differs from the one
            // wanted.
            if (Checked(shown, S::kKeepAspect) != c.keep) {
                ASSERT_TRUE(ui::test::Click(shown, S::kKeepAspect));
            }
            ASSERT_TRUE(ui::test::Type(shown, c.edit, c.typed));
            // Typing by itself already switches to the fixed size, before the edit is left.
            EXPECT_TRUE(Checked(shown, S::kFixed));
            // The limits and the ratio are applied as the focus leaves the edit, so both sizes are
            // read after this and not straight after the typing.
            ASSERT_TRUE(ui::test::LeaveControl(shown, c.edit));
            EXPECT_EQ(Shown(shown, S::kWidth, c.unit), c.width) << c.typed;
            EXPECT_EQ(Shown(shown, S::kHeight, c.unit), c.height) << c.typed;
            ui::test::Click(shown, S::kCancel);
        });
        EXPECT_EQ(dialog.Execute(), ui::IdCancel);
    }
}

TEST_F(LayoutDialogs, AnArrowStepsByTheUnitsStepAndFixesTheSize) {
    Grid().SetIntSetting(LayoutUnitType, 3);
    // Zero by zero means no fixed size, so the dialog opens with Fit checked and shows the grid's
    // natural size.
    Grid().SetLayoutGridSize(layout::Puzzle, 0, 0);
    const ui::Size natural = Grid().GridExtent(1.0, 1.0);
    // The limit is twice the natural size, which leaves the arrow room to step upwards.
    S dialog(&run->Frame(), &Grid(), layout::Puzzle, {natural.width * 2, natural.height * 2});
    ui::test::WhenModal([&](ui::Dialog& shown) {
        EXPECT_TRUE(Checked(shown, S::kFit));
        ASSERT_TRUE(ui::test::Click(shown, S::kKeepAspect));
        ASSERT_TRUE(ui::test::Spin(shown, S::kWidthArrows, +1));
        // One press adds 5 twips in unit 3. Shown() turns the text back into twips, so the text
        // must be exact enough for such a small step to survive.
        EXPECT_EQ(Shown(shown, S::kWidth, 3), natural.width + 5);
        // The two radios exclude each other: the arrow must both check Fixed and clear Fit.
        EXPECT_TRUE(Checked(shown, S::kFixed));
        EXPECT_FALSE(Checked(shown, S::kFit));
        ui::test::Click(shown, S::kCancel);
    });
    EXPECT_EQ(dialog.Execute(), ui::IdCancel);
    // The steps of two other units are checked directly, without opening a dialog for them.
    EXPECT_EQ(S::ArrowStep(1), 9);
    EXPECT_EQ(S::ArrowStep(0), 5);
}

TEST_F(LayoutDialogs, EnterAndEscapeInAnEditOnlySettleOrRestoreIt) {
    // In points, at 20 twips each, the starting size of 2880 by 1440 reads as 144 by 72.
    Grid().SetIntSetting(LayoutUnitType, 0);
    Grid().SetLayoutGridSize(layout::Puzzle, 2880, 1440);
    const std::size_t steps = Steps();
    S dialog(&run->Frame(), &Grid(), layout::Puzzle, {4320, 4320});
    ui::test::WhenModal([&](ui::Dialog& shown) {
        // With the ratio released, the new width leaves the height at 72, the value that Escape
        // has to bring back further down.
        ASSERT_TRUE(ui::test::Click(shown, S::kKeepAspect));
        ASSERT_FALSE(Checked(shown, S::kKeepAspect));
        shown.Item(S::kWidth).SetFocus();
        ASSERT_TRUE(ui::test::Type(shown, S::kWidth, "10"));
        ASSERT_TRUE(ui::test::PressKey(shown, S::kWidth, ui::KeyReturn));
        // The 10 points typed are below the least size of 720 twips, so Enter puts 720 / 20 = 36
        // in the edit.
        EXPECT_EQ(shown.Item(S::kWidth).Text(), "36") << "Enter settles the width";
        shown.Item(S::kHeight).SetFocus();
        ASSERT_TRUE(ui::test::Type(shown, S::kHeight, "99"));
        ASSERT_TRUE(ui::test::PressKey(shown, S::kHeight, ui::KeyEscape));
        // The 99 was typed but not settled, so it is dropped for the 72 that stood there before.
        EXPECT_EQ(shown.Item(S::kHeight).Text(), "72") << "Escape puts back the height last shown";
        ui::test::Click(shown, S::kCancel);
    });
    EXPECT_EQ(dialog.Execute(), ui::IdCancel) << "neither key closed the dialog";
    // Settling, restoring and cancelling leave the document alone; a step is recorded only when
    // the dialog is accepted, as the second half shows.
    EXPECT_EQ(Steps(), steps);

    // The first dialog has been closed, so Enter outside the edits is tried on a new one. The
    // focus goes to the check box, because in a size edit the key would merely settle the number.
    S again(&run->Frame(), &Grid(), layout::Puzzle, {4320, 4320});
    ui::test::WhenModal([&](ui::Dialog& shown) {
        shown.Item(S::kKeepAspect).SetFocus();
        ui::test::PressKey(shown, S::kKeepAspect, ui::KeyReturn);
    });
    EXPECT_EQ(again.Execute(), ui::IdOk) << "Enter outside the edits applies and closes";
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(run->grid.UndoDescription(), "Change Grid Scaling");
}

TEST_F(LayoutDialogs, OkWithFitRemovesTheFixedSizeAsOneStep) {
    Grid().SetLayoutGridSize(layout::Puzzle, 3000, 3000);
    // The size was set directly on the grid, so the layout is built again before its largest grid
    // size is looked at.
    Layout().SetLayout(layout::Puzzle, 0, 0);
    ASSERT_GT(Layout().Model().MaxGridSize().width, 0);
    const std::size_t steps = Steps();
    // Here a command opens the dialog. If it opened none, the expectations inside the lambda would
    // not run and could not fail; the flag shows that they ran, and in the right dialog.
    bool ran = false;
    ui::test::WhenModal([&](ui::Dialog& shown) {
        ran = shown.ResourceId() == S::kDialogId;
        EXPECT_TRUE(Checked(shown, S::kFixed));
        ASSERT_TRUE(ui::test::Click(shown, S::kFit));
        ASSERT_TRUE(ui::test::Click(shown, S::kOk));
    });
    ASSERT_TRUE(ui::test::Command(run->Frame(), layoutcmd::GridScaling));
    EXPECT_TRUE(ran);
    // Fit removes both overrides instead of storing the natural size as a fixed one, so the grid
    // is again sized by its contents.
    EXPECT_FALSE(Grid().Dimension(BlankWidth).IsOverridden());
    EXPECT_FALSE(Grid().Dimension(BlankHeight).IsOverridden());
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(run->grid.UndoDescription(), "Change Grid Scaling");
    ASSERT_TRUE(Undo());
    // A single undo brings back the width and the height together.
    EXPECT_EQ(Grid().LayoutGridExtent(layout::Puzzle), (ui::Size{3000, 3000}));
}

TEST_F(LayoutDialogs, AFixedSizeOfZeroOpensAsTheNaturalSize) {
    Grid().SetIntSetting(LayoutUnitType, 2);
    // An override holding 0 differs from having no override at all, yet the dialog must treat it
    // as no fixed size: Fit checked and the natural size shown.
    Grid().Dimension(BlankWidth).SetOverride(0);
    Grid().Dimension(BlankHeight).SetOverride(0);
    const ui::Size natural = Grid().GridExtent(1.0, 1.0);
    S dialog(&run->Frame(), &Grid(), layout::Puzzle, {natural.width * 2, natural.height * 2});
    ui::test::WhenModal([&](ui::Dialog& shown) {
        EXPECT_TRUE(Checked(shown, S::kFit));
        EXPECT_EQ(Shown(shown, S::kWidth, 2), natural.width);
        EXPECT_EQ(Shown(shown, S::kHeight, 2), natural.height);
        ui::test::Click(shown, S::kCancel);
    });
    EXPECT_EQ(dialog.Execute(), ui::IdCancel);
}

TEST_F(LayoutDialogs, ADoubleClickOnTheSelectedGridPictureOpensGridScaling) {
    const std::string text = Flatten(Layout().Model().Document());
    // A picture stands as the single character 7 in the flattened text, and its offset there
    // serves as its position in the layout.
    const auto picture = static_cast<std::int32_t>(text.find('\x07'));
    // The search result was narrowed to 32 bits, so the value for "not found" is narrowed in the
    // same way before the two are compared.
    ASSERT_NE(picture, static_cast<std::int32_t>(std::string::npos));
    // The range of one character selects the picture itself; an empty range would only place the
    // caret beside it.
    Layout().Model().Select(picture, picture + 1);
    bool ran = false;
    ui::test::WhenModal([&](ui::Dialog& shown) {
        ran = shown.ResourceId() == S::kDialogId;
        ui::test::Click(shown, S::kCancel);
    });
    // No position is worked out for the picture: the test relies on the selection made above and
    // passes the corner point.
    Layout().OnDoubleClick({0, 0}, ui::NoKeys);
    EXPECT_TRUE(ran);
}

// ---- Field Properties ----

TEST_F(LayoutDialogs, AddAndRemoveOpenOnlyForNamesTheyCanTake) {
    F& fields = Fields();
    // Gives the cases one existing field, without which Remove could not become enabled for its
    // name.
    AddField(fields, "Setter");
    struct Case {
        const char* name;
        bool add;
        bool remove;
    };
    // An existing name can be removed but not added again. Case counts, so "setter" is a new name
    // beside "Setter". The schema name, the name with a leading underscore and the names holding
    // an equals sign or braces are refused by both buttons.
    const Case cases[] = {
        {"Clue Schema", false, false}, {"_solution", false, false}, {"Setter", false, true}, {"setter", true, false},
        {"Editor", true, false},       {"a=b", false, false},       {"{x}", false, false},
    };
    for (const Case& c : cases) {
        // The buttons follow the text while it is typed; the edit is not left before they are
        // checked.
        ASSERT_TRUE(ui::test::Type(fields, F::kName, c.name));
        EXPECT_EQ(fields.Item(F::kAdd).IsEnabled(), c.add) << c.name;
        EXPECT_EQ(fields.Item(F::kRemove).IsEnabled(), c.remove) << c.name;
    }
}

TEST_F(LayoutDialogs, ANewFieldIsSelectedWithItsNameAsPlainValueAndOneUndoTakesItAway) {
    F& fields = Fields();
    const int listed = fields.Item(F::kFieldList).ItemCount();
    const std::size_t steps = Steps();
    AddField(fields, "Setter");
    // The name and its first value are one step, so the single undo below removes the field
    // altogether and the list is back to its earlier length.
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(run->grid.UndoDescription(), F::kUndoLabel);
    EXPECT_EQ(SelectedField(fields), "Setter");
    EXPECT_EQ(fields.ValueEditor().GetText(), "Setter");
    EXPECT_FALSE(Checked(fields, F::kFormatted));
    // A new field starts with its own name as its value and without formatting.
    EXPECT_EQ(run->grid.MacroText("Setter", false, OutputNone), "Setter");
    ASSERT_TRUE(Undo());
    EXPECT_FALSE(run->grid.TestMacroName("Setter", true));
    EXPECT_EQ(fields.Item(F::kFieldList).ItemCount(), listed);
}

TEST_F(LayoutDialogs, RemovingTheLastFieldSelectsTheOneBeforeIt) {
    F& fields = Fields();
    for (const char* name : {"One", "Two", "Three"}) AddField(fields, name);
    // The field to remove is the one named in the edit. "Three" is the last row, so no row follows
    // it and the selection falls back to "Two".
    ASSERT_TRUE(ui::test::Type(fields, F::kName, "Three"));
    ASSERT_TRUE(ui::test::Click(fields, F::kRemove));
    EXPECT_EQ(SelectedField(fields), "Two");
    // The leading line break makes "One" a whole name and not the end of a longer one, and ending
    // in "Two" shows that nothing is left after it.
    EXPECT_TRUE(run->grid.MacroNames(F::kFirstUserField).ends_with("\nOne\nTwo"));
}

TEST_F(LayoutDialogs, TheDescriptionAndThenTheValueAreTwoSteps) {
    F& fields = Fields();
    AddField(fields, "Setter");
    const std::size_t steps = Steps();
    // The description is not left explicitly: moving on to the value is what completes it, and
    // that makes the first of the two steps.
    ASSERT_TRUE(ui::test::Type(fields, F::kDescription, "A fine puzzle"));
    ASSERT_TRUE(ui::test::Type(fields, F::kValue, "J. Smith"));
    ASSERT_TRUE(ui::test::LeaveControl(fields, F::kValue));
    EXPECT_EQ(Steps(), steps + 2);
    EXPECT_EQ(run->grid.Description().value_or(""), "A fine puzzle");
    EXPECT_EQ(run->grid.MacroText("Setter", false, OutputNone), "J. Smith");
    // Takes back the value alone, to the field's name that it began with; the description belongs
    // to the earlier step and must survive.
    ASSERT_TRUE(Undo());
    EXPECT_EQ(run->grid.MacroText("Setter", false, OutputNone), "Setter");
    EXPECT_EQ(run->grid.Description().value_or(""), "A fine puzzle");
}

TEST_F(LayoutDialogs, ARefillWhileTheValueIsTypedKeepsTheTypingWithItsField) {
    F& fields = Fields();
    AddField(fields, "Setter");
    AddField(fields, "Editor");
    ASSERT_EQ(SelectedField(fields), "Editor");
    // Typed but not yet stored, since the value is stored when the focus leaves it. The refresh
    // below therefore comes while the text exists in the editor alone.
    ASSERT_TRUE(ui::test::Type(fields, F::kValue, "Typed for the editor"));
    run->grid.Refresh();  // the document changed elsewhere: the list fills again
    EXPECT_EQ(SelectedField(fields), "Editor");
    // Only now is the text stored. It must go to the field it was typed for, even though the list
    // has been filled again since.
    ASSERT_TRUE(ui::test::LeaveControl(fields, F::kValue));
    EXPECT_EQ(run->grid.MacroText("Editor", false, OutputNone), "Typed for the editor");
    EXPECT_EQ(run->grid.MacroText("Setter", false, OutputNone), "Setter");
}

TEST_F(LayoutDialogs, TheFormattingBoxStoresRtfAndThenThePlainTextAgain) {
    F& fields = Fields();
    AddField(fields, "Setter");
    ASSERT_TRUE(ui::test::Click(fields, F::kFormatted));
    // The stored value turns into RTF while the editor goes on showing the same words; a second
    // click turns it back into the plain text.
    const std::string formatted = run->grid.MacroText("Setter", false, OutputNone);
    EXPECT_TRUE(IsRtf(formatted)) << formatted;
    EXPECT_TRUE(Checked(fields, F::kFormatted));
    EXPECT_EQ(fields.ValueEditor().GetText(), "Setter");
    ASSERT_TRUE(ui::test::Click(fields, F::kFormatted));
    EXPECT_EQ(run->grid.MacroText("Setter", false, OutputNone), "Setter");
    EXPECT_FALSE(Checked(fields, F::kFormatted));
}

// The value editor stores its text as it loses the focus: its own menu, whose opening stores
// nothing, undoes the whole typing, and its Undo takes back a cut or a bold.
TEST_F(LayoutDialogs, TheValueEditorsMenuUndoesTheTypingAndTakesBackACutOrABold) {
    F& fields = Fields();
    AddField(fields, "Setter");
    // The function done tells whether the act has taken effect. It must be true after the act and
    // false again once that act has been undone.
    const struct {
        const char* act;
        int key;
        std::function<bool()> done;
    } acts[] = {
        {"undo", 'U', [&] { return fields.ValueEditor().GetText() == "Setter"; }},
        {"cut", 'T', [&] { return fields.ValueEditor().GetText().empty(); }},
        {"bold", 'B',
         [&] {
             ui::TextFormat shown;
             // Reads the format of the selection, which covers the whole text, because Ctrl+A was
             // pressed before the act.
             fields.ValueEditor().Edit().SelectionFormat(shown);
             return shown.bold;
         }},
    };
    for (const auto& act : acts) {
        SCOPED_TRACE(act.act);
        // The value is typed afresh on each pass, so what the previous act left behind does not
        // matter.
        ASSERT_TRUE(ui::test::Type(fields, F::kValue, "J. Smith"));
        // Cut and bold work on a selection, so the whole text is selected first; undo needs none.
        if (act.key != 'U') {
            ASSERT_TRUE(ui::test::PressKeyInFocus(fields, 'A', ui::ControlHeld));
        }
        ASSERT_TRUE(ui::test::ChooseFromContextMenu(fields, F::kValue, act.key));
        EXPECT_TRUE(act.done()) << fields.ValueEditor().GetText();
        // For this entry the act was itself the undo, so there is nothing further to take back.
        if (act.key == 'U') continue;
        ASSERT_TRUE(ui::test::ChooseFromContextMenu(fields, F::kValue, 'U'));
        // The second undo must stop at the typed text. Falling back to "Setter" would mean that it
        // had taken the typing along with the cut or the bold.
        EXPECT_EQ(fields.ValueEditor().GetText(), "J. Smith");
        EXPECT_FALSE(act.done());
    }
}

// A value's alignment, indents and tab stops outlive typing into it.
TEST_F(LayoutDialogs, TypingIntoAFormattedValueKeepsItsParagraphFormats) {
    F& fields = Fields();
    AddField(fields, "Setter");
    // The RTF is stored directly on the grid, behind the window. Its first paragraph is centred,
    // with a hanging indent and a right tab; \pard then clears those formats for the second.
    run->grid.SetMacro("Setter", "{\\rtf1\\qc\\fi-360\\li720\\tqr\\tx2880 Title\\par\\pard Next}");
    // Adding another field moves the selection away, so that choosing "Setter" afterwards loads
    // the value just stored.
    AddField(fields, "Editor");
    const ui::Control list = fields.Item(F::kFieldList);
    // The two fields just added are the last rows, which puts "Setter" at the count less two.
    ASSERT_TRUE(ui::test::Choose(fields, F::kFieldList, list.ItemCount() - 2));
    ASSERT_EQ(SelectedField(fields), "Setter");
    ASSERT_TRUE(Checked(fields, F::kFormatted));
    // The caret goes after the five characters of "Title", so the typed mark gives "Title!" within
    // the first paragraph.
    ASSERT_TRUE(ui::test::ClickAtCharacter(fields, F::kValue, 5));
    ASSERT_TRUE(ui::test::TypeAtCaret(fields, F::kValue, "!"));
    ASSERT_TRUE(ui::test::LeaveControl(fields, F::kValue));
    const std::string stored = run->grid.MacroText("Setter", false, OutputNone);
    FormattedTextDocument document;
    // The stored RTF is read back into paragraphs, because the same formats can be written in RTF
    // in more than one way and comparing the raw text would be too strict.
    ConvertRtf(stored, OutputDocument, 0, nullptr, &document);
    ASSERT_EQ(document.Paragraphs.size(), 2u) << stored;
    const FormattedTextParagraph& title = *document.Paragraphs[0];
    EXPECT_EQ(title.Segments.front()->Text, "Title!");
    EXPECT_EQ(title.Format.Alignment, PFA_CENTER) << stored;
    // The left indent of 720 with a first line of -360 makes that line start at 720 - 360 = 360,
    // and the later lines hang 360 further in.
    EXPECT_EQ(title.Format.StartIndent, 360);
    EXPECT_EQ(title.Format.Offset, 360);
    ASSERT_EQ(title.Format.TabCount, 1);
    EXPECT_EQ(title.Format.Tabs[0], 2880);
    EXPECT_EQ(title.Kinds[0], TabRight);
    const FormattedTextParagraph& next = *document.Paragraphs[1];
    // The formats must not spread: the second paragraph had no tab stop and must not gain the
    // first one's.
    EXPECT_EQ(next.Format.TabCount, 0);
}

TEST_F(LayoutDialogs, EachSchemaOffersItsOwnInsertFieldNames) {
    F& fields = Fields();
    AddField(fields, "Setter");
    AddField(fields, "Editor");
    // The clue, answer and explanation schemas share this list; the enumeration schema offers the
    // number alone.
    const std::vector<std::string> lightItems{"number", "clue", "explanation", "enumeration",
                                              "answer", "text", "comment"};
    ASSERT_TRUE(ui::test::Click(fields, F::kShowSchemas));
    EXPECT_EQ(SelectedField(fields), "Editor") << "the selection stays on its field";
    struct Case {
        const char* name;
        std::vector<std::string> names;
    };
    // A user field offers every other user field, in their order.
    const auto others = [&](const std::string& name) {
        // The names come one to a line, beginning with the first user field. The field's own name
        // is left out, so a field is not offered for insertion into itself.
        std::vector<std::string> names;
        std::istringstream in(run->grid.MacroNames(F::kFirstUserField));
        for (std::string line; std::getline(in, line);)
            if (line != name) names.push_back(line);
        return names;
    };
    // The table is built after both fields were added, so the lists for "Setter" and "Editor" each
    // contain the other.
    const Case cases[] = {
        {"Enumeration Schema", {"number"}}, {"Clue Schema", lightItems},  {"Answer Schema", lightItems},
        {"Explanation Schema", lightItems}, {"Setter", others("Setter")}, {"Editor", others("Editor")},
    };
    const ui::Control list = fields.Item(F::kFieldList);
    for (const Case& c : cases) {
        // Rows are found by name, since showing the schemas changes which row a field stands on.
        int row = 0;
        while (row < list.ItemCount() && list.ItemText(row) != c.name) ++row;
        ASSERT_TRUE(ui::test::Choose(fields, F::kFieldList, row)) << c.name;
        EXPECT_EQ(fields.ValueEditor().FieldNames(), c.names) << c.name;
    }
    ASSERT_TRUE(ui::test::Choose(fields, F::kFieldList, 0));
    EXPECT_EQ(fields.ValueEditor().GetText(), " ({number})") << "an empty schema shows its built-in text";
}

TEST_F(LayoutDialogs, TheWindowFollowsTheLayoutCaretIntoAField) {
    F& fields = Fields();
    AddField(fields, "Setter");
    AddField(fields, "Editor");
    // Moves the selection to another field, so that finding "Editor" selected at the end shows the
    // window followed the caret.
    ASSERT_TRUE(ui::test::Choose(fields, F::kFieldList, 0));
    ASSERT_NE(SelectedField(fields), "Editor");
    // The last row is the field added last. The same row number serves as the offset of its insert
    // command and of its item in the layout.
    const int editor = fields.Item(F::kFieldList).ItemCount() - 1;
    layout::LayoutModel& model = Layout().Model();
    // The caret in the layout's own text, outside every field.
    for (std::int32_t p = 0; p < model.Length(); ++p) {
        // An empty range is a caret, and CaretItem() answers for the place where it stands.
        // Leaving the loop keeps the caret there, ready for the field to be inserted.
        model.Select(p, p);
        const Instance& item = model.CaretItem();
        if (item.kind == Instance::Field && item.item < Instance::FirstSchema) break;
    }
    // Inserts the field at the caret, which then stands inside the new field; the window is
    // expected to select it without being told.
    ASSERT_TRUE(ui::test::Command(run->Frame(), layoutcmd::FirstUserField + editor));
    ASSERT_EQ(model.CaretItem().item, F::kFirstUserField + editor);
    EXPECT_EQ(SelectedField(fields), "Editor");
}

// ---- The Light window beside the layout ----

class LightBesideLayout : public LayoutDialogs {
protected:
    using L = LightPropertiesViewWindows;
    // The window opened on the grid's light, then the layout shown again beside it.
    L& Light() {
        EXPECT_TRUE(ui::test::Command(run->Frame(), shellcmd::ViewGrid));
        EXPECT_TRUE(ui::test::Command(run->Frame(), gridcmd::LightProperties));
        EXPECT_TRUE(ui::test::Command(run->Frame(), shellcmd::ViewPuzzleLayout));
        return Grid().LightWindow();
    }
    // The type is written ::Light because the member function Light() hides its name inside this
    // class. The result is null when no light is selected.
    const ::Light* SelectedLight() {
        return Grid().SelectedLights().empty() ? nullptr : Grid().SelectedLights().front();
    }
    const ::Light* LayoutLight() { return Layout().Model().CaretItem().owner; }
};

TEST_F(LightBesideLayout, NextAndPreviousMoveTheLayoutToTheLightTheWindowShows) {
    L& light = Light();
    ASSERT_TRUE(light.IsViewShown());
    // Two steps forward and one back, so that Previous has a light to return to.
    for (int id : {L::kNext, L::kNext, L::kPrevious}) {
        ASSERT_TRUE(ui::test::Click(light, id)) << id;
        // Checked first, because two null pointers would also compare equal in the next line.
        ASSERT_NE(SelectedLight(), nullptr);
        EXPECT_EQ(LayoutLight(), SelectedLight()) << id;
    }
    // A change made now belongs to the light on show, which stays on show after the refresh.
    const ::Light* shown = SelectedLight();
    // This changes the light and refreshes the windows; neither the selection in the grid nor the
    // caret in the layout may move away from it.
    ASSERT_TRUE(ui::test::Click(light, L::kNoExplanation));
    EXPECT_EQ(SelectedLight(), shown);
    EXPECT_EQ(LayoutLight(), shown);
}

TEST_F(LightBesideLayout, RedoOfALightChangeReturnsToTheLayoutSelectionAfterIt) {
    L& light = Light();
    ASSERT_NE(SelectedLight(), nullptr);
    const std::int32_t before = Layout().Model().SelectionStart();
    ASSERT_TRUE(ui::test::Click(light, L::kNoExplanation));
    const std::int32_t after = Layout().Model().SelectionStart();
    // Without this difference the checks after the undo and the redo could not tell the two
    // positions apart.
    ASSERT_NE(after, before) << "the change moves the layout to the light";
    ASSERT_TRUE(Undo());
    // Undo restores the layout's selection as well as the light; redo must bring back the
    // selection from after the change, not leave this one.
    EXPECT_EQ(Layout().Model().SelectionStart(), before);
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::Redo));
    EXPECT_EQ(Layout().Model().SelectionStart(), after);
}

TEST_F(LightBesideLayout, ATabChangeFocusesTheFirstControlOfTheNewTab) {
    L& light = Light();
    // Puts the focus on a control of the present tab, so that Ctrl+Tab starts from a known place.
    ASSERT_TRUE(ui::test::Click(light, L::kComment));
    ASSERT_TRUE(light.Item(L::kComment).HasFocus());
    ASSERT_TRUE(ui::test::PressKey(light, L::kComment, ui::KeyTab, ui::ControlHeld));
    // The leading check box that switches the colour on is passed over for its button.
    EXPECT_TRUE(light.Item(L::kHighlight).HasFocus());
}

// A dialog asked for in the Light window, whether the other windows are disabled while it asks or
// not, hands the keys back to the Light window with the focus where it was, never to the frame
// enabled again behind it.
TEST_F(LightBesideLayout, ADialogAskedForInTheWindowHandsTheKeysBackToIt) {
    L& light = Light();
    // Each of these two only queues how the next dialog is closed, one for a common dialog and one
    // for the program's own, and so has to run before the dialog is opened.
    const auto cancelCommon = [] {
        ui::test::WhenCommonDialog([] { ASSERT_TRUE(ui::test::ClickInCommonDialog("Cancel")); });
    };
    const auto escapeOwn = [] {
        ui::test::WhenModal([](ui::Dialog& shown) { ASSERT_TRUE(ui::test::PressKeyInFocus(shown, ui::KeyEscape)); });
    };
    const auto pressTheFocusedButton = [&] { return ui::test::PressKeyInFocus(light, ui::KeySpace); };
    // In the entries, tab is the tab to show and from is the control that must have the focus both
    // before the dialog opens and after it closes.
    const struct {
        const char* dialog;
        int tab;
        int from;
        std::function<void()> closeWhenShown;
        std::function<bool()> open;
    } dialogs[] = {
        {"font from the clue", 0, L::kClue, cancelCommon,
         [&] { return ui::test::PressKeyInFocus(light, 'F', ui::ControlHeld); }},
        {"any character", 0, L::kClue, escapeOwn, [&] { return ui::test::Command(light, 12520); }},
        {"lookup", 0, L::kClue, escapeOwn,
         [&] { return ui::test::PressKeyInFocus(light, ui::KeyReturn, ui::ControlHeld); }},
        {"highlight colour", 1, L::kHighlight, cancelCommon, pressTheFocusedButton},
        {"text font", 1, L::kFont, cancelCommon, pressTheFocusedButton},
    };
    for (const auto& dialog : dialogs) {
        SCOPED_TRACE(dialog.dialog);
        ASSERT_TRUE(ui::test::Choose(light, L::kTabControlId, dialog.tab));
        // The clue is entered with a click and some typing. The buttons are reached with the Tab
        // key, because a click would press them and open the dialog too early.
        if (dialog.from == L::kClue) {
            ASSERT_TRUE(ui::test::ClickAtCharacter(light, L::kClue, 0));
            ASSERT_TRUE(ui::test::TypeInFocus(light, "qzxvwk "));
        } else {
            ASSERT_TRUE(ui::test::TabTo(light, dialog.from));
        }
        // Pending activation and focus messages are handled first, so that the starting state
        // checked below has settled.
        ui::PumpWaitingMessages();
        ASSERT_TRUE(light.IsActive());
        ASSERT_TRUE(light.Item(dialog.from).HasFocus());
        dialog.closeWhenShown();
        ASSERT_TRUE(dialog.open());
        // Returns how many queued steps were left unused: 0 means that the dialog opened and took
        // its step. It also clears any leftover, which would otherwise act on the next pass.
        EXPECT_EQ(ui::test::DropModalSteps(), 0u) << "the dialog showed";
        // The windows may be activated through messages still waiting, so these are handled before
        // asking which window is active.
        ui::PumpWaitingMessages();
        EXPECT_TRUE(light.IsActive());
        EXPECT_FALSE(run->Frame().IsActive());
        EXPECT_TRUE(light.Item(dialog.from).HasFocus());
    }
}

// ---- Layout Selection and Switch Layout ----

class LayoutSelection : public LayoutDialogs {
protected:
    // The fixture folder holds three templates, of which the second in the list is invalid.
    std::string Folder() const { return std::string(LV_FIXTURES_DIR) + "/layout/selection"; }
    std::string Description(const ui::Dialog& dialog) const { return dialog.Item(PVWFolderList::kDescription).Text(); }
    // A folder of templates written here, each a valid header and the given lines, reached by Browse.
    std::filesystem::path WriteTemplates(const std::vector<std::pair<std::string, std::string>>& templates) {
        const std::filesystem::path folder = folder_ / "layouts";
        std::filesystem::create_directories(folder);
        // Written in binary so that the line breaks reach the file exactly as given. Nothing is
        // added after the given lines, which lets a test end a file without a line break.
        for (const auto& [name, lines] : templates)
            std::ofstream(folder / name, std::ios::binary) << "[Lorivane 60]\r\n[Grid 15 15]\r\n" << lines;
        return folder;
    }
    // The answers are in force while the returned object lives, so the caller has to keep it until
    // the browsing is over. The folder is captured by value, as the lambda outlives this
    // function's parameter.
    ui::test::AnswerFileDialogs BrowseTo(const std::filesystem::path& folder) {
        return ui::test::AnswerFileDialogs([folder](ui::FileDialogKind, ui::FileRequest& request) {
            request.path = folder.string();
            return true;
        });
    }
};

TEST_F(LayoutSelection, AnInvalidTemplateCannotBeChosenAndTheLastDescriptionShows) {
    LayoutSelectionViewWindows dialog(&run->Frame(), &Grid(), Folder(), "Missing");
    ui::test::WhenModal([&](ui::Dialog& shown) {
        const ui::Control list = shown.Item(PVWFolderList::kTemplates);
        ASSERT_EQ(list.ItemCount(), 3);
        EXPECT_EQ(list.Selection(), 0) << "a name not in the folder selects the first";
        EXPECT_EQ(Description(shown), "A valid template");
        EXPECT_TRUE(shown.Item(ui::IdOk).IsEnabled());
        ASSERT_TRUE(ui::test::Choose(shown, PVWFolderList::kTemplates, 1));
        EXPECT_EQ(Description(shown), PVWFolderList::kInvalidText);
        EXPECT_FALSE(shown.Item(ui::IdOk).IsEnabled());
        // With an invalid template chosen, neither the double click nor Enter may close the
        // dialog. If one did, the steps below would fail and the chosen name would not be "Twice".
        ui::test::DoubleClick(shown, PVWFolderList::kTemplates, 1);
        ui::test::PressKey(shown, 0, ui::KeyReturn);
        ASSERT_TRUE(ui::test::Choose(shown, PVWFolderList::kTemplates, 2));
        EXPECT_EQ(Description(shown), "The second description");
        // On a valid template the same double click accepts the dialog, which is why Execute()
        // returns OK without a click on the button.
        ASSERT_TRUE(ui::test::DoubleClick(shown, PVWFolderList::kTemplates, 2));
    });
    EXPECT_EQ(dialog.Execute(), ui::IdOk);
    std::string folder;
    std::string name;
    dialog.GetChosenTemplate(folder, name);
    EXPECT_EQ(folder, Folder());
    EXPECT_EQ(name, "Twice");
}

// A description of a line or two reads from the top of its box, as the template list beside it does,
// rather than floating in the middle of the group.
TEST_F(LayoutSelection, TheDescriptionIsDrawnFromTheTopOfItsBox) {
    LayoutSelectionViewWindows dialog(&run->Frame(), &Grid(), Folder(), "Alpha");
    ui::test::WhenModal([&](ui::Dialog& shown) {
        ASSERT_EQ(Description(shown), "A valid template");
        // The box has to be painted before its picture is taken, or no text would be found in it.
        ui::PumpWaitingPaints();
        const ui::Image box = ui::test::ShownOnScreen(shown, PVWFolderList::kDescription);
        // The folder edit below it is one line of text tall.
        const int oneLine = shown.Item(PVWFolderList::kFolder).Bounds().Height();
        // Makes the next check meaningful: in a box over four lines tall, a single line centred
        // would start at least one and a half lines down, and so could not pass for one at the
        // top.
        ASSERT_GT(box.Height(), 4 * oneLine);
        EXPECT_LT(ui::test::FirstInkRow(box), oneLine);
        ASSERT_TRUE(ui::test::Click(shown, ui::IdCancel));
    });
    EXPECT_EQ(dialog.Execute(), ui::IdCancel);
}

TEST_F(LayoutSelection, SwitchingToAnotherShippedTemplateIsOneStepThatUndoTakesBack) {
    // The text of the puzzle layout; a switch must change it, and the undo must restore it
    // exactly.
    const std::string before = run->grid.MacroText("_puzzle", false, OutputNone);
    const std::string current = run->Frame().CurrentContext().names[NewCrosswordContext::LayoutKind];
    const std::size_t steps = Steps();
    const std::size_t messages = boxes.Shown().size();
    std::string chosen;
    ui::test::WhenModal([&](ui::Dialog& shown) {
        const ui::Control list = shown.Item(PVWFolderList::kTemplates);
        ASSERT_GT(list.ItemCount(), 1);
        EXPECT_EQ(list.ItemText(list.Selection()), current);
        // Takes the first row unless that is the current layout, and then the second, so a
        // different template is chosen whatever the order of the list.
        const int other = list.ItemText(0) == current ? 1 : 0;
        chosen = list.ItemText(other);
        ASSERT_TRUE(ui::test::Choose(shown, PVWFolderList::kTemplates, other));
        ASSERT_TRUE(ui::test::Click(shown, ui::IdOk));
    });
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::SwitchLayout));
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(run->grid.UndoDescription(), "Switch Layout");
    EXPECT_EQ(run->Frame().CurrentContext().names[NewCrosswordContext::LayoutKind], chosen);
    // The frame's context takes the new layout's name, but the puzzle type, loaded again from
    // where it is stored, must still name the old one: the switch is for this crossword alone.
    NewCrosswordContext stored;
    ASSERT_TRUE(
        puzzletypes::LoadPuzzleType(stored, puzzletypes::PuzzleTypeIndexFromKey(run->Frame().CurrentContext())));
    EXPECT_EQ(stored.names[NewCrosswordContext::LayoutKind], current) << "the puzzle type keeps its own layout";
    const std::string after = run->grid.MacroText("_puzzle", false, OutputNone);
    EXPECT_NE(after, before);
    EXPECT_FALSE(Flatten(Layout().Model().Document()).empty());
    EXPECT_EQ(boxes.Shown().size(), messages);
    ASSERT_TRUE(Undo());
    EXPECT_EQ(run->grid.MacroText("_puzzle", false, OutputNone), before);
}

TEST_F(LayoutSelection, ATemplateThatCannotBeLoadedIsReportedAsALayoutFileRead) {
    const std::filesystem::path folder = folder_ / "layouts";
    std::filesystem::create_directories(folder);
    const std::filesystem::path vanishing = folder / "Vanishing.lvl";
    // A copy of a valid template, so the list accepts it and OK is enabled until the file is
    // removed.
    std::filesystem::copy_file(std::filesystem::path(Folder()) / "Alpha.lvl", vanishing);
    const std::size_t messages = boxes.Shown().size();
    // This answer also checks the kind and the title of the folder dialog, which BrowseTo() does
    // not look at.
    ui::test::AnswerFileDialogs folders([&](ui::FileDialogKind kind, ui::FileRequest& request) {
        EXPECT_EQ(kind, ui::FileDialogKind::Folder);
        EXPECT_EQ(request.title, LayoutSelectionViewWindows::kBrowseTitle);
        request.path = folder.string();
        return true;
    });
    ui::test::WhenModal([&](ui::Dialog& shown) {
        ASSERT_TRUE(ui::test::Click(shown, LayoutSelectionViewWindows::kBrowse));
        EXPECT_EQ(Description(shown), "A valid template");
        // The file goes between its choice and its loading.
        std::filesystem::remove(vanishing);
        ASSERT_TRUE(ui::test::Click(shown, ui::IdOk));
    });
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::SwitchLayout));
    ASSERT_EQ(boxes.Shown().size(), messages + 1);
    const ui::test::ShownMessageBox& report = boxes.Shown().back();
    EXPECT_EQ(report.caption, "Layout File Read");
    // Searching from position 0 only makes this a test that the message starts with the file's
    // full path.
    EXPECT_EQ(report.text.rfind(folder.string() + "/Vanishing.lvl", 0), 0u) << report.text;
}

// A final line without its line break ends the file unread, so it neither gives nor takes back a
// description.
TEST_F(LayoutSelection, ALastDescriptionLineWithoutItsLineBreakIsNotRead) {
    // The first file has nothing but an unended description, so it must show none. The second has
    // a complete description followed by an unended empty one, which would wipe out "Ended" if it
    // were read.
    const std::filesystem::path folder = WriteTemplates(
        {{"Delta.lvl", "Description=Unended last line"}, {"Foxtrot.lvl", "Description=Ended\r\nDescription="}});
    const auto folders = BrowseTo(folder);
    LayoutSelectionViewWindows dialog(&run->Frame(), &Grid(), Folder(), "Alpha");
    ui::test::WhenModal([&](ui::Dialog& shown) {
        ASSERT_TRUE(ui::test::Click(shown, LayoutSelectionViewWindows::kBrowse));
        // Browsing selects the first template of the new folder, so this is the description of
        // Delta.
        EXPECT_EQ(Description(shown), "");
        ASSERT_TRUE(ui::test::Choose(shown, PVWFolderList::kTemplates, 1));
        EXPECT_EQ(Description(shown), "Ended") << "the unended last line takes nothing back";
        EXPECT_TRUE(shown.Item(ui::IdOk).IsEnabled());
        ASSERT_TRUE(ui::test::Click(shown, ui::IdCancel));
    });
    EXPECT_EQ(dialog.Execute(), ui::IdCancel);
}

// The list offers templates whatever the letter case of their extension; what it offers loads.
TEST_F(LayoutSelection, ATemplateWithItsExtensionInCapitalsSwitchesTheLayout) {
    const std::filesystem::path folder =
        WriteTemplates({{"Echo.LVL", "Description=In capitals\r\n#_puzzle=Echo layout\r\n"}});
    const auto folders = BrowseTo(folder);
    const std::size_t steps = Steps();
    const std::size_t messages = boxes.Shown().size();
    ui::test::WhenModal([&](ui::Dialog& shown) {
        ASSERT_TRUE(ui::test::Click(shown, LayoutSelectionViewWindows::kBrowse));
        // The list shows the name without its extension, here too where the extension is in
        // capitals.
        ASSERT_EQ(shown.Item(PVWFolderList::kTemplates).ItemText(0), "Echo");
        EXPECT_EQ(Description(shown), "In capitals");
        ASSERT_TRUE(ui::test::Click(shown, ui::IdOk));
    });
    ASSERT_TRUE(ui::test::Command(run->Frame(), shellcmd::SwitchLayout));
    EXPECT_EQ(boxes.Shown().size(), messages) << boxes.Shown().back().text;
    EXPECT_EQ(Steps(), steps + 1);
    EXPECT_EQ(run->Frame().CurrentContext().names[NewCrosswordContext::LayoutKind], "Echo");
    // The text after the equals sign of the template's #_puzzle line has become the crossword's
    // layout, which shows that the file was loaded and not merely listed.
    EXPECT_EQ(run->grid.MacroText("_puzzle", false, OutputNone), "Echo layout");
}

}  // namespace
