/*
 * Drives the grid editor's property windows and dialogs through simulated clicks, typing and keys,
 * then checks the settings, the shown texts and the undo description they leave behind. The tests
 * of the properties window share a fixture that opens it on a small blocked grid, and change
 * settings either directly or through its controls. For a modal dialog the test hands a callback
 * to WhenModal first, then calls Execute or RunCommand; the callback works the dialog and closes
 * it with OK or Cancel. Lengths are held in twips, 20 to a point and 1440 to an inch, so 15 typed
 * in points is held as 300. After ClearUndo, an empty undo description means that no step was
 * recorded.
 */
#include <gtest/gtest.h>

#include <cstdio>
#include <cstdlib>
#include <set>
#include <string>
#include <vector>

#include "GridViewTestSupport.h"
#include "gridedit/GridCommands.h"
#include "gridedit/GridDimensionsViewWindows.h"
#include "gridedit/GridPropertiesViewWindows.h"
#include "gridedit/GridResizeViewWindows.h"
#include "gridedit/UnchModelViewWindows.h"
#include "gridedit/ViewPropertiesViewWindows.h"
#include "platform/gdi/ScreenTextMeasure.h"
#include "platform/ui/Application.h"
#include "platform/ui/Testing.h"
#include "propview/MeasurementUnit.h"

