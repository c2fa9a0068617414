/*
 * Drives the paragraph dialog, the ruler and the character dialog against a real layout view and
 * checks what they leave in the document. DialogFixture builds a four-paragraph layout; its tests
 * open a modal dialog by command, act on it in a callback and then read the model. RulerFixture
 * adds a ruler on the same view and calls its mouse handlers directly. The recording host collects
 * the label of each undo step, so tests can tell one step from two or none. Formats are in twips,
 * 1440 to the inch, while ruler positions are in finer layout units.
 */
#include <gtest/gtest.h>

#include <algorithm>
#include <set>

#include "../propview/FakeHost.h"
#include "../richtext/DocumentBuilder.h"
#include "FillTesting.h"
#include "LayoutTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "layout/LayoutCommands.h"
#include "layout/LayoutViewWindows.h"
#include "layout/ParagraphViewWindows.h"
#include "layout/Ruler.h"
#include "platform/gdi/ImageContext.h"
#include "platform/ui/Notification.h"
#include "platform/ui/Testing.h"
#include "propview/InsertSymbolViewWindows.h"

using namespace layout_testing;
using P = ParagraphViewWindows;

// The font configuration keeps its caches for the life of the process.
extern "C" const char* __lsan_default_suppressions() { return "leak:libfontconfig.so\n"; }

namespace {

// Ruler positions are built from this; a tab at 2 * kInch on the ruler is 2880 twips in the
// paragraph format.
constexpr std::int32_t kInch = static_cast<std::int32_t>(layout::kUnitsPerInch);

struct DialogViewHost : LayoutViewHost {
    void CheckpointUndo(const char* label, std::int32_t, std::int32_t) override {
        // A checkpoint without a label is not recorded, so labels holds the named undo steps in
        // order.
        if (label != nullptr) labels.emplace_back(label);
    }
    void ShowLayoutStatus(const layout::LayoutStatus&, bool) override {}
    void ShowLayoutContextMenu(int, ui::Point) override {}
    void SelectLightsFromLayout(const std::vector<Light*>&) override {}
    void SetLayoutGridSize(int, int, int) override {}
    PropertyViewHost* DialogHost() override { return &dialogs; }
    std::vector<std::string> labels;
    FakeHost dialogs;
};

// Four paragraphs of layout text on pages seven inches wide, measured in inches.
struct DialogFixture : ::testing::Test {
    DialogFixture() {
        fill_testing::BlockedGrid(grid, {"...", ".#.", "..."});
        grid.SetMacro("_puzzle", "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 One\\par Two\\par Three\\par Four}");
        source.settings[LayoutUnitType] = 2;
        host.dialogs.strings = {{300, "Inches"}, {5090, "Left"}, {5100, "Centered"}, {5110, "Right"}};
        view.Move({0, 0, 900, 600});
        view.Show(true);
        // SetLayout comes last, when the macro text, the unit setting and the view's size are in
        // place.
        view.SetLayout(layout::Puzzle, 0, 0);
    }
    // The list is released through a static call, so what it holds would otherwise outlast this
    // fixture. The body runs before the members are destroyed.
    ~DialogFixture() override { KZDictionaryList::ReleaseAll(); }

    std::int32_t StartOf(const std::string& word) {
        // The index in the flattened text serves as the document position: "One" is at 0 and "Two"
        // at 4. A word that is absent gives -1.
        return static_cast<std::int32_t>(Flatten(view.Model().Document()).find(word));
    }
    ParaFormat Format() {
        ParaFormat format;
        view.Model().GetParagraphFormat(format);
        return format;
    }
    std::vector<int> Columns() {
        std::vector<int> columns;
        // A nonzero count marks the paragraph that starts a section; 0 means the paragraph
        // continues the section before it.
        for (const auto& p : view.Model().Document().Paragraphs) columns.push_back(p->SectionColumns);
        return columns;
    }
    // Runs the Paragraph command with a step in the open dialog, which closes it.
    void Paragraph(const std::function<void(P&)>& step) {
        // The step has to be registered before the command, which opens the modal dialog and does
        // not return until it closes. The cast throws if some other dialog appears.
        ui::test::WhenModal([&](ui::Dialog& shown) { step(dynamic_cast<P&>(shown)); });
        ASSERT_TRUE(ui::test::Command(view, layoutcmd::Paragraph));
    }
    static std::string Text(P& dialog, int id) { return dialog.Item(id).Text(); }
    static void Spin(P& dialog, int id, int delta, int times) {
        // A failed assertion returns from this helper only; the calling step carries on.
        for (int k = 0; k < times; ++k) ASSERT_TRUE(ui::test::Spin(dialog, id, delta));
    }

