/*
 * Drives property views through simulated typing, clicks and key presses, then compares what
 * reached the view, its document and the fake host. A control's notification ends in one of the
 * view's overridden handlers, which adds an entry to a report list and, for the width and the
 * shading, changes the document inside ApplyChange, where the host notes the undo step. Values
 * travel back through Refresh, which must cause no report. A second, smaller view tells edits
 * bound to a control object from one that is not. Later tests cover stored placement, settings,
 * tool tips, help and links.
 */
#include <gtest/gtest.h>

#include <functional>
#include <string>
#include <vector>

#include "FakeHost.h"
#include "platform/SystemQueries.h"
#include "platform/ui/Testing.h"
#include "propview/PVWButtons.h"
#include "propview/PVWCombo.h"
#include "propview/PVWEdit.h"
#include "propview/PVWURL.h"
#include "propview/PVWUpDown.h"
#include "propview/PropertiesViewWindows.h"

namespace {

using ui::ControlKind;
using ui::Rect;

// The ids appear as digits in the expected reports, such as "changed 1080", so a number changed
// here has to be changed in those strings too.
enum : int {
    kWidth = 1080,
    kWidthSpin = 1090,
    kShaded = 1100,
    kRound = 1110,
    kSquare = 1120,
    kDictionary = 1130,
    kKind = 1140,
    kArrows = 1150,
    kApply = 2330,
    kLink = 1160,
    kMail = 1170,
};

// These are string ids, looked up in the host; SetUp of the fixture gives 280 and 300 their texts.
const int kKindNames[] = {280, 300};

// The rectangles are left, top, right and bottom in dialog units. The width box stands first and
// has the focus when the view opens, which is why many tests see "left 1080" before the report
// they are after. The resource id 980 is also the help topic.
ui::DialogTemplate CellTemplate(bool resizable = false) {
    return ui::DialogTemplate{
        980,
        "Cell Size",
        Rect{0, 0, 200, 120},
        {},
        resizable,
        {
            {ControlKind::Edit, kWidth, "", Rect{10, 10, 60, 22}},
            {ControlKind::UpDown, kWidthSpin, "", Rect{60, 10, 70, 22}, ui::StyleSetBuddyInt, kWidth},
            {ControlKind::CheckBox, kShaded, "&Shaded", Rect{10, 28, 90, 38}, ui::StyleThreeState},
            {ControlKind::RadioButton, kRound, "&Round", Rect{100, 10, 180, 20}, ui::StyleGroup | ui::StyleAutoCheck},
            {ControlKind::RadioButton, kSquare, "S&quare", Rect{100, 22, 180, 32}, ui::StyleAutoCheck},
            {ControlKind::ComboBox, kDictionary, "", Rect{10, 44, 180, 100}},
            {ControlKind::DropDownList, kKind, "", Rect{10, 60, 100, 100}},
            {ControlKind::UpDown, kArrows, "", Rect{110, 60, 120, 74}},
            {ControlKind::Static, kLink, "help", Rect{130, 60, 180, 70}},
            {ControlKind::Edit, kMail, "", Rect{130, 75, 195, 87}, ui::StyleReadOnly},
            {ControlKind::PushButton, ui::IdOk, "OK", Rect{10, 100, 50, 114}, ui::StyleDefault},
            {ControlKind::PushButton, ui::IdCancel, "Cancel", Rect{55, 100, 95, 114}},
            {ControlKind::PushButton, kHelpButtonId, "&Help", Rect{100, 100, 140, 114}},
            {ControlKind::PushButton, kApply, "&Apply", Rect{145, 100, 185, 114}},
        }};
}

struct Document {
    int cellWidth = 300;
    bool shaded = false;
};

// A view in the way the program's tool windows are written: it applies each change at once and
// refills its controls from the document.
class CellView : public PropertiesViewWindows {
public:
    CellView(FakeHost& host, Document& doc, bool modeless = true, bool resizable = false)
        : PropertiesViewWindows("Cell", nullptr, &host, CellTemplate(resizable), modeless, true), doc_(doc) {}