namespace {

using gridedit_test::ViewFixture;
using G = GridPropertiesViewWindows;
using V = ViewPropertiesViewWindows;
using D = GridDimensionsViewWindows;
using R = GridResizeViewWindows;
using U = UnchModelViewWindows;

// The values are the positions of the tabs in the window. They are passed to Choose, compared with
// SelectedTab and used as the number of Ctrl+Tab presses, so their order must match the order of
// the tabs.
enum Tab { AppearanceTab, NumberingTab, EditingTab, EnumerationsTab, AnswersTab };

// Opens the properties window over the small blocked grid with points as the unit. The unit is set
// before the window opens, so a test that types a cell size can count on 20 twips to each unit
// typed unless it changes the unit itself.
struct PropertiesFixture : ViewFixture {
    PropertiesFixture() : ViewFixture(gridedit_test::kSmallBlocked) {
        view->Dimension(UnitType).SetOverride(0);
        view->Show(true);
        view->ShowAppearanceWindow();
    }
    G& Window() { return view->AppearanceWindow(); }
    // Takes a plain int, so that both the enumerators and a loop's number can be passed. Being a
    // void helper with an ASSERT, it returns early on a failure without ending the test that
    // called it.
    void Tab(int tab) { ASSERT_TRUE(ui::test::Choose(Window(), TabbyPropertiesViewWindows::kTabControlId, tab)); }
    int Style() const { return grid.SettingValue(GridSetting::EnumerationStyle); }
};

// Styles 1 to 3 are the plain forms, and light length adds 3 to the style that has such a form: 3
// becomes 6, and a second click takes it back to 3. The spaces button gives 1, where the box has
// to be disabled, and the word digits button gives 2.
TEST(GridProperties, EnumerationStyleButtonsAndTheLightLengthBoxEncodeTheStyle) {
    PropertiesFixture f;
    f.grid.Setting(GridSetting::EnumerationStyle).SetOverride(3);
    f.Tab(EnumerationsTab);
    ASSERT_EQ(f.Window().Item(G::kWordsSpelled).Check(), ui::Checked);
    ASSERT_TRUE(ui::test::Click(f.Window(), G::kLightLength));
    EXPECT_EQ(f.Style(), 6);
    ASSERT_TRUE(ui::test::Click(f.Window(), G::kLightLength));
    EXPECT_EQ(f.Style(), 3);
    ASSERT_TRUE(ui::test::Click(f.Window(), G::kSpaces));
    EXPECT_EQ(f.Style(), 1);
    EXPECT_FALSE(f.Window().Item(G::kLightLength).IsEnabled()) << "style 1 has no light-length form";
    ASSERT_TRUE(ui::test::Click(f.Window(), G::kWordDigits));
    EXPECT_EQ(f.Style(), 2);
    EXPECT_EQ(f.grid.UndoDescription(), "Grid Property Change");
}

// One box serves two settings. The enumeration style is overridden and the answer style is not, so
// the same control has to change from checked to unchecked when the tab changes.
TEST(GridProperties, CustomizedFollowsTheTab) {
    PropertiesFixture f;
    f.grid.Setting(GridSetting::EnumerationStyle).SetOverride(4);
    f.grid.Setting(GridSetting::AnswerStyle).SetOverridden(false);
    f.Tab(EnumerationsTab);
    EXPECT_EQ(f.Window().Item(G::kCustomized).Check(), ui::Checked);
    f.Tab(AnswersTab);
    EXPECT_EQ(f.Window().Item(G::kCustomized).Check(), ui::Unchecked);
}

// Ctrl+Tab to a tab that opens with a radio group reaches the group at its checked button, as Tab
// does, and never at another button of the group, where Space would change the setting unasked.
TEST(GridProperties, CtrlTabToARadioTabFocusesItsCheckedButton) {
    // Both rows use style 3, so the button that must take the focus is the one for that style and
    // depends on the setting, not on its place in the group.
    const struct {
        int tab;
        GridSetting setting;
        int style;
        int checked;
    } cases[] = {{EnumerationsTab, GridSetting::EnumerationStyle, 3, G::kWordsSpelled},
                 {AnswersTab, GridSetting::AnswerStyle, 3, G::kAnswerTitle}};
    for (const auto& c : cases) {
        PropertiesFixture f;
        f.grid.Setting(c.setting).SetOverride(c.style);
        // The override is set on the grid directly, so the window is refreshed to show the right
        // checked button before the first key.
        f.Window().UpdateControls(&f.grid);
        // Starts from tab 0 and moves one tab a press, so the enumerations tab takes three presses
        // and the answers tab four. Each key goes to whatever control has the focus, because the
        // press before it has moved the focus.
        for (int step = 0; step < c.tab; ++step)
            ASSERT_TRUE(ui::test::PressKeyInFocus(f.Window(), ui::KeyTab, ui::ControlHeld)) << c.tab;
        ASSERT_EQ(f.Window().SelectedTab(), c.tab);
        ASSERT_EQ(f.Window().Item(c.checked).Check(), ui::Checked) << c.tab;
        EXPECT_TRUE(f.Window().Item(c.checked).HasFocus()) << c.tab;
    }
}

// The user's default of each group's setting, as a new view reads it from the settings file.
struct SavedDefaults {
    // The order of the fields matters: ReadDefaults and the table of changed values both fill the
    // struct by position.
    int numbering, symmetry, enumeration, answer, cellWidth;
    // Compares all five fields, which is how a test sees that the settings of the other tabs were
    // left alone.
    friend bool operator==(const SavedDefaults&, const SavedDefaults&) = default;
};

// Builds a new grid and view on each call, so the values come from the settings as saved and not
// from an open window. Four of them are grid settings; the cell width is a dimension of the view.
// The grid is declared first because the view holds a pointer to it and must be destroyed before
// it.
SavedDefaults ReadDefaults() {
    Grid grid;
    testing_support::BlockedGrid(grid, gridedit_test::kSmallBlocked);
    GridViewWindows view(&grid);
    return {grid.Setting(GridSetting::NumbersOff).GetDefault(), grid.Setting(GridSetting::SymmetryType).GetDefault(),
            grid.Setting(GridSetting::EnumerationStyle).GetDefault(),
            grid.Setting(GridSetting::AnswerStyle).GetDefault(), view.Dimension(CellWidth).GetDefault()};
}

// Changes all five settings, saves from one tab and expects a single default to move. On the
// numbering tab, for example, numbering has to become 2 while the other four defaults stay as they
// were.
TEST(GridProperties, SaveAsDefaultsOnATabSavesExactlyThatTabsSettings) {
    // Each value has to differ from the default that holds without a saved file, or a save that
    // did nothing would pass for its tab.
    const SavedDefaults changed{2, 3, 7, 4, 420};
    const struct {
        Tab tab;
        // A pointer to member lets each row name the one field its tab may save, so the same loop
        // body can copy that field alone.
        int SavedDefaults::*field;
    } cases[] = {{NumberingTab, &SavedDefaults::numbering},
                 {EditingTab, &SavedDefaults::symmetry},
                 {EnumerationsTab, &SavedDefaults::enumeration},
                 {AnswersTab, &SavedDefaults::answer},
                 {AppearanceTab, &SavedDefaults::cellWidth}};
    for (const auto& c : cases) {
        PropertiesFixture f;
        // Each case starts from a settings file without saved defaults.
        std::remove(std::getenv("LORIVANE_SETTINGS_FILE"));
        // Read after the settings file is removed, so that a default saved by the case before is
        // not taken for the starting point.
        const SavedDefaults before = ReadDefaults();
        f.grid.Setting(GridSetting::NumbersOff).SetOverride(changed.numbering);
        f.grid.Setting(GridSetting::SymmetryType).SetOverride(changed.symmetry);
        f.grid.Setting(GridSetting::EnumerationStyle).SetOverride(changed.enumeration);
        f.grid.Setting(GridSetting::AnswerStyle).SetOverride(changed.answer);
        f.view->Dimension(CellWidth).SetOverride(changed.cellWidth);
        f.Tab(c.tab);
        ASSERT_TRUE(ui::test::Click(f.Window(), G::kSaveDefaults));
        // The expected result is the old defaults with only this tab's field replaced. A second
        // default that was saved as well makes the comparison fail.
        SavedDefaults wanted = before;
        wanted.*c.field = changed.*c.field;
        EXPECT_EQ(ReadDefaults(), wanted) << "tab " << c.tab;
    }
}

TEST(GridProperties, ACellSizeChangeScalesFromTheSameSnapshot) {
    PropertiesFixture f;
    // Clears the overrides from PaperSize to SmartQuotes, so that the loop at the end can show
    // that scaling the cell put none of them back. The loops need these enumerators to be
    // consecutive, and the cell width and height, which are overridden here, to lie outside them.
    for (int i = PaperSize; i <= SmartQuotes; ++i) f.view->Dimension(i).SetOverridden(false);
    f.view->Dimension(CellWidth).SetOverride(300);
    f.view->Dimension(CellHeight).SetOverride(300);
    FontRecord font = f.view->Appearance().textFont.Get();
    font.font.height = -285;
    f.view->Appearance().textFont.SetOverride(font);
    // The window was opened by the fixture, before these sizes were set. Taking the snapshot again
    // makes 300, 300 and -285 the sizes that scaling starts from.
    f.Window().SnapshotSettings();
    ASSERT_EQ(f.Window().Item(G::kScaleAll).Check(), ui::Checked);
    ASSERT_TRUE(ui::test::Type(f.Window(), G::kCellWidth, "18"));  // points: 360 twips
    ASSERT_TRUE(ui::test::LeaveControl(f.Window(), G::kCellWidth));
    EXPECT_EQ(f.view->GetIntSetting(CellWidth), 360);
    EXPECT_EQ(f.view->GetIntSetting(CellHeight), 360);
    // With scale all checked, the font follows the width: 360 / 300 is 1.2, and -285 times 1.2 is
    // -342. The height is negative, so the sign has to survive the scaling.
    EXPECT_EQ(f.view->Appearance().textFont.Get().font.height, -342);
    ASSERT_TRUE(ui::test::Type(f.Window(), G::kCellWidth, "16.5"));
    ASSERT_TRUE(ui::test::LeaveControl(f.Window(), G::kCellWidth));
    // 16.5 points is 330 twips, and the height follows: 300 times 330 / 300 is 330.
    EXPECT_EQ(f.view->GetIntSetting(CellHeight), 330);
    for (int i = PaperSize; i <= SmartQuotes; ++i) EXPECT_FALSE(f.view->Dimension(i).IsOverridden()) << i;
}

// A cell size typed in any of the units, left for the next control, comes back as it was typed
// wherever the twips it is held in take it, 12 millimetres included; one beyond what the setting
// takes shows what the setting holds.
TEST(GridProperties, ACellSizeTypedInEachUnitComesBackAsTyped) {
    PropertiesFixture f;
    for (int unit = 0; unit < kMeasurementUnitCount; ++unit) {
        f.view->Dimension(UnitType).SetOverride(unit);
        // The unit is changed behind the window's back, so the edits are refreshed before anything
        // is typed in the new unit.
        f.Window().UpdateControls(&f.grid);
        for (const int edit : {G::kCellWidth, G::kCellHeight}) {
            const int setting = edit == G::kCellWidth ? CellWidth : CellHeight;
            // A whole number, a fraction, a value below one and one far too large: 0.9 points is
            // 18 twips, while 99999 points would be 1999980.
            for (const std::string typed : {"12", "12.5", "0.9", "99999"}) {
                SCOPED_TRACE("unit " + std::to_string(unit) + ", " + std::to_string(edit) + ": " + typed);
                ASSERT_TRUE(ui::test::Type(f.Window(), edit, typed));
                ASSERT_TRUE(ui::test::LeaveControl(f.Window(), edit));
                const int held = f.view->GetIntSetting(setting);
                const std::string shown = f.Window().Item(edit).Text();
                // Tells the two outcomes apart by what the setting holds. If it took the typed
                // size, the edit must keep the text exactly; otherwise the edit must show the held
                // size formatted in the current unit.
                if (held == ParseTwips(unit, typed))
                    EXPECT_EQ(shown, typed);
                else
                    EXPECT_EQ(shown, FormatTwips(unit, held));
            }
        }
    }
    // States the millimetre case without the condition above, which would also accept a
    // reformatted text if the setting held another size. 12 mm is about 680.3 twips, and 680 twips
    // is about 11.99 mm, so the text has to come back as 12 although the held size is not exact.
    f.view->Dimension(UnitType).SetOverride(3);
    f.Window().UpdateControls(&f.grid);
    ASSERT_TRUE(ui::test::Type(f.Window(), G::kCellWidth, "12"));
    ASSERT_TRUE(ui::test::LeaveControl(f.Window(), G::kCellWidth));
    EXPECT_EQ(f.Window().Item(G::kCellWidth).Text(), "12") << "millimetres";
}

// The lowest row of a picture with a dark pixel between two columns, within [top, bottom); -1 for none.
int LowestInk(const ui::Image& shot, int left, int right, int top, int bottom) {
    constexpr int kDark = 100;
    // Goes up from the bottom, so the first dark pixel found is on the lowest row. An empty range
    // of rows or columns gives -1.
    for (int y = bottom - 1; y >= top; --y)
        for (int x = left; x < right; ++x) {
            const ui::Colour c = shot.Pixel(x, y);
            // All three channels have to be dark, so a strongly coloured pixel such as pure red
            // does not count as ink.
            if (ui::RedOf(c) < kDark && ui::GreenOf(c) < kDark && ui::BlueOf(c) < kDark) return y;
        }
    return -1;
}

// The font box of a letter, from its ascent above the baseline to its descent below, lies in the
// middle of the cell in each face the user chooses, whatever share of the box the face puts below
// its baseline.
TEST(GridProperties, ALetterStaysCentredInItsCellInEachFaceChosen) {
    PropertiesFixture f;
    constexpr int kTwipsPerPixel = 15;  // the fixture's 96 pixels per inch
    constexpr int kCellTwips = 1500;
    constexpr int kFontTwips = 1200;
    f.view->Dimension(CellWidth).SetOverride(kCellTwips);
    f.view->Dimension(CellHeight).SetOverride(kCellTwips);
    // An offset of the letter would shift it away from the middle and be measured as an error, so
    // both are zeroed.
    f.view->Dimension(GlyphOffsetX).SetOverride(0);
    f.view->Dimension(GlyphOffsetY).SetOverride(0);
    FontRecord font = f.view->Appearance().textFont.Get();
    font.font.height = -kFontTwips;
    f.view->Appearance().textFont.SetOverride(font);
    // A letter that stands on its baseline with a flat foot.
    f.grid.CellAt(0, 0)->EnterLetter('I');
    f.grid.Refresh();
    f.Tab(AppearanceTab);

    // 1500 / 15 makes the cell 100 pixels wide and high, and the 1200 twip font is 80 pixels high.
    const int cell = kCellTwips / kTwipsPerPixel;
    // The first cell begins inside the border, so its scaled thickness is added to the origin of
    // the grid on each axis.
    const int left = f.view->GridOrigin() + f.view->Dimension(BorderWidth).GetScaled(f.view->XScale());
    const int top = f.view->GridOrigin() + f.view->Dimension(BorderHeight).GetScaled(f.view->YScale());
    const int centre = left + cell / 2;
    const gdi::ScreenTextMeasure screen;
    std::set<int> baselines;
    for (const std::string face : {"DejaVu Sans", "Liberation Mono"}) {
        // Answers the font dialog that the click on the text font button opens, for as long as
        // this object is in scope. It must exist before the click, and it changes only the face,
        // so the size set above stays.
        ui::test::AnswerFontDialogs fonts([&](ui::FontRequest& request) {
            request.font.SetFaceName(face);
            return true;
        });
        ASSERT_TRUE(ui::test::Click(f.Window(), G::kTextFont));
        ASSERT_EQ(f.view->Appearance().textFont.Get().font.faceName, face);
        // Lets the waiting messages run before the picture is taken, so that it shows the new
        // face.
        ui::PumpWaitingMessages();
        const ui::Image shot = f.view->Grab();
        ASSERT_TRUE(ui::test::SavePng(shot, LV_TEST_TMP_DIR + "/grid-letter-" + face + ".png"));
        // Looks only at a strip of 12 pixels to each side of the middle, where the stem of the
        // letter stands, and leaves out the lowest 12 of the cell's 100 rows, so that a dark line
        // at its bottom edge is not taken for the foot of the letter.
        const int foot = LowestInk(shot, centre - cell / 8, centre + cell / 8, top, top + cell - cell / 8);
        ASSERT_GE(foot, 0) << face;
        // The baseline is the edge just under the lowest row of ink, hence one more than that row.
        const int baseline = foot + 1;
        platform::LogFont pixels = f.view->Appearance().textFont.Get().font;
        // The font record is in twips, but the measure works in pixels: -1200 / 15 is -80. The
        // sign is kept because a negative height in a LogFont means the height of the characters,
        // without the internal leading.
        pixels.height = -kFontTwips / kTwipsPerPixel;
        // The box runs from baseline - ascent to baseline + descent, so twice its middle is the
        // sum of the two. With an ascent of 74, a descent of 18 and a cell at 0, a baseline of 78
        // gives 156 - 74 + 18 = 100, the height of the cell. Doubling avoids halves, and the
        // tolerance of 2 is therefore one pixel.
        const gdi::FontMetrics metrics = screen.Metrics(pixels);
        // Twice the middle of the font box against twice the middle of the cell, to a pixel.
        EXPECT_NEAR(2 * baseline - metrics.ascent + metrics.descent, 2 * top + cell, 2)
            << face << ": baseline " << baseline << ", ascent " << metrics.ascent << ", descent " << metrics.descent;
        baselines.insert(baseline);
    }
    // Equal baselines would mean that the two faces do not put the centring to the test, since a
    // fixed baseline could then pass for both.
    EXPECT_EQ(baselines.size(), 2U) << "the letter moves with the face";
}

// Leaving the edit records a step only if the size changed, while Enter records one even for the
// same 15 points, which is 300 twips. Escape drops the typed 40 and shows the held size again.
// Neither key may close the window.
TEST(GridProperties, EnterAppliesACellSizeAndEscapeTakesItBack) {
    PropertiesFixture f;
    f.view->Dimension(CellWidth).SetOverride(300);
    f.grid.ClearUndo();
    ASSERT_TRUE(ui::test::Type(f.Window(), G::kCellWidth, "15"));
    ASSERT_TRUE(ui::test::LeaveControl(f.Window(), G::kCellWidth));
    EXPECT_EQ(f.grid.UndoDescription(), "") << "the same width again is no change";
    f.Window().Item(G::kCellWidth).SetFocus();
    ASSERT_TRUE(ui::test::PressKey(f.Window(), G::kCellWidth, ui::KeyReturn));
    EXPECT_EQ(f.view->GetIntSetting(CellWidth), 300);
    EXPECT_EQ(f.grid.UndoDescription(), "Grid Property Change") << "Enter always records a step";
    EXPECT_TRUE(f.Window().IsViewShown());
    ASSERT_TRUE(ui::test::Type(f.Window(), G::kCellWidth, "40"));
    ASSERT_TRUE(ui::test::PressKey(f.Window(), G::kCellWidth, ui::KeyEscape));
    EXPECT_EQ(f.Window().Item(G::kCellWidth).Text(), "15");
    EXPECT_TRUE(f.Window().IsViewShown());
    EXPECT_EQ(f.view->GetIntSetting(CellWidth), 300);
}

// Button 612 sets symmetry type 2. A single Undo has to bring back 0, the type the grid starts
// with, which shows that the click left no second change behind.
TEST(GridProperties, ASymmetryClickIsOneStep) {
    PropertiesFixture f;
    f.grid.ClearUndo();
    f.Tab(EditingTab);
    EXPECT_EQ(f.Window().Item(612).ToolTip(), "90 degree rotational symmetry");
    ASSERT_TRUE(ui::test::Click(f.Window(), 612));
    EXPECT_EQ(f.grid.SettingValue(GridSetting::SymmetryType), 2);
    EXPECT_EQ(f.grid.UndoDescription(), "Grid Property Change");
    Grid::SelectionState selection;
    f.grid.Undo(selection);
    EXPECT_EQ(f.grid.SettingValue(GridSetting::SymmetryType), 0);
}

// A refresh of the controls while the view is filling must not enable them again. Once the filling
// state is cleared, they have to come back without another call to UpdateControls.
TEST(GridProperties, ARefillDuringAFillKeepsTheControlsDisabled) {
    PropertiesFixture f;
    f.Tab(NumberingTab);
    f.view->SetFillingState(true);
    f.Window().UpdateControls(&f.grid);
    EXPECT_FALSE(f.Window().Item(G::kOwnNumbering).IsEnabled());
    EXPECT_FALSE(f.Window().Item(G::kSaveDefaults).IsEnabled());
    f.view->SetFillingState(false);
    EXPECT_TRUE(f.Window().Item(G::kOwnNumbering).IsEnabled());
}

TEST(GridProperties, TheWindowsPictures) {
    PropertiesFixture f;
    EXPECT_TRUE(ui::test::SavePng(f.Window().Grab(), LV_TEST_TMP_DIR + "/grid-properties-appearance.png"));
    f.Tab(EditingTab);
    EXPECT_TRUE(ui::test::SavePng(f.Window().Grab(), LV_TEST_TMP_DIR + "/grid-properties.png"));
}

// ---- Grid Dimensions ----

TEST(GridDimensions, LinkedRowsFollowTheRules) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->Dimension(UnitType).SetOverride(0);
    f.view->Dimension(WHIndependent).SetOverride(0);
    // In points the starting sizes are 3 for the bars, 1 for the rules and 2 for the border, so
    // the values typed below cross each limit on purpose.
    f.view->Dimension(BarWidth).SetOverride(60);
    f.view->Dimension(BarHeight).SetOverride(60);
    f.view->Dimension(RuleWidth).SetOverride(20);
    f.view->Dimension(RuleHeight).SetOverride(20);
    f.view->Dimension(BorderWidth).SetOverride(40);
    f.view->Dimension(BorderHeight).SetOverride(40);
    ui::test::WhenModal([&](ui::Dialog& d) {
        EXPECT_NE(d.Text().find("(Points)"), std::string::npos) << d.Text();
        ASSERT_TRUE(ui::test::Type(d, 1080, "40"));  // bar width
        EXPECT_EQ(d.Item(1110).Text(), "40") << "locked: the bar height follows";
        EXPECT_EQ(d.Item(1100).Check(), ui::Checked);
        ASSERT_TRUE(ui::test::Type(d, 1140, "5"));  // rule width above the border's 2 points
        EXPECT_EQ(d.Item(1200).Text(), "5") << "the border is raised to the rule";
        EXPECT_EQ(d.Item(1170).Text(), "5") << "and the rule height follows the width";
        // 3 points is below the rule width of 5 typed before, so the rule has to come down to 3.
        // The order of the typing matters, because each step starts from the values the last one
        // left.
        ASSERT_TRUE(ui::test::Type(d, 1080, "3"));  // bar below the rule
        EXPECT_EQ(d.Item(1140).Text(), "3");
        ASSERT_TRUE(ui::test::Spin(d, 1400, 1));  // grid offset X by an arrow
        EXPECT_EQ(d.Item(1420).Check(), ui::Checked);
        ASSERT_TRUE(ui::test::Click(d, D::kApply));
        // Typed after Apply and then cancelled, so this 30 must not reach the view. The bar width
        // stays at the 3 points that were applied, although Execute returns Cancel.
        ASSERT_TRUE(ui::test::Type(d, 1080, "30"));
        ASSERT_TRUE(ui::test::Click(d, ui::IdCancel));
    });
    GridDimensionsViewWindows dialog(f.view.get(), f.view.get());
    EXPECT_EQ(dialog.Execute(), ui::IdCancel);
    EXPECT_EQ(f.view->GetIntSetting(BarWidth), 60) << "3 points as applied";
    EXPECT_EQ(f.view->GetIntSetting(RuleWidth), 60);
    // The offset had no override, so one press of the arrow starts from the default and adds the 5
    // twip step used for points.
    EXPECT_EQ(f.view->GetIntSetting(GridOffsetX), f.view->Dimension(GridOffsetX).GetDefault() + 5);
    EXPECT_EQ(f.grid.UndoDescription(), "Grid Dimension Changes");
}