    // Members are built in the order declared, so the application exists before the view and other
    // members below.
    struct Application {
        Application() { ui::test::EnsureApplication(); }
    } application;
    Grid grid;
    // Seven inches by nine, in twips.
    FakeGridSource source{10080, 12960};
    DialogViewHost host;
    // The view is given the grid, source and host by reference, so it is declared after them and
    // destroyed first.
    LayoutViewWindows view{nullptr, grid, source, host};
};

// The format stores the first line's indent and the offset of the other lines from it; the dialog
// shows the left indent and the first line relative to that. 720 with offset -360 puts the other
// lines at 360, so both boxes read 0.25 inch.
TEST_F(DialogFixture, TheIndentsShowInTheDialogsTermsInTheLayoutUnit) {
    ParaFormat format = Format();
    format.StartIndent = 720;
    format.Offset = -360;
    format.RightIndent = 0;
    // The mask names the fields to apply.
    format.Mask = PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT;
    view.Model().SetParagraphFormat(format, layout::labels::ParagraphFormatting, {});
    Paragraph([](P& dialog) {
        EXPECT_EQ(Text(dialog, P::kLeft), "0.25");
        EXPECT_EQ(Text(dialog, P::kFirstLine), "0.25");
        EXPECT_EQ(Text(dialog, P::kRight), "0");
        EXPECT_EQ(Text(dialog, P::kLeftUnit), "Inches");
        ui::test::Click(dialog, ui::IdCancel);
    });
    EXPECT_EQ(host.labels, std::vector<std::string>{"Paragraph Formatting"}) << "Cancel records nothing";
    EXPECT_EQ(Format().StartIndent, 720);
}

TEST_F(DialogFixture, IndentsThatDifferAcrossTheSelectionStayAsTheyWere) {
    ParaFormat format = Format();
    format.StartIndent = 720;
    format.Offset = -360;
    format.Mask = PFM_STARTINDENT | PFM_OFFSET;
    view.Model().SetParagraphFormat(format, layout::labels::ParagraphFormatting, {});
    // One character of "Two" is enough to bring its paragraph into the selection. The first has
    // indents 720 and -360, the second 0 and 0, so there is no common value to show.
    view.Model().Select(StartOf("One"), StartOf("Two") + 1);
    Paragraph([](P& dialog) {
        EXPECT_EQ(Text(dialog, P::kLeft), "");
        EXPECT_EQ(Text(dialog, P::kFirstLine), "");
        EXPECT_EQ(Text(dialog, P::kRight), "0");
        // Half an inch is 720 twips. The boxes left empty must not be written back, or the second
        // paragraph would take on indents or the first lose its own.
        ui::test::Type(dialog, P::kRight, "0.5");
        ui::test::Click(dialog, ui::IdOk);
    });
    const auto& paragraphs = view.Model().Document().Paragraphs;
    EXPECT_EQ(paragraphs[0]->Format.StartIndent, 720);
    EXPECT_EQ(paragraphs[0]->Format.Offset, -360);
    EXPECT_EQ(paragraphs[1]->Format.StartIndent, 0);
    EXPECT_EQ(paragraphs[1]->Format.Offset, 0);
    EXPECT_EQ(paragraphs[0]->Format.RightIndent, 720);
    EXPECT_EQ(paragraphs[1]->Format.RightIndent, 720);
    EXPECT_EQ(paragraphs[2]->Format.RightIndent, 0);
}

TEST_F(DialogFixture, TheArrowsStopAtTheirBounds) {
    Paragraph([](P& dialog) {
        // The column is 10080 twips: Left stops 360 twips short of it.
        ui::test::Type(dialog, P::kLeft, "6.74");
        Spin(dialog, P::kLeftArrows, 1, 3);
        EXPECT_EQ(Text(dialog, P::kLeft), "6.75");
        ui::test::Type(dialog, P::kLeft, "0.25");
        // The first line is relative to the left indent, so with 0.25 on the left, -0.25 is
        // already the page edge.
        Spin(dialog, P::kFirstLineArrows, -1, 50);
        EXPECT_EQ(Text(dialog, P::kFirstLine), "-0.25") << "no further left than the page";
        Spin(dialog, P::kRightArrows, -1, 2);
        EXPECT_EQ(Text(dialog, P::kRight), "0");
        ui::test::Click(dialog, P::kSection);
        EXPECT_EQ(Text(dialog, P::kColumns), "1");
        // With one column there is no gap to set.
        EXPECT_FALSE(dialog.Item(P::kGap).IsEnabled());
        Spin(dialog, P::kColumnsArrows, -1, 1);
        EXPECT_EQ(Text(dialog, P::kColumns), "1");
        // Nine steps up from 1 would make 10, but the arrows stop at 8.
        Spin(dialog, P::kColumnsArrows, 1, 9);
        EXPECT_EQ(Text(dialog, P::kColumns), "8");
        EXPECT_EQ(Text(dialog, P::kGap), "0.5");
        // At 0.1 the arrow down, and at 2 the arrow up, leave the gap as it was.
        ui::test::Type(dialog, P::kGap, "0.1");
        Spin(dialog, P::kGapArrows, -1, 1);
        EXPECT_EQ(Text(dialog, P::kGap), "0.1");
        ui::test::Type(dialog, P::kGap, "2");
        Spin(dialog, P::kGapArrows, 1, 1);
        EXPECT_EQ(Text(dialog, P::kGap), "2");
        ui::test::Click(dialog, ui::IdCancel);
    });
}

// The limit here is on digits, not on the value: 12 may stand in the box although it exceeds the
// eight columns allowed, which are enforced on OK.
TEST_F(DialogFixture, TheColumnsBoxTakesTwoDigitsTypedButNotThree) {
    Paragraph([](P& dialog) {
        ASSERT_TRUE(ui::test::Click(dialog, P::kSection));
        ASSERT_TRUE(ui::test::Type(dialog, P::kColumns, "12"));
        EXPECT_EQ(Text(dialog, P::kColumns), "12");
        ASSERT_TRUE(ui::test::Type(dialog, P::kColumns, "123"));
        EXPECT_EQ(Text(dialog, P::kColumns), "12");
        ui::test::Click(dialog, ui::IdCancel);
    });
}

// A column break needs a second column to go to. Returning to one column therefore moves the check
// to no break and disables the choice.
TEST_F(DialogFixture, OneColumnCannotKeepAColumnBreak) {
    Paragraph([](P& dialog) {
        EXPECT_FALSE(dialog.Item(P::kColumnBreak).IsEnabled());
        ui::test::Click(dialog, P::kSection);
        Spin(dialog, P::kColumnsArrows, 1, 1);
        ASSERT_TRUE(ui::test::Click(dialog, P::kColumnBreak));
        Spin(dialog, P::kColumnsArrows, -1, 1);
        EXPECT_EQ(dialog.Item(P::kNoBreak).Check(), ui::Checked);
        EXPECT_EQ(dialog.Item(P::kColumnBreak).Check(), ui::Unchecked);
        EXPECT_FALSE(dialog.Item(P::kColumnBreak).IsEnabled());
        // The second click switches the section off again, which empties and disables its boxes.
        ui::test::Click(dialog, P::kSection);
        EXPECT_EQ(Text(dialog, P::kColumns), "");
        EXPECT_FALSE(dialog.Item(P::kColumns).IsEnabled());
        ui::test::Click(dialog, ui::IdCancel);
    });
}

TEST_F(DialogFixture, TwoColumnsOnParagraphsOfTheFirstSectionMakeASectionThatEndsAfterThem) {
    // The selection ends two characters into "Three", so both middle paragraphs are covered.
    view.Model().Select(StartOf("Two"), StartOf("Three") + 2);
    Paragraph([](P& dialog) {
        ASSERT_TRUE(ui::test::Choose(dialog, P::kAlignment, 1));
        ui::test::Click(dialog, P::kSection);
        Spin(dialog, P::kColumnsArrows, 1, 1);
        ui::test::Click(dialog, ui::IdOk);
    });
    // Alignment and columns changed in one visit make a single undo step.
    EXPECT_EQ(host.labels, std::vector<std::string>{"Paragraph Formatting"});
    // "Two" starts the two-column section and "Three" continues it. "Four" gets a start of its own
    // with one column, or the text after the selection would fall into two columns as well.
    EXPECT_EQ(Columns(), (std::vector<int>{0, 2, 0, 1}));
    const auto& paragraphs = view.Model().Document().Paragraphs;
    EXPECT_EQ(paragraphs[1]->Format.Alignment, PFA_CENTER);
    EXPECT_EQ(paragraphs[2]->Format.Alignment, PFA_CENTER);
    EXPECT_NE(paragraphs[3]->Format.Alignment, PFA_CENTER);
    // Inside the section now, three columns go to its start paragraph for the whole section.
    view.Model().Select(StartOf("Three"), StartOf("Three"));
    Paragraph([](P& dialog) {
        EXPECT_EQ(Text(dialog, P::kColumns), "2");
        Spin(dialog, P::kColumnsArrows, 1, 1);
        ui::test::Click(dialog, ui::IdOk);
    });
    // The caret is in "Three", but the count is written to "Two", where the section starts; "Four"
    // keeps its single column.
    EXPECT_EQ(Columns(), (std::vector<int>{0, 3, 0, 1}));
    EXPECT_EQ(host.labels.size(), 2u);
}

TEST_F(DialogFixture, TypedColumnsAreKeptWithinEight) {
    Paragraph([](P& dialog) {
        ui::test::Click(dialog, P::kSection);
        // The box accepts 9 as typed, and OK brings it down to 8.
        ui::test::Type(dialog, P::kColumns, "9");
        ui::test::Click(dialog, ui::IdOk);
    });
    EXPECT_EQ(Columns().front(), 8);
}

// ---- the ruler

struct RulerFixture : DialogFixture {
    RulerFixture() {
        ruler.Move({0, 0, 900, Ruler::kHeight});
        ruler.Show(true);
        // The ruler takes its markers from the paragraph when the view is refreshed, so tests that
        // set a format directly refresh again before reading them.
        view.RefreshView();
    }
    // A column position as a ruler point at a height in client pixels, rounded down to a pixel.
    ui::Point At(std::int32_t units, int y) const {
        // Units over units per twip give twips, and the view's scale is twips per pixel. Origin is
        // the pixel of the column's left edge.
        return {ruler.Origin() + static_cast<int>(units / (view.GetScale() * layout::kUnitsPerTwip)), y};
    }
    void Drag(ui::Point from, ui::Point to) {
        // The handlers are called directly, with a single move between press and release.
        ruler.OnMouseDown(gdi::MouseButton::Left, from, ui::NoKeys);
        ruler.OnMouseMove(to, ui::NoKeys);
        ruler.OnMouseUp(gdi::MouseButton::Left, to, ui::NoKeys);
    }
    // The height of a press decides what it hits: the first-line marker near the top, the bare
    // scale or a tab marker further down. The ruler's bottom row counts as off the scale, where a
    // dropped tab is removed.
    static constexpr int kFirstLineY = Ruler::kScaleTop + 3;
    static constexpr int kScaleY = Ruler::kScaleTop + 6;
    static constexpr int kTabY = Ruler::kScaleTop + 10;
    static constexpr int kBelowRuler = Ruler::kHeight - 1;

