/*
 * Tests the statistics window of a grid view, its bar chart and the small pictures of the symmetry
 * types. The window tests build a grid from rows of dots and blocks, open the window, change the
 * grid or click a control, and read back control texts, chart entries or the view's selection. The
 * chart tests need no window: they fill entries and labels by hand, paint into a recording context
 * and examine the calls it kept. Mouse positions are worked out from the plot rectangle, so a
 * chart is painted before it is clicked.
 */
#include <gtest/gtest.h>

#include <cstdlib>
#include <set>
#include <string>
#include <utility>
#include <vector>

#include "GridViewTestSupport.h"
#include "document/Light.h"
#include "gridedit/GridStatisticsViewWindows.h"
#include "gridedit/SymmetryGlyphs.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/ui/Application.h"
#include "platform/ui/Image.h"
#include "platform/ui/TemplateRegistration.h"
#include "platform/ui/Testing.h"

namespace {

using gridedit_test::ViewFixture;
using S = GridStatisticsViewWindows;
using Chart = GridStatisticsViewWindows::Chart;
using gdi::RecordingContext;

// 189 light cells, 122 of them in two lights, 36 blocks.
const std::vector<std::string> kFifteen = {
    "...............", ".#.#.#.#.#.#.#.", "...............", ".#.......#.#.#.", "...............",
    ".#.#.....#.#...", "...............", "...#.##.##.#...", "...............", "...#.#.....#.#.",
    "...............", ".#.#.#.......#.", "...............", ".#.#.#.#.#.#.#.", "...............",
};

// The constructor opens the window, so a test starts with it showing. Grid and view belong to the
// base class, where the view is declared after the grid and so is destroyed before the grid it
// points to.
struct StatisticsFixture : ViewFixture {
    explicit StatisticsFixture(const std::vector<std::string>& rows) : ViewFixture(rows) {
        view->ShowStatisticsWindow();
    }
    S& Window() { return view->StatisticsWindow(); }
    std::string Figure(int id) { return Window().Item(id).Text(); }
    // ASSERT_TRUE returns from this helper only: a failed click marks the test as failed, but the
    // test body still goes on to its next line.
    void Choose(int id) { ASSERT_TRUE(ui::test::Click(Window(), id)); }
    // Keys of the visible rows, in display order.
    std::string VisibleKeys() {
        int first = 0, count = 0;
        const Chart& chart = Window().DistributionChart();
        chart.VisibleRange(&first, &count);
        std::string keys;
        // Each key is cast to a character, so the string makes sense only while the keys are
        // character codes, as in the letters chart.
        for (int i = first; i < first + count; ++i) keys += static_cast<char>(chart.entries.at(i).key);
        return keys;
    }
    void SetAcrossText(int column, int row, const std::string& text) {
        grid.CellAt(column, row)->GetLight(true)->SetText(text);
        // The tests read the figures straight after this call, without calling Compute themselves,
        // so the refresh has to come after the text is set.
        grid.Refresh();
    }
};

TEST(GridStatistics, CellFiguresOfAFifteenByFifteenGrid) {
    StatisticsFixture f(kFifteen);
    EXPECT_EQ(f.Figure(S::kColumns), "15");
    EXPECT_EQ(f.Figure(S::kUnchecked), "67");
    // The 67 cells in one light and the 122 in two make up the 189 light cells. The 78% is not 122
    // out of 189, which is about 65%; it agrees with counting light by light, where a checked cell
    // appears twice: 244 out of 67 + 244 = 311.
    EXPECT_EQ(f.Figure(S::kChecked), "122 (78%)");
    EXPECT_EQ(f.Figure(S::kUnused), "36 (16.0%)");
    EXPECT_EQ(f.Figure(S::kTotalCells), "225");
    EXPECT_TRUE(f.Window().Item(S::kUnusedLabel).IsLinkLook());
}

TEST(GridStatistics, LettersScoreTheirPointsAndRowsRunFromAToZOrFurther) {
    StatisticsFixture f({"....", "####"});
    f.SetAcrossText(0, 0, "QUIZ");
    EXPECT_EQ(f.Figure(S::kPoints), "22");
    // 22 points over 4 letters, written with two decimals.
    EXPECT_EQ(f.Figure(S::kPointAverage), "5.50");
    EXPECT_EQ(f.VisibleKeys(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ");
    f.SetAcrossText(0, 0, "QUeZ");
    // The code of e is 101 and that of Z is 90, so the rows run on past Z and take in the six
    // punctuation characters before a: 26 + 6 + 5 = 37 rows.
    EXPECT_EQ(f.VisibleKeys(), "ABCDEFGHIJKLMNOPQRSTUVWXYZ[\\]^_`abcde");
    f.Choose(S::kFrequency);
    // Q, Z and e once each, in key order, then the letters not counted, in key order.
    EXPECT_EQ(f.VisibleKeys().substr(0, 5), "QUZeA");
}

TEST(GridStatistics, ALightOfMoreThan255LettersHasNoRowToCountIn) {
    StatisticsFixture f({std::string(100, '.'), std::string(100, '#')});
    // Three letters in each of 100 cells make a light of 300 letters, while the grid stays 100
    // columns wide.
    for (int column = 0; column < 100; ++column) f.grid.CellAt(column, 0)->ReplaceText(0, "ABC", RenewCrossing);
    f.grid.Refresh();
    ASSERT_EQ(f.grid.CellAt(0, 0)->GetLight(true)->LetterCount(), 300);
    f.Choose(S::kLengths);
    f.Choose(S::kNatural);
    // The average still comes from the real length; only the chart has no row for it.
    EXPECT_EQ(f.Figure(S::kAverageLength), "300");
    int first = 0, count = 0;
    const Chart& chart = f.Window().DistributionChart();
    chart.VisibleRange(&first, &count);
    EXPECT_EQ(count, 100) << "lengths 1 to the grid's width, none of them counted";
    // A length cut down to one byte would turn 300 into 44 and appear as a count in a row that is
    // shown, so the rows are checked one by one.
    for (int i = first; i < first + count; ++i) EXPECT_EQ(chart.entries.at(i).count, 0);
}

TEST(GridStatistics, WithoutLightsTheAveragesAreEmpty) {
    // The one open cell has a block or the grid's edge on each side, so it belongs to no light. An
    // average over zero lights has no value and is left blank, while the count itself reads 0 and,
    // with nothing to select, does not look like a link.
    StatisticsFixture f({"#.#", "###"});
    EXPECT_EQ(f.Figure(S::kLights), "0");
    EXPECT_EQ(f.Figure(S::kAverageLength), "");
    EXPECT_EQ(f.Figure(S::kPointAverage), "");
    EXPECT_FALSE(f.Window().Item(S::kLights).IsLinkLook());
}

TEST(GridStatistics, FiguresThatAreNeverLinksTakeNoClicksWhileLinksLookLikeLinks) {
    StatisticsFixture f(kFifteen);
    // The selection is noted before the first click and compared after each one.
    const std::vector<Light*> lights = f.view->SelectedLights();
    const std::vector<Cell*> cells = f.view->SelectedCells();
    for (const int figure : {S::kColumns, S::kRows, S::kAverageLength, S::kPoints}) {
        EXPECT_FALSE(f.Window().Item(figure).IsLinkLook()) << figure;
        EXPECT_EQ(f.Window().Item(figure).Font().underline, 0) << figure;
        // The click itself succeeds on a plain figure too; what must not happen is a change of
        // selection.
        ASSERT_TRUE(ui::test::Click(f.Window(), figure)) << figure;
        EXPECT_EQ(f.view->SelectedLights(), lights) << figure;
        EXPECT_EQ(f.view->SelectedCells(), cells) << figure;
    }
    for (const int link : {S::kLights, S::kLightsLabel}) {
        EXPECT_TRUE(f.Window().Item(link).IsLinkLook()) << link;
        EXPECT_NE(f.Window().Item(link).Font().underline, 0) << link;
    }
    ASSERT_TRUE(ui::test::Click(f.Window(), S::kLights));
    // A click on a real link does change the selection, which shows that the unchanged selections
    // above are not due to clicks that reach nothing.
    EXPECT_EQ(f.view->SelectedLights().size(), f.grid.Lights().size());
}

// Every figure and label of the window that takes clicks, read from its controls, is underlined in
// the text colour: none is drawn in the link colour, which belongs to addresses.
TEST(GridStatistics, LinksAreUnderlinedInTheTextColour) {
    StatisticsFixture f(kFifteen);
    // Lets the window handle its waiting messages, painting among them, before its pixels are
    // read.
    ui::PumpWaitingMessages();
    const ui::Colour link = ui::test::LinkColour();
    int links = 0;
    for (const ui::DialogTemplate& shown : ui::RegisteredTemplates()) {
        if (shown.resourceId != S::kDialogId) continue;
        for (const ui::ControlTemplate& control : shown.controls) {
            // The controls come from the registered template, so a link added to the dialog is
            // covered without a change here. Ids of zero or below are passed over before Item is
            // asked for them.
            if (control.id <= 0 || !f.Window().Item(control.id).IsLinkLook()) continue;
            ++links;
            EXPECT_FALSE(ui::test::ShowsColour(ui::test::ShownOnScreen(f.Window(), control.id), link)) << control.id;
        }
    }
    // The loop checks nothing when no control looks like a link, so the number found is tested as
    // well.
    EXPECT_GT(links, 2);
}

TEST(GridStatistics, FiguresAndBarsSelectWhatTheyCount) {
    // Columns 2 and 4 are open from top to bottom and give the two down lights. Rows 1 and 5 are
    // across lights of 5, and the middle row is cut into two lights of 2. So length 5 has four
    // lights, length 2 has two, and lengths 1, 3 and 4 have none.
    StatisticsFixture f({".....", "#.#.#", "..#..", "#.#.#", "....."});
    ASSERT_TRUE(ui::test::Click(f.Window(), S::kDownLabel));
    // The loop below would pass on an empty selection, so that is ruled out first.
    ASSERT_FALSE(f.view->SelectedLights().empty());
    for (const Light* light : f.view->SelectedLights()) EXPECT_FALSE(light->IsAcross());
    EXPECT_EQ(static_cast<int>(f.view->SelectedLights().size()), 2);

    f.Choose(S::kLengths);
    f.Choose(S::kNatural);  // the order is stored: an earlier test may have left another
    Chart& chart = f.Window().DistributionChart();
    chart.SetPixelsPerInch(96);
    RecordingContext dc;
    // Painting into a rectangle of known size settles the plot from which the mouse positions
    // below are taken.
    chart.Paint(dc, gdi::Rect{0, 0, 300, 300});
    int first = 0, count = 0;
    chart.VisibleRange(&first, &count);
    ASSERT_EQ(first, 1);
    ASSERT_EQ(count, 5);
    // The middle of the row of length 5, the last.
    const int y = chart.plot.top + (9 * chart.plot.Height()) / 10;
    f.Window().OnChartMouseDown(gdi::Point{chart.plot.left + 2, y});
    ASSERT_EQ(f.view->SelectedLights().size(), 4u);  // rows 1 and 5, columns 2 and 4
    for (const Light* light : f.view->SelectedLights()) EXPECT_EQ(light->LetterCount(), 5);
    f.Window().OnChartMouseMove(gdi::Point{chart.plot.left + 2, y});
    EXPECT_TRUE(chart.HasHandCursor());
    f.Window().OnChartMouseMove(gdi::Point{chart.plot.left + 2, chart.plot.top + 1});  // length 1: no bar
    EXPECT_FALSE(chart.HasHandCursor());
    EXPECT_FALSE(chart.HasCapture());
}

TEST(GridStatistics, TheWindowsPictureShowsItsFigures) {
    StatisticsFixture f(kFifteen);
    f.Choose(S::kLengths);
    const ui::Image shot = f.Window().Grab();
    ASSERT_GT(shot.Width(), 0);
    EXPECT_TRUE(ui::test::SavePng(shot, LV_TEST_TMP_DIR + "/grid-statistics.png"));
}

// ---- The chart, drawn into the recording context ----

void TwoRows(Chart& chart, int a, int b) {
    chart.SetPixelsPerInch(96);
    chart.labels = {"A", "B"};
    // A count of -1 hides an entry. All are hidden first, so that only the two set below can show;
    // passing -1 for a or b hides that row as well, though its label stays in the list.
    for (auto& entry : chart.entries) entry.count = -1;
    chart.entries.at(0) = {1, a};
    chart.entries.at(1) = {2, b};
}

std::vector<std::string> AxisTexts(const RecordingContext& dc, const Chart& chart) {
    std::vector<std::string> texts;
    for (const auto& call : dc.Calls()) {
        // Axis numbers are told from row labels and counts by their place, at or below the bottom
        // of the plot. The chart must have been painted into this context before, or its plot does
        // not match the recorded calls.
        if (call.op == RecordingContext::Op::TextOut && call.points.front().y >= chart.plot.bottom)
            texts.push_back(call.text);
    }
    return texts;
}

TEST(DistributionChart, TheTickBeforeTheMaximumGivesWayToIt) {
    Chart chart;
    TwoRows(chart, 12, 3);
    RecordingContext dc;
    chart.Paint(dc, gdi::Rect{0, 0, 167, 300});
    // Steps of 5 would give 0, 5 and 10 before the maximum of 12. At this width 10 and 12 stand
    // too close together, and 10 is the one left out.
    EXPECT_EQ(AxisTexts(dc, chart), (std::vector<std::string>{"0", "5", "12"}));
}

// The boxes of long counts stay inside the chart, and the boxes of many rows in a short chart
// keep clear of each other.
TEST(DistributionChart, CountBoxesNeitherTouchNorReachPastTheChart) {
    const struct {
        int rows;
        int count;
        int height;
    } cases[] = {{2, 12345, 300}, {26, 225, 200}, {26, 9, 120}};
    // The first case has wide counts in few rows and tries the right edge. The other two squeeze
    // 26 rows into 200 and 120 pixels, less than 8 and less than 5 pixels a row, and try the gaps
    // between boxes.
    for (const auto& c : cases) {
        Chart chart;
        chart.SetPixelsPerInch(96);
        chart.labels.clear();
        // The remainder makes neighbouring counts differ, as in 225, 224, 223, 225; entries from
        // c.rows on are hidden.
        for (int i = 0; i < Chart::kEntries; ++i) chart.entries.at(i) = {i + 1, i < c.rows ? c.count - i % 3 : -1};
        for (int i = 0; i < c.rows; ++i) chart.labels.push_back(std::string(1, static_cast<char>('A' + i)));
        const gdi::Rect whole{0, 0, 300, c.height};
        RecordingContext dc;
        chart.Paint(dc, whole);
        std::vector<gdi::Rect> boxes;
        for (const auto& call : dc.Calls())
            if (call.op == RecordingContext::Op::Rectangle) boxes.push_back(call.rect);
        // One box for each visible row: with boxes missing, the comparisons below would have less
        // to compare and could pass.
        ASSERT_EQ(static_cast<int>(boxes.size()), c.rows) << c.count;
        for (std::size_t i = 0; i < boxes.size(); ++i) {
            EXPECT_LE(boxes[i].right, whole.right) << c.count << " row " << i;
            if (i > 0) {
                EXPECT_GT(boxes[i].top, boxes[i - 1].bottom) << c.rows << " rows: " << i << " touches";
            }
        }
    }
}

TEST(DistributionChart, ManyRowsInAShortChartShrinkTheFont) {
    Chart chart;
    chart.SetPixelsPerInch(96);
    for (int i = 0; i < Chart::kEntries; ++i) chart.entries.at(i) = {i + 1, i < 26 ? i : -1};
    for (int i = 0; i < 26; ++i) chart.labels.push_back(std::string(1, static_cast<char>('A' + i)));
    RecordingContext dc;
    chart.Paint(dc, gdi::Rect{0, 0, 400, 200});
    // Stays 0 if no text is drawn, which the first check below then reports. GDI gives a character
    // height as a negative number, so a value above -16 means a font smaller than 16 pixels.
    int height = 0;
    for (const auto& call : dc.Calls()) {
        if (call.op == RecordingContext::Op::TextOut) height = call.font.height;
    }
    EXPECT_LT(height, 0);
    EXPECT_GT(height, -16) << "the font of 16 pixels cannot give 26 rows two lines each";
}

// In the window the chart's labels, axis numbers and counts never shrink below the dialog's own
// font, however many rows share a short chart.
TEST(GridStatistics, TheChartsTextsAreAsLargeAsTheDialogsOwn) {
    StatisticsFixture f(kFifteen);
    f.Choose(S::kLetters);
    const int least = std::abs(f.Window().Item(S::kChart).Font().height);
    ASSERT_GT(least, 4);
    Chart& chart = f.Window().DistributionChart();
    // The entries are overwritten with the same 26 crowded rows that make a chart outside a window
    // shrink its font, so the lower limit has to come from the window.
    for (int i = 0; i < Chart::kEntries; ++i) chart.entries.at(i) = {i + 1, i < 26 ? i : -1};
    chart.labels.clear();
    for (int i = 0; i < 26; ++i) chart.labels.push_back(std::string(1, static_cast<char>('A' + i)));
    RecordingContext dc;
    chart.Paint(dc, gdi::Rect{0, 0, 400, 200});
    int texts = 0;
    for (const auto& call : dc.Calls()) {
        if (call.op != RecordingContext::Op::TextOut) continue;
        ++texts;
        // Both heights are negative, so "less or equal" means at least as large: with a least
        // height of 11, -12 passes and -10 fails.
        EXPECT_LE(call.font.height, -least) << call.text;
    }
    EXPECT_GT(texts, 26);
}

TEST(DistributionChart, AFontNeverShrinksToTheDefaultSize) {
    Chart chart;
    TwoRows(chart, 1, 1);
    // A label of 400 letters cannot fit into 60 pixels at any size, so the font shrinks as far as
    // it may. In GDI a height of 0 asks for the default size, which would make the text large
    // again; the shrinking must stop at -1.
    chart.labels = {std::string(400, 'W'), "B"};
    RecordingContext dc;
    chart.Paint(dc, gdi::Rect{0, 0, 60, 60});
    for (const auto& call : dc.Calls()) {
        if (call.op == RecordingContext::Op::TextOut) {
            EXPECT_LE(call.font.height, -1);
        }
    }
}

TEST(DistributionChart, WithEveryEntryHiddenOnlyTheBackgroundIsDrawn) {
    Chart chart;
    TwoRows(chart, -1, -1);
    RecordingContext dc;
    chart.Paint(dc, gdi::Rect{0, 0, 300, 300});
    // With no visible count there is no maximum to scale by: one background fill is all that is
    // recorded, and a point in the middle of the chart hits no row, which is -1.
    ASSERT_EQ(dc.Calls().size(), 1u);
    EXPECT_EQ(dc.Calls().front().op, RecordingContext::Op::FillRect);
    EXPECT_EQ(chart.HitTest(gdi::Point{150, 150}), -1);
}

TEST(DistributionChart, ALargeCountEndsItsBarAtTheEndOfTheBarArea) {
    Chart chart;
    TwoRows(chart, 10000, -1);
    RecordingContext dc;
    chart.Paint(dc, gdi::Rect{0, 0, 2000, 100});
    // "88" is 16 pixels wide in the recording context's metrics, "10000" 40; the margin is a fifth
    // of the first. The count's box takes the count's width.
    const int reserve = 3 * 3 + 40;
    const int barEnd = chart.plot.left + chart.plot.Width() - reserve;
    bool found = false;
    for (const auto& call : dc.Calls()) {
        // The bar is picked out from the other fills by its left edge, one pixel inside the plot.
        // Without the flag the test would pass if no fill began there.
        if (call.op == RecordingContext::Op::FillRect && call.rect.left == chart.plot.left + 1) {
            EXPECT_EQ(call.rect.right, barEnd);
            found = true;
        }
    }
    EXPECT_TRUE(found);
}

}  // namespace

namespace {

// The black cells of a symmetry picture, as the recording context saw them.
std::set<std::pair<int, int>> BlackCells(int type) {
    gdi::RecordingContext dc;
    gridedit::DrawSymmetryGlyph(dc, type, gdi::Point{0, 0});
    std::set<std::pair<int, int>> black;
    for (const auto& call : dc.Calls()) {
        if (call.op == gdi::RecordingContext::Op::FillRect && call.colour == ui::Rgb(0, 0, 0))
            black.insert({call.rect.left, call.rect.top});
    }
    return black;
}

TEST(SymmetryGlyphs, EachTypeShowsItsOwnPicture) {
    // Two seed cells and their images under the type's rotations and mirrors.
    const std::size_t wanted[gridedit::kSymmetryTypeCount] = {2, 4, 8, 4, 6, 8, 12, 3, 4, 4};
    // Counting cells is not enough to tell the types apart: types 1, 3, 8 and 9 all have 4 black
    // cells. A set of whole pictures reaches the full number of types only if no two are alike.
    std::set<std::set<std::pair<int, int>>> pictures;
    for (int type = 0; type < gridedit::kSymmetryTypeCount; ++type) {
        EXPECT_EQ(BlackCells(type).size(), wanted[type]) << "type " << type;
        pictures.insert(BlackCells(type));
    }
    EXPECT_EQ(pictures.size(), static_cast<std::size_t>(gridedit::kSymmetryTypeCount));
    gridedit::RegisterSymmetryGlyphs();
    const ui::Image* picture = ui::FindBitmap(gridedit::kFirstSymmetryId + 6);
    ASSERT_NE(picture, nullptr);
    EXPECT_EQ(picture->Width(), gridedit::kSymmetryGlyphSize);
}

}  // namespace

#include "FillTesting.h"
#include "dictionary/KZDictionaryList.h"

namespace {

TEST(GridStatistics, DictionaryRowsCountTheFillsAndTheirBarsSelectTheLights) {
    StatisticsFixture f({"...", "...", "..."});
    // Chosen before the fill, whose progress paints the window: the toolkit's fallback fonts for the
    // letter rows' unprintable labels stay allocated to the end of the process.
    f.Choose(S::kDictionaries);
    f.Choose(S::kNatural);
    // The six words are the rows and the columns of the square ABC, DEF, GHI, so each of the six
    // lights can take a word from this one list.
    f.grid.SetDictionary(fill_testing::WordList({"ABC", "DEF", "GHI", "ADG", "BEH", "CFI"}, "letters"), false);
    f.grid.Setting(GridSetting::FirstWordRandom).SetOverride(0);
    std::vector<Light*> lights = f.grid.Lights();
    std::string explanation;
    Light* failed = nullptr;
    ASSERT_EQ(f.grid.ExplainFailedFill(&failed, explanation, lights, 0), 1);
    // Brings the window's figures up to date with the filled grid before the chart is read.
    f.Window().Compute(&f.grid);
    const Chart& chart = f.Window().DistributionChart();
    std::string rows;
    for (const std::string& label : chart.labels) rows += label + ";";
    EXPECT_EQ(rows, "letters;") << "the list's name and the fills' name are one row";
    EXPECT_EQ(chart.entries.at(0).count, 6);
    // Puts a single cell in the selection first, so the six lights found afterwards can only come
    // from the selection by dictionary.
    f.view->SelectCells({f.grid.CellAt(0, 0)});
    f.view->SelectLightsByDictionary("letters");
    EXPECT_EQ(f.view->SelectedLights().size(), 6u);
    KZDictionaryList::ReleaseAll();
}

// Widening the window keeps the right-hand column of buttons at the same distance from the right
// edge, "Light lengths" with "Dictionaries" and "Frequency"; the left-hand ones stay put.
TEST(GridStatistics, TheRightHandButtonsKeepToTheRightEdgeOnResize) {
    StatisticsFixture f(kFifteen);
    S& window = f.Window();
    constexpr int kWider = 90;
    const int right[] = {S::kLengths, S::kDictionaries, S::kFrequency};
    const int left[] = {S::kLetters, S::kCommitted, S::kNatural};
    // Each button's distance from the client's right edge, and each left one's place.
    const auto places = [&] {
        std::vector<int> at;
        for (const int id : right) at.push_back(window.ClientRect().Width() - window.Item(id).Bounds().left);
        for (const int id : left) at.push_back(window.Item(id).Bounds().left);
        return at;
    };
    // No two buttons share a point, however wide the window.
    const auto overlapping = [&] {
        std::vector<std::pair<int, int>> pairs;
        std::vector<int> all(std::begin(right), std::end(right));
        all.insert(all.end(), std::begin(left), std::end(left));
        for (std::size_t i = 0; i < all.size(); ++i)
            for (std::size_t j = i + 1; j < all.size(); ++j) {
                const ui::Rect a = window.Item(all[i]).Bounds();
                const ui::Rect b = window.Item(all[j]).Bounds();
                // Two rectangles overlap only if they do so both across and down. The comparisons
                // are strict, so buttons that merely share an edge are not reported.
                if (a.left < b.right && b.left < a.right && a.top < b.bottom && b.top < a.bottom)
                    pairs.emplace_back(all[i], all[j]);
            }
        return pairs;
    };
    EXPECT_TRUE(overlapping().empty());
    const std::vector<int> before = places();
    const int width = window.ClientRect().Width();
    const ui::Rect frame = window.WindowRect();
    window.Move(ui::Rect::FromSize(frame.left, frame.top, frame.Width() + kWider, frame.Height()));
    ui::PumpWaitingMessages();
    // If the client area had not grown, equal places before and after would prove nothing.
    ASSERT_GT(window.ClientRect().Width(), width);
    EXPECT_EQ(places(), before);
    EXPECT_TRUE(overlapping().empty());
}

}  // namespace