TEST(GridDimensions, ArrowsStepByTheUnitAndNothingReachesTheDocumentBeforeApply) {
    const struct {
        int unit;
        // Twips moved by one press of the arrow. From 100, one step down gives 95 in points, 91 in
        // inches and 95 in millimetres.
        int step;
        const char* name;
    } cases[] = {{0, 5, "Points"}, {2, 9, "Inches"}, {3, 5, "Millimetres"}};
    for (const auto& c : cases) {
        ViewFixture f(gridedit_test::kSmallBlocked);
        f.view->Dimension(UnitType).SetOverride(c.unit);
        f.view->Dimension(GridOffsetX).SetOverride(100);
        ui::test::WhenModal([&](ui::Dialog& d) {
            EXPECT_EQ(d.Text(), std::string("Grid Dimensions (") + c.name + ")");
            ASSERT_TRUE(ui::test::Spin(d, 1400, -1));
            // Checked while the dialog is still open: the arrow has changed the edit, but the view
            // keeps 100 until OK is clicked.
            EXPECT_EQ(f.view->GetIntSetting(GridOffsetX), 100);
            ASSERT_TRUE(ui::test::Click(d, ui::IdOk));
        });
        GridDimensionsViewWindows dialog(f.view.get(), f.view.get());
        EXPECT_EQ(dialog.Execute(), ui::IdOk);
        EXPECT_EQ(f.view->GetIntSetting(GridOffsetX), 100 - c.step) << c.name;
    }
}

