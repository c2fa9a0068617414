// The Filling tool window applied to the grid as a user edits it.
#include <gtest/gtest.h>

#include <string>
#include <utility>

#include "FillTesting.h"
#include "GridViewTestSupport.h"
#include "dictionary/KZDictionaryList.h"
#include "gridedit/FillingPropertiesViewWindows.h"
#include "platform/ui/TemplateRegistration.h"
#include "platform/ui/Testing.h"

namespace {

using gridedit_test::ViewFixture;
using F = FillingPropertiesViewWindows;
// The undo description that every case in the control table must leave behind, whichever control
// made the change.
constexpr const char* kLabel = "Filling Property Change";

// Starts each test with the Filling window already open on a small grid whose dictionary holds
// just two words. Tests read the undo step count after construction, so anything the setup records
// does not count.
struct FillingFixture : ViewFixture {
    FillingFixture() : ViewFixture(gridedit_test::kSmallBlocked) {
        grid.SetDictionary(fill_testing::WordList({"cat", "dog"}, "filling"), false);
        view->ShowFillingWindow();
    }
    ~FillingFixture() {
        // The view has to go before the dictionaries are released. A base class's members outlive
        // this destructor's body, so without the reset the view would still exist while ReleaseAll
        // runs.
        view.reset();
        KZDictionaryList::ReleaseAll();
    }
    F& Window() { return view->FillingWindow(); }
    // ASSERT_TRUE returns only from this helper, which is why it must be void. A failed tab choice
    // is reported, but the calling test carries on.
    void Tab(int tab) { ASSERT_TRUE(ui::test::Choose(Window(), TabbyPropertiesViewWindows::kTabControlId, tab)); }
};

// All cases run on one fixture, so each starts from the grid and window the earlier ones left. The
// 7 is typed with the override already on, and the down gimmick is separated while the across one
// is reversible. Undo steps are therefore compared as a difference, not as a total.
TEST(FillingProperties, EachControlAppliesAtOnceAsOneUndoStep) {
    FillingFixture f;
    // A case pairs an action on the window with a check that reads only the grid, so a control
    // that merely looks changed does not pass.
    const struct {
        const char* what;
        int tab;
        std::function<bool(F&)> act;
        std::function<bool(const Grid&)> applied;
    } cases[] = {
        {"interactive", 0, [](F& w) { return ui::test::Click(w, F::kInteractive); },
         [](const Grid& g) { return g.SettingValue(GridSetting::StartManual) == 1; }},
        {"maximum fills overridden", 1, [](F& w) { return ui::test::Click(w, F::kOwnMaximumFills); },
         [](const Grid& g) { return g.Setting(GridSetting::MaximumSolutions).IsOverridden(); }},
        {"maximum fills typed", 1, [](F& w) { return ui::test::Type(w, F::kMaximumFills, "7"); },
         [](const Grid& g) { return g.SettingValue(GridSetting::MaximumSolutions) == 7; }},
        {"beeps chosen", 1, [](F& w) { return ui::test::Choose(w, F::kBeeps, 2); },
         [](const Grid& g) { return g.SettingValue(GridSetting::BellMode) == 2; }},
        {"result box chosen", 1, [](F& w) { return ui::test::Choose(w, F::kResultBox, 1); },
         [](const Grid& g) { return g.SettingValue(GridSetting::ResultDialog) == 1; }},
        {"pattern typed", 2, [](F& w) { return ui::test::Type(w, F::kPattern, "C??"); },
         [](const Grid& g) { return g.Pattern(true) == MaybeText("C??"); }},
        {"reversible", 3, [](F& w) { return ui::test::Click(w, F::kReversible); },
         [](const Grid& g) { return g.GimmickType(true) == 12; }},
        {"separate down gimmick", 3, [](F& w) { return ui::test::Click(w, F::kSeparateGimmick); },
         [](const Grid& g) { return g.HasSeparateDownGimmick(); }},
    };
    for (const auto& c : cases) {
        f.Tab(c.tab);
        // Counted after the tab is chosen, so that only the control's own action can account for
        // the one extra step.
        const std::size_t steps = f.grid.UndoStepCount();
        ASSERT_TRUE(c.act(f.Window())) << c.what;
        EXPECT_TRUE(c.applied(f.grid)) << c.what;
        EXPECT_EQ(f.grid.UndoStepCount(), steps + 1) << c.what;
        EXPECT_EQ(f.grid.UndoDescription(), kLabel) << c.what;
        // Names the pattern edit after every case, whichever control the case used, so the result
        // is not asserted.
        ui::test::LeaveControl(f.Window(), F::kPattern);
    }
}

TEST(FillingProperties, ShowingTheSettingsInTheirEditsOverridesNothingAndRecordsNoStep) {
    FillingFixture f;
    // Taken before the tab is opened, so a step recorded while the edits are being filled would
    // show in the final comparison.
    const std::size_t steps = f.grid.UndoStepCount();
    f.Tab(1);
    // A braced list can be deduced only if all its pairs have one type, here GridSetting with int.
    for (const auto& [setting, edit] : {std::pair{GridSetting::NormalCommonality, int(F::kNormal)},
                                        std::pair{GridSetting::UnchCommonality, int(F::kUnch)},
                                        std::pair{GridSetting::MaximumSolutions, int(F::kMaximumFills)}}) {
        // SettingValue gives a number even while the grid does not override the setting. The edit
        // must show that number without turning it into an override.
        EXPECT_EQ(f.Window().Item(edit).Text(), std::to_string(f.grid.SettingValue(setting))) << edit;
        EXPECT_FALSE(f.grid.Setting(setting).IsOverridden()) << edit;
    }
    EXPECT_EQ(f.grid.UndoStepCount(), steps);
}

// Each number with arrows, read from the window's controls, left after typing shows what its setting
// holds: a number beyond the arrows' range shows the end the setting stops at, one within it stays.
TEST(FillingProperties, ATypedNumberShowsWhatItsSettingHoldsOnceLeft) {
    FillingFixture f;
    f.Tab(1);
    int numbers = 0;
    // Going through the registered templates finds the numbers by their arrows instead of by a
    // list of ids, so one added to the dialog is tested too.
    for (const ui::DialogTemplate& shown : ui::RegisteredTemplates()) {
        if (shown.resourceId != F::kDialogId) continue;
        for (const ui::ControlTemplate& arrows : shown.controls) {
            // An edit belongs to the arrows through buddyId. Arrows with a buddy of 0 have no edit
            // to type into.
            if (arrows.kind != ui::ControlKind::UpDown || arrows.buddyId == 0) continue;
            ++numbers;
            // The limits come from the live control, so the expected texts follow whatever range
            // the window has set.
            const int low = f.Window().Item(arrows.id).RangeLow();
            const int high = f.Window().Item(arrows.id).RangeHigh();
            // For the maximum fills, with a range of 1 to 10, the typed texts are 500, 9999, -6,
            // 10 and 1, and the edit must show 10, 10, 1, 10 and 1. The fixed 9999 only fits while
            // every range ends below it. The low end comes last, so that is the value each setting
            // is left with.
            const struct {
                std::string typed;
                std::string shown;
            } cases[] = {{std::to_string(high + 490), std::to_string(high)},
                         {"9999", std::to_string(high)},
                         {std::to_string(low - 7), std::to_string(low)},
                         {std::to_string(high), std::to_string(high)},
                         {std::to_string(low), std::to_string(low)}};
            for (const auto& c : cases) {
                ASSERT_TRUE(ui::test::Type(f.Window(), arrows.buddyId, c.typed)) << arrows.buddyId;
                ASSERT_TRUE(ui::test::LeaveControl(f.Window(), arrows.buddyId));
                EXPECT_EQ(f.Window().Item(arrows.buddyId).Text(), c.shown) << arrows.buddyId << ": " << c.typed;
            }
        }
    }
    // Without this count the test would pass even if no template or arrows matched. Adding or
    // removing a number with arrows means changing it.
    EXPECT_EQ(numbers, 3);
    // The loop's last case typed the low end, so the setting itself must hold 1, not just the
    // edit.
    EXPECT_EQ(f.grid.SettingValue(GridSetting::MaximumSolutions), 1);
    // Repeats one clamp with literal numbers, which does not depend on the range read from the
    // control: 500 must end as 10 in both the edit and the setting.
    ASSERT_TRUE(ui::test::Type(f.Window(), F::kMaximumFills, "500"));
    ASSERT_TRUE(ui::test::LeaveControl(f.Window(), F::kMaximumFills));
    EXPECT_EQ(f.Window().Item(F::kMaximumFills).Text(), "10");
    EXPECT_EQ(f.grid.SettingValue(GridSetting::MaximumSolutions), 10);
}

TEST(FillingProperties, TypingInOneEditIsOneStepAndAnotherEditStartsTheNext) {
    FillingFixture f;
    f.Tab(2);
    // Giving down its own pattern is a change in itself, so it is made before the steps are
    // counted.
    ASSERT_TRUE(ui::test::Click(f.Window(), F::kOwnDownPattern));
    const std::size_t steps = f.grid.UndoStepCount();
    ASSERT_TRUE(ui::test::Type(f.Window(), F::kPattern, "CA?"));
    EXPECT_EQ(f.grid.UndoStepCount(), steps + 1);
    // The first edit is not explicitly left beforehand. Going on to type in a different edit must
    // be enough to begin a new step.
    ASSERT_TRUE(ui::test::Type(f.Window(), F::kDownPattern, "D?G"));
    EXPECT_EQ(f.grid.UndoStepCount(), steps + 2);
    // True asks for the across pattern and false for the down one, and neither edit may have
    // written to the other's.
    EXPECT_EQ(f.grid.Pattern(true), MaybeText("CA?"));
    EXPECT_EQ(f.grid.Pattern(false), MaybeText("D?G"));
}

TEST(FillingProperties, LatentLettersFromAnotherTypeStartWithAllOptionsAndKeepThemOtherwise) {
    FillingFixture f;
    f.Tab(3);
    // The latent types are numbered 4 plus their option bits 1, 2 and 4, so all three options
    // together give 4 + 1 + 2 + 4 = 11.
    ASSERT_TRUE(ui::test::Click(f.Window(), F::kLatent));
    EXPECT_EQ(f.grid.GimmickType(true), 11);
    for (int id : {F::kAllOccurrences, F::kConsecutive, F::kInOrder})
        EXPECT_EQ(f.Window().Item(id).Check(), ui::Checked) << id;
    EXPECT_FALSE(f.Window().Item(F::kConsecutive).IsEnabled()) << "distributed letters have no order";
    // Clearing this option takes away bit 1, so 11 becomes 10 and the other two options stay set.
    ASSERT_TRUE(ui::test::Click(f.Window(), F::kAllOccurrences));
    EXPECT_EQ(f.grid.GimmickType(true), 4 + 2 + 4) << "its option bit cleared";
    // Type 5 is latent letters with only the all-occurrences bit, 4 + 1. It is set on the grid
    // directly, so the window has to be updated from the grid before the click.
    f.grid.SetGimmick(5, true, true);
    f.Window().UpdateFromGrid(&f.grid);
    // Clicks the type the grid already has. If this were handled like a change from another type,
    // the result would be 11 instead of 5.
    ui::test::Click(f.Window(), F::kLatent);
    EXPECT_EQ(f.grid.GimmickType(true), 5) << "already latent letters: the options stay";
    // Without a separate down gimmick both directions show checked and cannot be chosen.
    EXPECT_EQ(f.Window().Item(F::kAcross).Check(), ui::Checked);
    EXPECT_EQ(f.Window().Item(F::kDown).Check(), ui::Checked);
    EXPECT_FALSE(f.Window().Item(F::kDown).IsEnabled());
}

TEST(FillingProperties, ADownPatternOfItsOwnStopsTheAcrossPatternApplyingToDownLights) {
    FillingFixture f;
    f.Tab(2);
    ASSERT_TRUE(ui::test::Type(f.Window(), F::kPattern, "C??"));
    EXPECT_EQ(f.Window().Item(F::kPatternCaption).Text(), "QEL patte&rn for all lights:");
    EXPECT_FALSE(f.Window().Item(F::kDownPattern).IsEnabled());
    ASSERT_TRUE(ui::test::Click(f.Window(), F::kOwnDownPattern));
    // An own down pattern starts as empty text, which is different from having none. The second
    // click below takes it away again, and Pattern(false) then holds no value at all.
    EXPECT_EQ(f.grid.Pattern(false), MaybeText(""));
    EXPECT_EQ(f.grid.Pattern(true), MaybeText("C??"));
    EXPECT_EQ(f.Window().Item(F::kPatternCaption).Text(), "QEL patte&rn for across lights:");
    EXPECT_TRUE(f.Window().Item(F::kDownPattern).IsEnabled());
    // The picture is only written out; nothing here compares it.
    ui::test::SavePng(f.Window().Grab(), LV_TEST_TMP_DIR + "/filling-properties.png");
    ASSERT_TRUE(ui::test::Click(f.Window(), F::kOwnDownPattern));
    EXPECT_FALSE(f.grid.Pattern(false).has_value());
}

TEST(FillingProperties, WhileAFillRunsTheControlsStayDisabledAlsoWhenRefilled) {
    FillingFixture f;
    f.view->SetFillingState(true);
    // Reads the controls afresh at each call and gives false as soon as one of the three is
    // enabled.
    const auto disabled = [&] {
        for (int id : {F::kInteractive, F::kDictionary, F::kChangeDictionary})
            if (f.Window().Item(id).IsEnabled()) return false;
        return true;
    };
    EXPECT_TRUE(disabled());
    // Refills the window in two ways, directly and through the view's own change notice, since
    // either could enable the controls again from the grid's state.
    f.Window().UpdateFromGrid(&f.grid);
    f.view->GridChanged();
    EXPECT_TRUE(disabled()) << "a refill keeps them disabled";
    // Click reports false for a disabled control, so the helper's result shows that the user
    // cannot work it.
    EXPECT_FALSE(ui::test::Click(f.Window(), F::kInteractive));
    f.view->SetFillingState(false);
    EXPECT_TRUE(f.Window().Item(F::kInteractive).IsEnabled());
}

// The six gimmick types are one group from the keyboard: Down goes round them all, each one it lands
// on setting the gimmick, and Tab leaves the group for the options of the checked type.
TEST(FillingProperties, TheArrowsGoRoundTheSixGimmickTypesAndTabLeavesForTheCheckedTypesOptions) {
    // The table is in keyboard order, not in order of type number, and starts with the stop after
    // No gimmick. Six presses of Down thus end where they began, with type 0. Latent gives 11
    // because it is reached from another type and so starts with all its options.
    FillingFixture f;
    f.Tab(3);
    F& window = f.Window();
    const struct {
        int radio;
        int type;
    } round[] = {{F::kReversible, 12},  {F::kLatent, 11},  {F::kMisprint, 2},
                 {F::kSubstitution, 1}, {F::kPlayfair, 3}, {F::kNoGimmick, 0}};
    ASSERT_TRUE(ui::test::TabTo(window, F::kNoGimmick));
    for (const auto& step : round) {
        ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyDown)) << step.radio;
        EXPECT_TRUE(window.Item(step.radio).HasFocus()) << step.radio;
        EXPECT_EQ(window.Item(step.radio).Check(), ui::Checked) << step.radio;
        EXPECT_EQ(f.grid.GimmickType(true), step.type) << step.radio;
    }
    // Up from No gimmick goes round the ring backwards to Playfair, the entry just before it in
    // the table.
    ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyUp));
    ASSERT_TRUE(window.Item(F::kPlayfair).HasFocus());
    ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyTab));
    EXPECT_TRUE(window.Item(F::kPlayfairKey).HasFocus());
    // Going back into the group must land on the checked type, not on whichever radio stands at
    // its edge.
    ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyTab, ui::ShiftHeld));
    EXPECT_TRUE(window.Item(F::kPlayfair).HasFocus()) << "the group's one stop";
}