    // Both calls put values in without a report, so refilling the controls cannot start another
    // change or undo step. Passing true as the second argument makes the check box take the state
    // as it is, without merging it with what it showed before.
    void Refresh() {
        width.SetInt(doc_.cellWidth);
        MergeCheckState(shaded.Item(), true, doc_.shaded ? ui::Checked : ui::Unchecked);
    }
    void OnEditChanged(PVWControl& control, int id) override {
        reports.push_back("changed " + std::to_string(id));
        if (id == kWidth) {
            ApplyChange("Cell Size", [&] { doc_.cellWidth = width.GetInt(); });
            // This sets the edit from inside its own report. The test that turns the flag on
            // expects the call to have no effect, so that the user's typing is not replaced under
            // the cursor.
            if (overwriteWhileReporting) width.SetText("overwritten");
        }
        PropertiesViewWindows::OnEditChanged(control, id);
    }
    // Only the document is changed here. The check box has no automatic check style, so it goes on
    // showing its old state until Refresh is called.
    void OnClicked(PVWControl&, int id) override {
        reports.push_back("clicked " + std::to_string(id));
        if (id == kShaded) ApplyChange("Shading", [&] { doc_.shaded = !doc_.shaded; });
    }
    void OnSelectionChanged(int index, int id) override {
        reports.push_back("selected " + std::to_string(index) + " of " + std::to_string(id));
    }
    // True for the arrows keeps their position where it is, so they can be spun without end. False
    // for the width's up-down lets the step go on to the buddy edit.
    bool OnDeltaPos(int delta, int id) override {
        reports.push_back("delta " + std::to_string(delta) + " of " + std::to_string(id));
        return id == kArrows;
    }
    void OnUpDownChanged(int id) override { reports.push_back("updown " + std::to_string(id)); }
    void OnEditKillFocus(PVWControl&, int id) override { reports.push_back("left " + std::to_string(id)); }
    void OnStaticClicked(PVWControl&, int id) override { reports.push_back("link " + std::to_string(id)); }
    bool OnCtrlEnter(int id) override {
        reports.push_back("ctrl-enter " + std::to_string(id));
        return true;
    }

    // The limit of 9 leaves room for eight typed characters, one less than given.
    PVWEdit width{this, kWidth, 9};
    PVWUpDown widthSpin{this, kWidthSpin};
    PVWCheckBox shaded{this, kShaded};
    PVWRadioButton round{this, kRound};
    PVWRadioButton square{this, kSquare};
    PVWCombo dictionary{this, kDictionary};
    PVWEnumeration kind{this, kKind, 2, kKindNames};
    PVWArrows arrows{this, kArrows};
    PVWStatic link{this, kLink};
    PVWPushButton apply{this, kApply};
    PVWURL mail{this, kMail, "mailto:setter@example.org?Subject=Crossword", true};
    std::vector<std::string> reports;
    bool overwriteWhileReporting = false;

private:
    Document& doc_;
};

enum : int { kTitle = 1200, kNotes = 1210, kFree = 1220 };

ui::DialogTemplate NotesTemplate() {
    return ui::DialogTemplate{990,
                              "Notes",
                              Rect{0, 0, 200, 120},
                              {},
                              false,
                              {
                                  {ControlKind::Edit, kTitle, "", Rect{10, 10, 190, 22}},
                                  {ControlKind::MultiLineEdit, kNotes, "", Rect{10, 28, 190, 70}},
                                  {ControlKind::Edit, kFree, "", Rect{10, 76, 190, 88}},
                                  {ControlKind::PushButton, ui::IdCancel, "Cancel", Rect{10, 100, 50, 114}},
                              }};
}

// Bound edits of one line and of many, beside an edit that no bound control owns.
class NotesView : public PropertiesViewWindows {
public:
    // The edit kFree has no member here, so its changes can be seen only in OnNotify.
    explicit NotesView(FakeHost& host) : PropertiesViewWindows("Notes", nullptr, &host, NotesTemplate(), true, false) {}

    void OnEditChanged(PVWControl&, int id) override { reports.push_back(id); }
    bool OnNotify(int controlId, ui::Notification what, ui::NotifyData& data) override {
        // Only the unbound edit is noted at this point. The bound ones are passed to the base
        // class and come back through OnEditChanged, so noting them here as well would count them
        // twice.
        if (controlId == kFree && what == ui::Notification::Changed) reports.push_back(kFree);
        return PropertiesViewWindows::OnNotify(controlId, what, data);
    }