// ---- View Properties ----

TEST(ViewProperties, ZoomButtonsAndFrequencyShowTheSettings) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->Show(true);
    f.view->ShowViewWindow();
    V& w = f.view->ViewWindow();
    // 103 matches none of the zoom buttons, so the text shows it while all five buttons stay
    // unchecked.
    f.view->SetIntSetting(ZoomFactor, 103);
    w.UpdateControls();
    EXPECT_EQ(w.Item(V::kZoomText).Text(), "103%");
    for (int id : {V::kZoom50, V::kZoom75, V::kZoom100, V::kZoom150, V::kWholeGrid})
        EXPECT_EQ(w.Item(id).Check(), ui::Unchecked) << id;
    const struct {
        int frequency;
        int shown;
    } cases[] = {{5, V::kFast}, {-1, V::kSlow}, {1, V::kMedium}};
    for (const auto& c : cases) {
        f.view->Dimension(FillSyncFrequency).SetOverride(c.frequency);
        w.UpdateControls();
        EXPECT_EQ(w.Item(c.shown).Check(), ui::Checked) << c.frequency;
    }
}

TEST(ViewProperties, HundredPercentFromWholeGridIsOneStepAndSavingRecordsNone) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // Mode 1 fits the whole grid. The 100% button therefore has to change two settings, the mode
    // back to 0 and the factor to 100.
    f.view->Dimension(ZoomMode).SetOverride(1);
    f.view->ShowViewWindow();
    V& w = f.view->ViewWindow();
    f.grid.ClearUndo();
    ASSERT_TRUE(ui::test::Click(w, V::kZoom100));
    EXPECT_EQ(f.view->GetIntSetting(ZoomMode), 0);
    EXPECT_EQ(f.view->GetIntSetting(ZoomFactor), 100);
    EXPECT_EQ(f.grid.UndoDescription(), "Grid View Property Change");
    f.grid.ClearUndo();
    ASSERT_TRUE(ui::test::Click(w, V::kSaveDefaults));
    EXPECT_EQ(f.grid.UndoDescription(), "");
}