// With a gimmick for each direction, Across and Down are one pair and one tab stop: the arrows move
// between them, and the type then chosen is the checked direction's.
TEST(FillingProperties, AcrossAndDownAreOnePairThatTheArrowsMoveBetween) {
    FillingFixture f;
    f.Tab(3);
    F& window = f.Window();
    // This key press names its control, while those after it go to whatever has the focus. Each
    // step therefore depends on where the one before left it.
    ASSERT_TRUE(ui::test::PressKey(window, F::kSeparateGimmick, ui::KeySpace));
    ASSERT_TRUE(f.grid.HasSeparateDownGimmick());
    ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyTab));
    ASSERT_TRUE(window.Item(F::kAcross).HasFocus());
    ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyRight));
    EXPECT_TRUE(window.Item(F::kDown).HasFocus());
    EXPECT_EQ(window.Item(F::kDown).Check(), ui::Checked);
    EXPECT_EQ(window.Item(F::kAcross).Check(), ui::Unchecked);
    ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyTab));
    ASSERT_TRUE(window.Item(F::kNoGimmick).HasFocus()) << "one stop for the pair";
    ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyDown));
    // Down from No gimmick picks the reversible type, 12, for the checked direction only; the
    // across gimmick stays 0.
    EXPECT_EQ(f.grid.GimmickType(false), 12);
    EXPECT_EQ(f.grid.GimmickType(true), 0);
    // Shift+Tab returns to the checked half of the pair, which is now Down.
    ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyTab, ui::ShiftHeld));
    ASSERT_TRUE(window.Item(F::kDown).HasFocus());
    ASSERT_TRUE(ui::test::PressKeyInFocus(window, ui::KeyLeft));
    EXPECT_EQ(window.Item(F::kAcross).Check(), ui::Checked);
    // Moving to Across also switches the type radios to that direction's gimmick: type 0 shows as
    // No gimmick, although down still has 12.
    EXPECT_EQ(window.Item(F::kNoGimmick).Check(), ui::Checked) << "the across gimmick shown";
}

}  // namespace