    // Declared in the derived fixture, so the ruler is destroyed before the view it refers to.
    Ruler ruler{nullptr, view};
};

TEST_F(RulerFixture, AMarkerSnapsToASixteenthOfAnInch) {
    // 1.03 inches is 16.48 sixteenths, so the marker settles on 16, exactly one inch.
    Drag(At(0, kFirstLineY), At(kInch * 103 / 100, kFirstLineY));
    EXPECT_EQ(Format().StartIndent, 1440);
    // Start indent and offset still add up to 0, which is where the left indent was.
    EXPECT_EQ(Format().Offset, -1440) << "the left indent stays";
    EXPECT_EQ(host.labels, std::vector<std::string>{"Paragraph Formatting"});
    EXPECT_EQ(ruler.FirstLine().GetPosition(), kInch);
}

TEST_F(RulerFixture, AClickAddsALeftTabAndDraggingItOffRemovesIt) {
    const ui::Point two = At(2 * kInch, kScaleY);
    ruler.OnMouseDown(gdi::MouseButton::Left, two, ui::NoKeys);
    ruler.OnMouseUp(gdi::MouseButton::Left, two, ui::NoKeys);
    ParaFormat format = Format();
    ASSERT_EQ(format.TabCount, 1);
    EXPECT_EQ(format.Tabs[0], 2880);
    ASSERT_EQ(ruler.Tabs().size(), 1u);
    EXPECT_EQ(ruler.Tabs()[0]->KindIndex(), TabLeft);
    EXPECT_EQ(host.labels.size(), 1u);
    // The press lands one pixel to the right, since At rounds down, and must grab the marker just
    // added instead of adding another. Removing the tab is a second undo step.
    Drag({two.x + 1, kTabY}, {two.x + 40, kBelowRuler});
    EXPECT_EQ(Format().TabCount, 0);
    EXPECT_TRUE(ruler.Tabs().empty());
    EXPECT_EQ(host.labels, (std::vector<std::string>{"Paragraph Formatting", "Paragraph Formatting"}));
}

TEST_F(RulerFixture, ADoubleClickTurnsALeftTabIntoACentreTab) {
    const ui::Point two = At(2 * kInch, kScaleY);
    ruler.OnMouseDown(gdi::MouseButton::Left, two, ui::NoKeys);
    ruler.OnMouseUp(gdi::MouseButton::Left, two, ui::NoKeys);
    // Clears the step recorded for adding the tab, so the count below covers the double click
    // alone.
    host.labels.clear();
    ruler.OnDoubleClick({two.x + 1, kTabY}, ui::NoKeys);
    // The release that follows a double click must not add a tab or record another step.
    ruler.OnMouseUp(gdi::MouseButton::Left, {two.x + 1, kTabY}, ui::NoKeys);
    TabKinds kinds{};
    ParaFormat format;
    view.Model().GetParagraphFormat(format, &kinds);
    ASSERT_EQ(format.TabCount, 1);
    EXPECT_EQ(format.Tabs[0], 2880);
    EXPECT_EQ(kinds[0], TabCentre);
    EXPECT_EQ(host.labels, std::vector<std::string>{"Paragraph Formatting"});
}

TEST_F(RulerFixture, AClickWithThirtyOneTabsAddsNoneYetRecordsAStep) {
    ParaFormat format = Format();
    format.TabCount = Ruler::kMaxTabMarkers;
    // Stops every 144 twips end at 31 * 144 = 4464, about 3.1 inches, so the click at 5.75 inches
    // hits bare scale and not a marker.
    for (int k = 0; k < Ruler::kMaxTabMarkers; ++k) format.Tabs[static_cast<std::size_t>(k)] = 144 * (k + 1);
    format.Mask = PFM_TABSTOPS;
    view.Model().SetParagraphFormat(format, layout::labels::ParagraphFormatting, {});
    view.RefreshView();
    ASSERT_EQ(ruler.Tabs().size(), 31u);
    const ui::Point six = At(6 * kInch - kInch / 4, kScaleY);
    ruler.OnMouseDown(gdi::MouseButton::Left, six, ui::NoKeys);
    ruler.OnMouseUp(gdi::MouseButton::Left, six, ui::NoKeys);
    EXPECT_EQ(Format().TabCount, Ruler::kMaxTabMarkers);
    // One label comes from setting the format above, the other from the click.
    EXPECT_EQ(host.labels.size(), 2u);
}

TEST_F(RulerFixture, TheIndentMarkersKeepTheirDistanceFromTheRightIndent) {
    const std::int32_t right = ruler.RightIndent().GetPosition();
    ASSERT_EQ(right, 10080 * layout::kUnitsPerTwip);
    // Dragged by its box, the left indent carries the first line along.
    const ui::Point box = At(0, Ruler::kScaleTop + 19);
    // The target is the right indent itself, but the markers stop 360 twips short of it, at 9720.
    Drag(box, At(right, Ruler::kScaleTop + 19));
    // The sum is the left indent and StartIndent the first line; both are at 9720, so the offset
    // stayed 0 while they moved together.
    EXPECT_EQ(Format().StartIndent + Format().Offset, 10080 - 360);
    EXPECT_EQ(Format().StartIndent, 10080 - 360);
}

TEST_F(RulerFixture, TheRulerShowsTheColumnAndItsMarkers) {
    ParaFormat format = Format();
    format.StartIndent = 1440;
    format.Offset = -720;
    format.TabCount = 2;
    format.Tabs[0] = 2880;
    format.Tabs[1] = 4320;
    format.Mask = PFM_STARTINDENT | PFM_OFFSET | PFM_TABSTOPS;
    // The kinds travel beside the format, entry by entry: 2880 is a centre tab and 4320 a right
    // tab.
    TabKinds kinds{TabCentre, TabRight};
    view.Model().SetParagraphFormat(format, layout::labels::ParagraphFormatting, {nullptr, &kinds});
    view.RefreshView();
    ASSERT_EQ(ruler.Tabs().size(), 2u);
    EXPECT_EQ(ruler.Tabs()[1]->KindIndex(), TabRight);
    const ui::Image shot = ruler.Grab();
    ASSERT_TRUE(ui::test::SavePng(shot, LV_TEST_TMP_DIR + "/ruler.png"));
    // Counts distinct colours over the whole picture, so the test shows that the parts were
    // painted but not where.
    std::set<ui::Colour> colours;
    for (int y = 0; y < shot.Height(); ++y)
        for (int x = 0; x < shot.Width(); ++x) colours.insert(shot.Pixel(x, y));
    EXPECT_GE(colours.size(), 4u) << "the band, the scale and the markers";
}

// ---- Insert Any Character

TEST_F(DialogFixture, AnyCharacterTypesIntoTheLayoutAndAStraightQuoteTurnsTypographic) {
    source.settings[SmartQuotes] = 1;
    // An empty selection is a caret, so the characters go in before "Two" and replace nothing.
    view.Model().Select(StartOf("Two"), StartOf("Two"));
    ui::test::WhenModal([](ui::Dialog& shown) {
        auto& dialog = dynamic_cast<InsertSymbolViewWindows&>(shown);
        gdi::ImageContext image(420, 380, ui::Rgb(255, 255, 255));
        dialog.PaintCharacters(image.Context(), ui::Rect{0, 0, 420, 380});
        // A straight double quote and an e with acute accent, as character codes.
        for (int c : {0x22, 0xE9}) {
            const ui::Rect cell = dialog.CharacterCell(c);
            dialog.CharacterClicked({(cell.left + cell.right) / 2, (cell.top + cell.bottom) / 2});
            EXPECT_TRUE(ui::test::Click(dialog, InsertSymbolViewWindows::kInsert));
        }
        // Insert leaves the dialog open for further characters, so it is closed here; cancelling
        // does not take back what was inserted.
        dialog.EndDialog(ui::IdCancel);
    });
    ASSERT_TRUE(ui::test::Command(view, layoutcmd::AnyCharacter));
    // "Two" has moved two places along, so the text is read from two before it. The quote opens a
    // paragraph and becomes the left curly quote, 0x93 in Windows-1252.
    EXPECT_EQ(Flatten(view.Model().Document()).substr(StartOf("Two") - 2, 5), "\x93\xE9Two");
    // Both insertions share one undo step.
    EXPECT_EQ(host.labels, std::vector<std::string>{"Typing"});
}

}  // namespace