// ---- Grid Resize ----

TEST(GridResize, TheResultsSayWhatToAddOrDelete) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    const struct {
        // A 0 here means that no button is clicked and the dialog's own choice stands.
        int columnButton;
        const char* columns;
        // The result carries the direction in its sign: deleting 3 columns gives -3 and adding 2
        // gives 2. The second number is 1 only when the columns are added on the right.
        int columnsWanted;
        int afterWanted;
    } cases[] = {{0, "0", 0, 0}, {R::kDeleteColumns, "3", -3, 0}, {R::kAddRight, "2", 2, 1}};
    for (const auto& c : cases) {
        ui::test::WhenModal([&](ui::Dialog& d) {
            if (c.columnButton != 0) {
                ASSERT_TRUE(ui::test::Click(d, c.columnButton));
            }
            ASSERT_TRUE(ui::test::Type(d, R::kColumnCount, c.columns));
            ASSERT_TRUE(ui::test::Click(d, ui::IdOk));
        });
        R dialog(f.view.get());
        ASSERT_EQ(dialog.Execute(), ui::IdOk);
        EXPECT_EQ(dialog.GetResult().columns, c.columnsWanted) << c.columns;
        EXPECT_EQ(dialog.GetResult().columnsAfter, c.afterWanted) << c.columns;
        EXPECT_EQ(dialog.GetResult().rows, 0);
    }
}