    PVWEdit title{this, kTitle};
    PVWEdit notes{this, kNotes};
    std::vector<int> reports;
};

class PropertiesViewTest : public ViewTest {
protected:
    // One screen with a work area of 1024 by 740 takes the place of the real monitors, so the
    // placement limits below do not depend on the machine. TearDown takes the replacement away
    // again, before the base class cleans up.
    void SetUp() override {
        ViewTest::SetUp();
        platform::SetSystemQueries({nullptr, nullptr,
                                    [] {
                                        return std::vector<platform::ScreenArea>{{0, 0, 1024, 740}};
                                    },
                                    nullptr});
        // The text of kApply has two parts split by a newline and that of kShaded has one, for the
        // two cases of the tool tip test.
        host.strings = {
            {280, "Points"}, {300, "Inches"}, {kApply, "Apply the changes\nApplies now"}, {kShaded, "Shading"}};
    }
    void TearDown() override {
        platform::SetSystemQueries({});
        ViewTest::TearDown();
    }

    Document doc;
};

TEST_F(PropertiesViewTest, AnEditAppliesLiveAsOneUndoStepAndARefreshRecordsNothing) {
    CellView view(host, doc);
    view.ShowView();
    view.Refresh();
    EXPECT_EQ(view.width.GetText(), "300");
    EXPECT_TRUE(view.reports.empty());
    EXPECT_TRUE(host.undo.empty());

    // Typing replaces the whole text, so "300" becomes "4" and one key gives one change. The host
    // then holds two entries, the name of the step and its "(after)" mark, and the refresh that
    // follows must add neither a report nor an entry.
    ASSERT_TRUE(ui::test::Type(view, kWidth, "4"));
    EXPECT_EQ(doc.cellWidth, 4);
    EXPECT_EQ(host.undo, (std::vector<std::string>{"Cell Size", "(after)"}));
    EXPECT_EQ(host.refreshes, 1);

    view.Refresh();
    EXPECT_EQ(view.reports, std::vector<std::string>{"changed 1080"});
    EXPECT_EQ(host.undo.size(), 2u);
}

TEST_F(PropertiesViewTest, SettingTheEditWhileItReportsLeavesTheUsersText) {
    CellView view(host, doc);
    view.ShowView();
    view.overwriteWhileReporting = true;
    ui::test::Type(view, kWidth, "7");
    EXPECT_EQ(view.width.GetText(), "7");
}

// The texts are set on the ui::Control itself and not through PVWEdit, so nothing holds the report
// back. Each change must arrive exactly once, for edits of one line and of many.
TEST_F(PropertiesViewTest, CodeThatGoesRoundABoundEditsSetOperationsIsReportedOnce) {
    NotesView view(host);
    view.ShowView();
    const struct {
        const char* what;
        PVWEdit& edit;
        std::function<void(ui::Control)> change;
        const char* shown;
    } cases[] = {
        {"line's text", view.title, [](ui::Control c) { c.SetText("Theme"); }, "Theme"},
        {"line's path", view.title, [](ui::Control c) { c.SetCompactPath("/puzzles/theme.lvm"); },
         "/puzzles/theme.lvm"},
        {"lines' text", view.notes, [](ui::Control c) { c.SetText("first\nsecond"); }, "first\nsecond"},
    };
    // The list is cleared before each case, because two of the cases share the title edit and an
    // earlier report would hide a missing one.
    for (const auto& c : cases) {
        view.reports.clear();
        c.change(c.edit.Item());
        EXPECT_EQ(c.edit.GetText(), c.shown) << c.what;
        EXPECT_EQ(view.reports, std::vector<int>{c.edit.Id()}) << c.what;
    }
}

// Every way of setting a PVWEdit must keep quiet, and the typing afterwards shows that the silence
// ends with the call: two keys give two reports. If an operation left reporting switched off, the
// second half would fail.
TEST_F(PropertiesViewTest, ABoundEditsOwnSetOperationsReportNothingAndTypingReportsEachKey) {
    NotesView view(host);
    view.ShowView();
    const MeasurementUnit inches = 2;
    const struct {
        const char* what;
        std::function<void(PVWEdit&)> set;
    } operations[] = {
        {"SetText", [](PVWEdit& e) { e.SetText("set"); }},
        {"SetTextFromString", [](PVWEdit& e) { e.SetTextFromString(std::string("from string")); }},
        {"SetMixed", [](PVWEdit& e) { e.SetMixed(); }},
        {"Clear", [](PVWEdit& e) { e.Clear(); }},
        {"SetInt", [](PVWEdit& e) { e.SetInt(-7); }},
        {"SetLong", [](PVWEdit& e) { e.SetLong(12L); }},
        {"SetTwips", [&](PVWEdit& e) { e.SetTwips(inches, 2160); }},
        {"SetCompactPath", [](PVWEdit& e) { e.SetCompactPath("/puzzles/theme.lvm"); }},
    };
    for (PVWEdit* edit : {&view.title, &view.notes}) {
        for (const auto& operation : operations) {
            operation.set(*edit);
            EXPECT_TRUE(view.reports.empty()) << operation.what << " of " << edit->Id();
        }
        ASSERT_TRUE(ui::test::Type(view, edit->Id(), "ab"));
        EXPECT_EQ(edit->GetText(), "ab");
        EXPECT_EQ(view.reports, (std::vector<int>{edit->Id(), edit->Id()}));
        view.reports.clear();
    }
}

// Compare the bound edits, where the same two calls on the raw control are reported. Here a
// program's change stays silent and only the user's key arrives.
TEST_F(PropertiesViewTest, AnEditNoBoundControlOwnsReportsTypingButNoProgramChange) {
    NotesView view(host);
    view.ShowView();
    view.Item(kFree).SetText("quiet");
    view.Item(kFree).SetCompactPath("/puzzles/theme.lvm");
    EXPECT_TRUE(view.reports.empty());
    ASSERT_TRUE(ui::test::Type(view, kFree, "x"));
    EXPECT_EQ(view.reports, std::vector<int>{kFree});
}

// Leading blanks are skipped and reading stops at the first character that is no digit, so " 12ab"
// gives 12. A text that does not start with a number gives 0, which cannot be told from a typed
// zero.
TEST_F(PropertiesViewTest, NumbersInEditsReadFromTheStartOfTheText) {
    CellView view(host, doc);
    view.ShowView();
    view.width.SetInt(-7);
    EXPECT_EQ(view.width.GetText(), "-7");
    EXPECT_EQ(view.width.GetInt(), -7);
    view.width.SetText(" 12ab");
    EXPECT_EQ(view.width.GetInt(), 12);
    view.width.SetText("x1");
    EXPECT_EQ(view.width.GetInt(), 0);
    EXPECT_TRUE(view.reports.empty());
}

TEST_F(PropertiesViewTest, LengthEditsShowAndReadTwipsInEveryUnit) {
    CellView view(host, doc);
    view.ShowView();
    // The lengths are chosen to come back unchanged: 570 twips are 570 / 20 = 28.5 points, and
    // 10.00125 mm read as 567 twips again.
    const struct {
        MeasurementUnit unit;
        int twips;
        const char* shown;
    } cases[] = {{0, 570, "28.5"}, {1, 216, "1.5"}, {2, 2160, "1.5"}, {3, 567, "10.00125"}, {4, 1134, "2.00025"}};
    for (const auto& c : cases) {
        view.width.SetTwips(c.unit, c.twips);
        EXPECT_EQ(view.width.GetText(), c.shown) << "unit " << c.unit;
        EXPECT_EQ(view.width.GetTwips(c.unit), c.twips) << "unit " << c.unit;
    }
    view.width.SetText("wide");
    EXPECT_EQ(view.width.GetTwips(2), 0);
    EXPECT_TRUE(view.reports.empty());
}

TEST_F(PropertiesViewTest, EditLimitKeepsOneCharacterLessThanGiven) {
    CellView view(host, doc);
    view.ShowView();
    ui::test::Type(view, kWidth, "1234567890");
    EXPECT_EQ(view.width.GetText(), "12345678");
}

TEST_F(PropertiesViewTest, CheckBoxReportsTheClickAndShowsWhatTheViewSets) {
    CellView view(host, doc);
    view.ShowView();
    view.Refresh();
    ui::test::Click(view, kShaded);
    EXPECT_TRUE(doc.shaded);
    // The document has changed but the box has not, which shows that the view and not the control
    // decides what is displayed.
    EXPECT_EQ(view.shaded.Item().Check(), ui::Unchecked);
    view.Refresh();
    EXPECT_EQ(view.shaded.Item().Check(), ui::Checked);
    EXPECT_EQ(host.undo, (std::vector<std::string>{"Shading", "(after)"}));
}

// The check states of several selected items, in the order they are merged, and the state the box
// must show in the end.
struct Merge {
    std::vector<int> states;
    int shown;
};

class MergingCheckStates : public PropertiesViewTest, public ::testing::WithParamInterface<Merge> {};

TEST_P(MergingCheckStates, FirstItemSetsLaterDifferenceMakesIndeterminate) {
    CellView view(host, doc);
    view.Create();
    bool first = true;
    // Only the first item sets the box outright. For {0, 1, 1} the second item makes it
    // indeterminate and the third, though equal to the second, must not turn it back to checked.
    for (const int state : GetParam().states) {
        MergeCheckState(view.shaded.Item(), first, state);
        first = false;
    }
    EXPECT_EQ(view.shaded.Item().Check(), GetParam().shown);
    EXPECT_TRUE(view.reports.empty());
}

INSTANTIATE_TEST_SUITE_P(Selections, MergingCheckStates,
                         ::testing::Values(Merge{{1, 1, 0}, ui::Indeterminate}, Merge{{1, 1, 1}, ui::Checked},
                                           Merge{{0, 1, 1}, ui::Indeterminate}, Merge{{0}, ui::Unchecked}));

// The second click changes no state, yet it is reported like the first. The other button stays
// unchecked and sends no report of its own.
TEST_F(PropertiesViewTest, RadioButtonReportsOnlyWhenCheckedAndAgainWhenClickedChecked) {
    CellView view(host, doc);
    view.ShowView();
    ui::test::Click(view, kSquare);
    ui::test::Click(view, kSquare);
    // The first click takes the focus from the width box, which had it as the view opened.
    EXPECT_EQ(view.reports, (std::vector<std::string>{"left 1080", "clicked 1120", "clicked 1120"}));
    EXPECT_EQ(view.round.Item().Check(), ui::Unchecked);
}

TEST_F(PropertiesViewTest, UpDownWritesItsBuddyWhichReportsAsTheUsersChange) {
    CellView view(host, doc);
    view.ShowView();
    view.widthSpin.Item().SetRange(1, 10);
    view.widthSpin.Item().SetPosition(3);
    ui::test::Spin(view, kWidthSpin, +1);
    // The order matters: the view is asked about the step first, then the buddy reports its new
    // text, and the up-down reports last. By then the document already holds 3 + 1 = 4.
    EXPECT_EQ(view.reports, (std::vector<std::string>{"delta 1 of 1090", "changed 1080", "updown 1090"}));
    EXPECT_EQ(doc.cellWidth, 4);
}

TEST_F(PropertiesViewTest, ArrowsReachTheViewAsDeltasAndStayPut) {
    CellView view(host, doc);
    view.ShowView();
    ui::test::Spin(view, kArrows, +1);
    ui::test::Spin(view, kArrows, -1);
    EXPECT_EQ(view.reports, (std::vector<std::string>{"delta 1 of 1150", "delta -1 of 1150"}));
    // The position is still 0 after a step each way because OnDeltaPos answered true. With the low
    // end of the range at -1, there is room below 0 for the downward step.
    EXPECT_EQ(view.arrows.Item().Position(), 0);
    EXPECT_EQ(view.arrows.Item().RangeLow(), -1);
}

TEST_F(PropertiesViewTest, EnumerationListsItsStringsInOrderAndReportsTheChoice) {
    CellView view(host, doc);
    view.ShowView();
    EXPECT_EQ(view.kind.Item().ItemText(0), "Points");
    EXPECT_EQ(view.kind.Item().ItemText(1), "Inches");
    // A selection made by the program is silent, in contrast to the user's choice below.
    view.kind.SetSelection(1);
    EXPECT_TRUE(view.reports.empty());
    ui::test::Choose(view, kKind, 0);
    EXPECT_EQ(view.reports, (std::vector<std::string>{"left 1080", "selected 0 of 1140"}));
    EXPECT_EQ(view.kind.GetSelection(), 0);
}

// Values are whole paths, or several joined by semicolons, while the list shows only the file
// names. Paths that differ only in case count as the same item.
TEST_F(PropertiesViewTest, ComboKeepsValuesAndShowsFileTitles) {
    CellView view(host, doc);
    view.ShowView();
    PVWCombo& combo = view.dictionary;
    combo.AddItem("C:\\Words\\big.kzd", false);
    combo.AddItem("/home/me/extra.kzd;C:\\Words\\names.kzd", false);
    EXPECT_TRUE(combo.IsUnselected());
    EXPECT_EQ(combo.GetItemText(1), "extra.kzd;names.kzd");

    // Adding a known value again makes no second item. The spelling of the first addition stays,
    // as "names.kzd" and not "names.KZD" shows, and true as the second argument selects the item.
    combo.AddItem("c:\\words\\BIG.kzd", false);
    EXPECT_EQ(combo.Count(), 2);
    combo.AddItem("/home/me/extra.kzd;c:\\words\\names.KZD", true);
    EXPECT_EQ(combo.Count(), 2);
    EXPECT_EQ(*combo.GetItemValue(0), "/home/me/extra.kzd;C:\\Words\\names.kzd");
    EXPECT_EQ(*combo.GetSelectedValue(), "/home/me/extra.kzd;C:\\Words\\names.kzd");
    EXPECT_FALSE(combo.IsUnselected());
    // An index past the end gives an empty text but a null value, so a caller has to check the
    // pointer before reading through it. The selected value is null too when nothing is selected.
    EXPECT_EQ(combo.GetItemText(5), "");
    EXPECT_EQ(combo.GetItemValue(5), nullptr);

    combo.ClearSelection();
    EXPECT_EQ(combo.GetSelectedValue(), nullptr);
    ui::test::Choose(view, kDictionary, 1);
    EXPECT_FALSE(combo.IsUnselected());
    ui::test::PressKey(view, kDictionary, ui::KeyReturn, ui::ControlHeld);
    EXPECT_EQ(view.reports, (std::vector<std::string>{"left 1080", "selected 1 of 1130", "ctrl-enter 1130"}));
    combo.RemoveItem("C:\\WORDS\\BIG.KZD");
    EXPECT_EQ(combo.Count(), 1);
}

TEST_F(PropertiesViewTest, LinkStaticReportsClicksOnlyInLinkStyle) {
    CellView view(host, doc);
    view.ShowView();
    ui::test::Click(view, kLink);
    EXPECT_TRUE(view.reports.empty());
    view.link.SetLinkStyle(true);
    EXPECT_TRUE(view.link.IsLinkStyle());
    ui::test::Click(view, kLink);
    EXPECT_EQ(view.reports, std::vector<std::string>{"link 1160"});
}

TEST_F(PropertiesViewTest, LosingTheFocusIsReported) {
    CellView view(host, doc);
    view.ShowView();
    ui::test::LeaveControl(view, kWidth);
    EXPECT_EQ(view.reports, std::vector<std::string>{"left 1080"});
}

// Cancel hides a modeless view and does not destroy it, so the typed text is still there when it
// is shown again. The placement is stored on hiding, under the view's name followed by "Position".
TEST_F(PropertiesViewTest, ModelessViewHidesOnCancelKeepingItsContentsAndPlacement) {
    CellView view(host, doc);
    view.ShowView();
    view.Move(Rect::FromSize(120, 80, 400, 300));
    const Rect placed = view.GetPlacement().normal;
    ui::test::Type(view, kWidth, "55");
    ui::test::Click(view, ui::IdCancel);
    EXPECT_FALSE(view.IsVisible());
    EXPECT_EQ(view.GetViewState(), PropertiesViewWindows::Hidden);
    // Width and height are read back from the placement and not taken from the 400 by 300 asked
    // for above; the left and top must be stored as given.
    EXPECT_EQ(FakeHost::ReadText("CellPosition"),
              "0,120,80," + std::to_string(placed.Width()) + "," + std::to_string(placed.Height()));
    view.ShowView();
    EXPECT_TRUE(view.IsViewShown());
    EXPECT_EQ(view.width.GetText(), "55");
}

// The first placement starts 20 pixels above the work area and is moved down to 0. The second
// shows 1024 - 974 = 50 of its 400 pixels, exactly an eighth, which is not enough. Both views are
// resizable, so that the stored size counts as well.
TEST_F(PropertiesViewTest, StoredPlacementIsRestoredOnlyWhenEnoughOfItIsOnAMonitor) {
    FakeHost::WriteText("CellPosition", "0,300,-20,400,300");
    CellView accepted(host, doc, true, true);
    accepted.Create();
    EXPECT_EQ(accepted.GetPlacement().normal, Rect::FromSize(300, 0, 400, 300));

    FakeHost::WriteText("CellPosition", "0,974,20,400,300");
    CellView refused(host, doc, true, true);
    refused.Create();
    EXPECT_NE(refused.GetPlacement().normal.left, 974);
}

// The stored 999 by 888 is ignored: the width still comes from the 200 dialog units of the
// template.
TEST_F(PropertiesViewTest, FixedSizeViewRestoresOnlyItsPosition) {
    FakeHost::WriteText("CellPosition", "0,200,100,999,888");
    CellView view(host, doc);
    view.Create();
    const Rect r = view.GetPlacement().normal;
    EXPECT_EQ(r.left, 200);
    EXPECT_EQ(r.top, 100);
    EXPECT_EQ(r.Width(), view.DialogUnitsToPixelsX(200));
}

struct OnMonitor {
    int left, top, width, height;
    bool accepted;
};

class PlacementOnMonitor : public PropertiesViewTest, public ::testing::WithParamInterface<OnMonitor> {};

TEST_P(PlacementOnMonitor, NeedsAnEighthOfWidthAndHeightOnTheWorkArea) {
    const OnMonitor& p = GetParam();
    EXPECT_EQ(platform::IsPlacementOnMonitor({p.left, p.top, p.width, p.height}), p.accepted);
}

// More than an eighth must show. Across, 1024 - 973 = 51 of 400 pixels pass and 50 do not;
// downwards, 740 - 702 = 38 of 300 pass and 37 do not. Empty sizes are refused, and so is the last
// case, whose left plus width would overflow an int.
INSTANTIATE_TEST_SUITE_P(Edges, PlacementOnMonitor,
                         ::testing::Values(OnMonitor{973, 100, 400, 300, true}, OnMonitor{974, 100, 400, 300, false},
                                           OnMonitor{-349, 100, 400, 300, true}, OnMonitor{-350, 100, 400, 300, false},
                                           OnMonitor{100, 702, 400, 300, true}, OnMonitor{100, 703, 400, 300, false},
                                           OnMonitor{100, 100, 0, 300, false}, OnMonitor{100, 100, 400, 0, false},
                                           OnMonitor{2147483000, 2147483000, 2147483000, 2147483000, false}));

// The prefix keeps the settings of different views apart, so the plain "ColumnWidth2" must stay
// unset. An indexed key has its number added at the end, and a key never written gives back the
// caller's default.
TEST_F(PropertiesViewTest, SettingNamesAreTheViewsNameFollowedByTheKey) {
    CellView view(host, doc);
    view.WriteSettingInt("Order", 3);
    view.WriteSettingIntIndexed("ColumnWidth", 2, 80);
    view.WriteSettingStringIndexed("Recent", 0, "a.kzd");
    EXPECT_EQ(FakeHost::ReadNumber("CellOrder"), 3);
    EXPECT_EQ(FakeHost::ReadNumber("CellColumnWidth2"), 80);
    EXPECT_EQ(FakeHost::ReadNumber("ColumnWidth2"), std::nullopt);
    EXPECT_EQ(view.ReadSettingIntIndexed("ColumnWidth", 2, 0), 80);
    EXPECT_EQ(view.ReadSettingInt("Missing", -4), -4);
    EXPECT_EQ(view.ReadSettingStringIndexed("Recent", 0, ""), "a.kzd");
    EXPECT_EQ(view.ReadSettingString("Missing", "none"), "none");
}

// Even with the rest disabled the user must be able to close the view or ask for help.
TEST_F(PropertiesViewTest, EnableControlsLeavesCloseAndHelpEnabled) {
    CellView view(host, doc);
    view.ShowView();
    view.EnableControls(false);
    EXPECT_FALSE(view.Item(kWidth).IsEnabled());
    EXPECT_FALSE(view.Item(ui::IdOk).IsEnabled());
    EXPECT_TRUE(view.Item(ui::IdCancel).IsEnabled());
    EXPECT_TRUE(view.Item(kHelpButtonId).IsEnabled());
}

TEST_F(PropertiesViewTest, HelpButtonAndF1ShowTheTopicOfTheDialog) {
    CellView view(host, doc);
    view.ShowView();
    ui::test::Click(view, kHelpButtonId);
    // F1 has to work from inside an edit as well, and it gives the same topic as the button. F6 is
    // handed to the host as a focus key and opens no help.
    ui::test::PressKey(view, kWidth, ui::KeyF1);
    ui::test::PressKey(view, kWidth, ui::KeyF6);
    EXPECT_EQ(host.helpTopics, (std::vector<int>{980, 980}));
    EXPECT_EQ(host.focusKeys, std::vector<int>{ui::KeyF6});
}

// A string without a newline is used whole, as "Shading" is. Hiding the view removes its tips, and
// adding one while it is hidden does nothing, so they have to be added after the view is shown.
TEST_F(PropertiesViewTest, ToolTipIsTheTextAfterTheFirstNewlineAndGoesWithTheView) {
    CellView view(host, doc);
    view.ShowView();
    view.AddToolTip(kApply);
    view.AddToolTip(kShaded);
    EXPECT_EQ(view.Item(kApply).ToolTip(), "Applies now");
    EXPECT_EQ(view.Item(kShaded).ToolTip(), "Shading");
    view.HideView();
    EXPECT_EQ(view.Item(kApply).ToolTip(), "");
    view.AddToolTip(kApply);
    EXPECT_EQ(view.Item(kApply).ToolTip(), "");
}

TEST_F(PropertiesViewTest, PushButtonReportsToTheViewAndFlashes) {
    CellView view(host, doc);
    view.ShowView();
    ui::test::Click(view, kApply);
    // The flash shows the button pressed and releases it again without a click, so the reports
    // below still hold a single "clicked 2330".
    view.apply.FlashPressed();
    EXPECT_FALSE(view.apply.Item().IsPressed());
    EXPECT_EQ(view.reports, (std::vector<std::string>{"left 1080", "clicked 2330"}));
}

// The view is never created here, so these answers need no window. An empty link is dropped before
// it reaches the host.
TEST_F(PropertiesViewTest, BaseAnswersOfListHeadersAndLinks) {
    CellView view(host, doc);
    EXPECT_EQ(view.GetColumnTitle(0), "wrong");
    EXPECT_EQ(view.GetSortState(0), 0);
    view.OnOpenLink(kLink, "");
    view.OnOpenLink(kLink, "https://example.org/help");
    EXPECT_EQ(host.opened, std::vector<std::string>{"https://example.org/help"});
}

// The caption that comes back is the first one, so "&Now", set while the button was visible, is
// lost after it has been hidden and shown. The check box loses its caption in the same way.
TEST_F(PropertiesViewTest, HiddenButtonHasNoCaptionAndGetsItsFirstCaptionBack) {
    CellView view(host, doc);
    view.ShowView();
    ui::Control apply = view.apply.Item();
    apply.Show(false);
    EXPECT_EQ(apply.Text(), "");
    apply.Show(true);
    EXPECT_EQ(apply.Text(), "&Apply");
    apply.SetText("&Now");
    apply.Show(false);
    apply.Show(true);
    EXPECT_EQ(apply.Text(), "&Apply");
    view.shaded.Item().Show(false);
    EXPECT_EQ(view.shaded.Item().Text(), "");
}

TEST_F(PropertiesViewTest, MailLinkShowsTheAddressAndOpensTheWholeUrl) {
    CellView view(host, doc);
    view.ShowView();
    EXPECT_EQ(view.mail.Item().Text(), "setter@example.org");
    ui::test::Click(view, kMail);
    // Space opens the link as a click does, but a letter key does not: three actions give two
    // entries.
    ui::test::PressKey(view, kMail, ui::KeySpace);
    ui::test::PressKey(view, kMail, 'A');
    EXPECT_EQ(host.opened, (std::vector<std::string>{"mailto:setter@example.org?Subject=Crossword",
                                                     "mailto:setter@example.org?Subject=Crossword"}));
    // Only a mail link is shortened for display, by its scheme and the part from the question mark
    // on; a web address is shown in full.
    EXPECT_EQ(UrlDisplayText("https://example.org/"), "https://example.org/");
}

// The ampersand marks a shortcut key and the colon leads to a field, so neither belongs in a
// title.
TEST(LabelsAsTitles, DropColonsAndAmpersands) {
    EXPECT_EQ(LabelToDialogTitle("Bac&kground color:"), "Background color");
    EXPECT_EQ(LabelToDialogTitle("Plain"), "Plain");
}

TEST(CustomColours, StartWithTheSixteenOfTheProgram) {
    EXPECT_EQ(CustomColours()[2], 0x7F7F7Fu);
    // Index 15 is the last of the sixteen entries.
    EXPECT_EQ(CustomColours()[15], 0xFFFF00u);
}

}  // namespace