// The dialog keeps its size of 278 x 147 dialog units, no group's frame or title runs through a
// caption, and every radio button and count is reached by a click where it shows.
TEST(GridResize, TheDialogHoldsItsControlsClearOfTheGroupTitlesWithinItsSize) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    const struct {
        int rowButton;
        const char* rowCount;
        int rowsWanted;
        int belowWanted;
    } cases[] = {{R::kAddAbove, "5", 5, 0}, {R::kAddBelow, "1", 1, 1}, {R::kDeleteRows, "4", -4, 0}};
    for (const auto& c : cases) {
        SCOPED_TRACE(c.rowCount);
        ui::test::WhenModal([&](ui::Dialog& d) {
            EXPECT_EQ(d.ClientRect().Width(), d.DialogUnitsToPixelsX(278));
            EXPECT_EQ(d.ClientRect().Height(), d.DialogUnitsToPixelsY(147));
            EXPECT_EQ(ui::test::ClippedTextsOf(d), std::vector<std::string>{});
            EXPECT_TRUE(ui::test::SavePng(d.Grab(), LV_TEST_TMP_DIR + "/grid-resize.png"));
            // Columns and rows are both filled in before OK, so each case also shows that the two
            // groups do not disturb each other: the columns stay at -2 whatever the rows ask for.
            ASSERT_TRUE(ui::test::Click(d, R::kDeleteColumns));
            ASSERT_TRUE(ui::test::Type(d, R::kColumnCount, "2"));
            ASSERT_TRUE(ui::test::Click(d, c.rowButton));
            ASSERT_TRUE(ui::test::Type(d, R::kRowCount, c.rowCount));
            ASSERT_TRUE(ui::test::Click(d, ui::IdOk));
        });
        R dialog(f.view.get());
        ASSERT_EQ(dialog.Execute(), ui::IdOk);
        EXPECT_EQ(dialog.GetResult().columns, -2);
        EXPECT_EQ(dialog.GetResult().columnsAfter, 0);
        EXPECT_EQ(dialog.GetResult().rows, c.rowsWanted);
        EXPECT_EQ(dialog.GetResult().rowsAfter, c.belowWanted);
    }
}

TEST(GridResize, AddingColumnsUnderSymmetryIsOneStepAndARefusedResizeNone) {
    std::vector<std::string> rows(15, std::string(15, '.'));
    ViewFixture f(rows, 1);
    f.view->SetCurrentCell(f.grid.CellAt(5, 0), GridViewWindows::SelectionChange::Replace);
    f.grid.ClearUndo();
    ui::test::WhenModal([](ui::Dialog& d) {
        ASSERT_TRUE(ui::test::Type(d, R::kColumnCount, "2"));
        ASSERT_TRUE(ui::test::Click(d, ui::IdOk));
    });
    ASSERT_TRUE(f.view->RunCommand(gridcmd::Resize));
    // Two columns were asked for and four were added, 15 + 2 * 2 = 19, since the symmetric grid
    // grows by a matching pair.
    EXPECT_EQ(f.grid.Width(), 19);
    EXPECT_EQ(f.grid.UndoDescription(), "Resize Grid");
    f.grid.ClearUndo();
    ui::test::WhenModal([](ui::Dialog& d) {
        ASSERT_TRUE(ui::test::Type(d, R::kRowCount, "99"));
        ASSERT_TRUE(ui::test::Click(d, ui::IdOk));
    });
    // The command still returns true when the resize is refused. The refusal shows in the
    // unchanged height, the missing undo step and the status text.
    ASSERT_TRUE(f.view->RunCommand(gridcmd::Resize));
    EXPECT_EQ(f.grid.Height(), 15);
    EXPECT_EQ(f.grid.UndoDescription(), "") << "a refused resize leaves no step";
    EXPECT_NE(f.view->StatusText().find("cannot be resized"), std::string::npos);
}

// ---- Unch Model ----

TEST(UnchModel, PresetsAndApplyNormaliseTheModel) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    ui::test::WhenModal([](ui::Dialog& d) {
        EXPECT_EQ(d.Item(U::kMaximumRun).Text(), "99");
        EXPECT_EQ(d.Item(U::MaximumId(7)).Text(), "7");
        ASSERT_TRUE(ui::test::Click(d, U::kBlocked));
        EXPECT_EQ(d.Item(U::MinimumId(9)).Text(), "4");
        EXPECT_EQ(d.Item(U::kMaximumRun).Text(), "1");
        ASSERT_TRUE(ui::test::Click(d, U::kXimenean));
        EXPECT_EQ(d.Item(U::MaximumId(6)).Text(), "2");
        // These entries break the limits on purpose. Apply cuts the maximum of 9 for length 3 down
        // to 3, and raises the maximum of 1 for length 5 to its minimum of 2.
        ASSERT_TRUE(ui::test::Type(d, U::MaximumId(3), "9"));
        ASSERT_TRUE(ui::test::Type(d, U::MinimumId(5), "2"));
        ASSERT_TRUE(ui::test::Type(d, U::MaximumId(5), "1"));
        ASSERT_TRUE(ui::test::Click(d, U::kApply));
        EXPECT_EQ(d.Item(U::MaximumId(3)).Text(), "3");
        EXPECT_EQ(d.Item(U::MinimumId(5)).Text(), "2");
        EXPECT_EQ(d.Item(U::MaximumId(5)).Text(), "2");
        ASSERT_TRUE(ui::test::Click(d, ui::IdCancel));
    });
    ASSERT_TRUE(f.view->RunCommand(gridcmd::UnchModel));
    int run = 0, minimum = 0, maximum = 0;
    // Read after the dialog was cancelled, so the values are those that Apply wrote. The run of 1
    // comes from the preset clicked before the edits.
    f.grid.UnchLimits(5, &run, &minimum, &maximum);
    EXPECT_EQ(minimum, 2);
    EXPECT_EQ(maximum, 2);
    EXPECT_EQ(run, 1);
    EXPECT_EQ(f.grid.UndoDescription(), "Unch Model Changes");
}

TEST(UnchModel, PresetsFillTheEdits) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // The presets are clicked one after another in the same dialog, so each has to overwrite all
    // that the one before it filled in.
    const struct {
        int preset;
        int length;
        const char* minimum;
        const char* maximum;
        const char* run;
    } cases[] = {
        {U::kNone, 15, "0", "15", "99"},
        {U::kBlocked, 15, "7", "7", "1"},
        {U::kXimenean, 12, "3", "4", "1"},
        {U::kFullyChecked, 10, "0", "0", "0"},
    };
    ui::test::WhenModal([&](ui::Dialog& d) {
        for (const auto& c : cases) {
            ASSERT_TRUE(ui::test::Click(d, c.preset));
            EXPECT_EQ(d.Item(U::MinimumId(c.length)).Text(), c.minimum) << c.preset;
            EXPECT_EQ(d.Item(U::MaximumId(c.length)).Text(), c.maximum) << c.preset;
            EXPECT_EQ(d.Item(U::kMaximumRun).Text(), c.run) << c.preset;
        }
        ASSERT_TRUE(ui::test::Click(d, ui::IdCancel));
    });
    ASSERT_TRUE(f.view->RunCommand(gridcmd::UnchModel));
    int run = 0, minimum = 0, maximum = 0;
    f.grid.UnchLimits(15, &run, &minimum, &maximum);
    // The last preset clicked shows a maximum of 0 for length 15, so the 15 still held by the grid
    // proves that Cancel left the model alone.
    EXPECT_EQ(maximum, 15) << "presets apply nothing by themselves";
}

TEST(UnchModel, TextModeRoundTrip) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // The first number is the longest run, followed by a minimum and a maximum for each length
    // from 1 up. Here the run is 1, length 1 has 0 0 and length 2 has 0 1.
    std::string text = "1 0 0 0 1";
    ui::test::WhenModal([](ui::Dialog& d) {
        EXPECT_FALSE(d.Item(U::kApply).IsVisible());
        EXPECT_EQ(d.Item(U::kMaximumRun).Text(), "1");
        EXPECT_EQ(d.Item(U::MaximumId(2)).Text(), "1");
        EXPECT_EQ(d.Item(U::MaximumId(9)).Text(), "9");
        ASSERT_TRUE(ui::test::Click(d, ui::IdOk));
    });
    U dialog(f.view.get(), f.view.get(), nullptr, &text);
    ASSERT_EQ(dialog.Execute(), ui::IdOk);
    // The lengths the text did not name are filled in with a minimum of 0 and the length itself as
    // maximum, so length 3 adds 0 3 and length 15 adds 0 15. OK writes the result back into the
    // string that was passed in.
    EXPECT_EQ(text, "1 0 0 0 1 0 3 0 4 0 5 0 6 0 7 0 8 0 9 0 10 0 11 0 12 0 13 0 14 0 15");
}

TEST(UnchModel, AModelTextOfMoreThanFifteenPairsKeepsItsFirstFifteen) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    std::string text = "2";
    // Twenty pairs, five more than the fifteen lengths of the model. The surplus has to be dropped
    // without disturbing the run of 2 or the pairs before it.
    for (int i = 1; i <= 20; ++i) text += " 0 1";
    ui::test::WhenModal([](ui::Dialog& d) { ASSERT_TRUE(ui::test::Click(d, ui::IdOk)); });
    U dialog(f.view.get(), f.view.get(), nullptr, &text);
    ASSERT_EQ(dialog.Execute(), ui::IdOk);
    std::string wanted = "2";
    for (int i = 1; i <= 15; ++i) wanted += " 0 1";
    EXPECT_EQ(text, wanted);
}

}  // namespace
