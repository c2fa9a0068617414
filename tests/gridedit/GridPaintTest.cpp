#include <cstring>
#include <set>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "GridViewTestSupport.h"
#include "platform/gdi/ImageContext.h"
#include "platform/gdi/RecordingContext.h"
#include "platform/gdi/ScreenTextMeasure.h"

namespace {

using gridedit_test::ViewFixture;
using Op = gdi::RecordingContext::Op;

constexpr ui::Colour kBlack = ui::Rgb(0, 0, 0);
constexpr ui::Colour kWhite = ui::Rgb(255, 255, 255);
constexpr ui::Colour kGrey = ui::Rgb(128, 128, 128);

bool Dark(ui::Colour c) { return ui::RedOf(c) < 80 && ui::GreenOf(c) < 80 && ui::BlueOf(c) < 80; }

TEST(GridPaint, ScreenPictureHasItsColoursAtChosenPoints) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    Cell& barred = *f.grid.CellAt(1, 2);
    f.grid.SetEdgeValue(barred, East, -3);
    f.grid.SetEdgeValue(*f.grid.CellAt(3, 4), East, 2);
    f.grid.CellAt(4, 2)->SetMarker(1);
    f.grid.Refresh();
    f.view->SetCurrentLight(f.grid.CellAt(0, 0)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);

    gdi::FixedTextMeasure measure;
    gdi::ImageContext image(200, 200, ui::Rgb(0, 255, 255), &measure);
    const ui::Colour page = kGrey;
    f.view->PaintGrid(image.Context(), false, ui::Rect{0, 0, 200, 200}, 0, true, true, &page);
    const ui::Image shot = image.Finish();
    ASSERT_TRUE(ui::test::SavePng(shot, LV_TEST_TMP_DIR + "/grid-paint.png"));

    EXPECT_EQ(shot.Pixel(1, 1), kGrey) << "page around the grid";
    EXPECT_EQ(shot.Pixel(5, 5), kBlack) << "outer border";
    EXPECT_EQ(shot.Pixel(55, 55), kBlack) << "block at column 1, row 1";
    EXPECT_EQ(shot.Pixel(35, 25), kWhite) << "light cell background";
    EXPECT_EQ(shot.Pixel(60, 10), kBlack) << "outline of the selected light";
    EXPECT_EQ(shot.Pixel(71, 90), kBlack) << "heavy bar between columns 1 and 2 of row 2";
    EXPECT_EQ(shot.Pixel(60, 90), kWhite) << "next to the bar";
    EXPECT_EQ(shot.Pixel(137, 139), kBlack) << "dash on the corner of a dashed side";
    EXPECT_EQ(shot.Pixel(137, 145), kWhite) << "gap of the dashed side";
    EXPECT_TRUE(Dark(shot.Pixel(138, 88)) || Dark(shot.Pixel(139, 88))) << "circle marker";
    EXPECT_EQ(shot.Pixel(199, 199), kGrey) << "page beyond the ring";
}

// A grid with dashed sides all round and along both sides of a run of holes, which the positions
// outside the grid and the holes draw; a light cell far from each of them was the last drawn.
const std::vector<std::string> kHoleRun = {"............", "............", ".##########.", "............"};
constexpr int kHoleRunWidth = 12, kHoleRunHeight = 4, kHoleRunRow = 2;

struct DashedSide {
    const char* name;
    bool across;      // dashes run along x
    int cross;        // the pixel row (across) or column (down) in the screen picture
    int first, last;  // the columns (across) or rows (down) along it
    int n;
};

// Where, from a cell's first pixel along a side of 33 pixels with rules of 1, a side with n dashes
// shows its dashes (a quarter period either side of the corners and of every n-th of the side) and
// its gaps (between them): a pixel inside each end of each and the middle.
struct DashPattern {
    std::vector<int> dashes, gaps;
};
const DashPattern& PatternOf(int n) {
    static const DashPattern one{{0, 6, 25, 32}, {9, 16, 22}};
    static const DashPattern two{{0, 2, 13, 16, 19, 29, 32}, {5, 8, 11, 21, 24, 27}};
    return n == 1 ? one : two;
}

TEST(GridPaint, DashedSidesAreCentredOnTheCornersAlongTheBorderAndBesideHoles) {
    ViewFixture f(kHoleRun);
    for (int column = 1; column <= 10; ++column) f.grid.CellAt(column, kHoleRunRow)->SetBlockHole(1);
    for (int column = 0; column < kHoleRunWidth; ++column) {
        f.grid.SetEdgeValue(*f.grid.CellAt(column, 0), North, 1);
        f.grid.SetEdgeValue(*f.grid.CellAt(column, kHoleRunHeight - 1), South, 2);
        f.grid.SetEdgeValue(*f.grid.CellAt(column, kHoleRunRow - 1), South, 1);
        f.grid.SetEdgeValue(*f.grid.CellAt(column, kHoleRunRow + 1), North, 2);
    }
    for (int row = 0; row < kHoleRunHeight; ++row) {
        f.grid.SetEdgeValue(*f.grid.CellAt(0, row), West, 1);
        f.grid.SetEdgeValue(*f.grid.CellAt(kHoleRunWidth - 1, row), East, 2);
    }
    f.grid.Refresh();
    ASSERT_EQ(f.grid.CellFrame(5, kHoleRunRow).cell, 2) << "the run is of holes";

    // In the screen picture the cells start 6 pixels in, the outer border is 2 pixels and the
    // rules 1: each sampled line is drawn by the position outside the grid or by the hole.
    const std::vector<DashedSide> sides = {
        {"top border", true, 4, 0, kHoleRunWidth - 1, 1},
        {"bottom border", true, 6 + 33 * kHoleRunHeight, 0, kHoleRunWidth - 1, 2},
        {"left border", false, 4, 0, kHoleRunHeight - 1, 1},
        {"right border", false, 6 + 33 * kHoleRunWidth, 0, kHoleRunHeight - 1, 2},
        {"above the holes", true, 6 + 33 * kHoleRunRow, 1, 10, 1},
        {"below the holes", true, 6 + 33 * (kHoleRunRow + 1) - 2, 1, 10, 2},
    };
    gdi::FixedTextMeasure measure;
    const ui::Colour unpainted = ui::Rgb(0, 255, 255);
    gdi::ImageContext image(420, 150, unpainted, &measure);
    const ui::Colour page = kGrey;
    f.view->PaintGrid(image.Context(), false, ui::Rect{0, 0, 420, 150}, 0, true, true, &page);
    const ui::Image screen = image.Finish();
    ASSERT_TRUE(ui::test::SavePng(screen, LV_TEST_TMP_DIR + "/grid-paint-dashes.png"));
    // The bitmap's cells start 2 pixels in and its gaps keep the colour it was filled with.
    const ui::Image bitmap = f.view->MakeGridBitmap(true, true, &measure);
    const ui::Colour bitmapFill = f.view->ViewColour(WindowBackgroundColor);
    ASSERT_NE(bitmapFill, kBlack);

    for (const DashedSide& side : sides) {
        for (int cell = side.first; cell <= side.last; ++cell) {
            const auto at = [&](const ui::Image& picture, int shift, int offset) {
                const int along = 6 + 33 * cell + offset - shift;
                return side.across ? picture.Pixel(along, side.cross - shift)
                                   : picture.Pixel(side.cross - shift, along);
            };
            const std::string where = std::string(side.name) + ", cell " + std::to_string(cell);
            for (const int offset : PatternOf(side.n).dashes) {
                EXPECT_EQ(at(screen, 0, offset), kBlack) << where << ": dash at " << offset;
                EXPECT_EQ(at(bitmap, 4, offset), kBlack) << where << ": bitmap dash at " << offset;
            }
            for (const int offset : PatternOf(side.n).gaps) {
                EXPECT_EQ(at(screen, 0, offset), page) << where << ": gap at " << offset;
                EXPECT_EQ(at(bitmap, 4, offset), bitmapFill) << where << ": bitmap gap at " << offset;
            }
        }
    }

    // On paper too: along the top border every cell has its two corner dashes and nothing between.
    gdi::RecordingContext twips;
    f.view->PaintGridTwips(twips, true, true);
    constexpr int kCell = 500, kBorder = 30;
    for (int column = 0; column < kHoleRunWidth; ++column) {
        const int left = kBorder + kCell * column;
        std::set<int> covered;
        for (const auto& call : twips.Calls()) {
            if (call.op != Op::FillLine || call.rect.top != 0 || call.rect.bottom != -kBorder) continue;
            for (const int point : {left, left + kCell / 2, left + kCell - 1})
                if (call.rect.left <= point && point < call.rect.right) covered.insert(point);
        }
        EXPECT_EQ(covered, (std::set<int>{left, left + kCell - 1})) << "top border, column " << column;
    }
}

// Blocks side by side along each side of the grid and inside it.
const std::vector<std::string> kPairedBlocks = {"##..##", "#....#", "......", "..##..", "#....#", "##..##"};

// Where each picture's first cell starts and how far apart the cells are, in pixels.
constexpr int kScreenCellStart = 6;
constexpr int kBitmapCellStart = 2;
constexpr int kCellPitch = 33;

// Neighbouring blocks merge into one area in every picture; only on screen, while the graticule
// is shown, a one-pixel line of the background divides them, along the grid's sides just as
// inside, so that the squares can be counted.
TEST(GridPaint, NeighbouringBlocksAreDividedOnlyByTheScreensGraticule) {
    ViewFixture f(kPairedBlocks);
    gdi::FixedTextMeasure measure;
    const ui::Colour page = kGrey;
    const auto screen = [&](bool graticule) {
        f.view->SetShowGraticule(graticule);
        gdi::ImageContext image(260, 260, page, &measure);
        f.view->PaintGrid(image.Context(), false, ui::Rect{0, 0, 260, 260}, 0, true, true, &page);
        return image.Finish();
    };
    const ui::Image withGraticule = screen(true);
    ASSERT_TRUE(ui::test::SavePng(withGraticule, LV_TEST_TMP_DIR + "/grid-paint-graticule.png"));
    const ui::Image withoutGraticule = screen(false);
    const ui::Image bitmap = f.view->MakeGridBitmap(true, true, &measure);

    const auto solid = [&](int column, int row) {
        const Cell* cell = f.grid.CellAt(column, row);
        return cell != nullptr && cell->LightCount() == 0;
    };
    const int last = static_cast<int>(kPairedBlocks.size()) - 1;
    std::set<std::string> placesSeen;
    for (int row = 0; row <= last; ++row) {
        for (int column = 0; column <= last; ++column) {
            for (const bool across : {true, false}) {
                const int nextColumn = column + (across ? 1 : 0), nextRow = row + (across ? 0 : 1);
                if (!solid(column, row) || !solid(nextColumn, nextRow)) continue;
                if (across && (row == 0 || row == last))
                    placesSeen.insert(row == 0 ? "top" : "bottom");
                else if (!across && (column == 0 || column == last))
                    placesSeen.insert(column == 0 ? "left" : "right");
                else
                    placesSeen.insert("inside");
                // The last pixel of the first block, across the side the two blocks share.
                const auto at = [&](const ui::Image& picture, int start, int inward) {
                    const int x = start + kCellPitch * column + (across ? kCellPitch - 1 - inward : kCellPitch / 2);
                    const int y = start + kCellPitch * row + (across ? kCellPitch / 2 : kCellPitch - 1 - inward);
                    return picture.Pixel(x, y);
                };
                const std::string pair = std::to_string(column) + "," + std::to_string(row) + " and " +
                                         std::to_string(nextColumn) + "," + std::to_string(nextRow);
                EXPECT_EQ(at(withGraticule, kScreenCellStart, 0), kWhite) << pair;
                EXPECT_EQ(at(withGraticule, kScreenCellStart, 1), kBlack) << pair << ": the line is one pixel";
                EXPECT_EQ(at(withoutGraticule, kScreenCellStart, 0), kBlack) << pair;
                EXPECT_EQ(at(bitmap, kBitmapCellStart, 0), kBlack) << pair;
            }
        }
    }
    EXPECT_EQ(placesSeen, (std::set<std::string>{"top", "bottom", "left", "right", "inside"}));
}

TEST(GridPaint, LettersAndNumbersAppearWhereTheCellsHoldThem) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    // The letters' height in the cell follows the face's proportions: a face every install has.
    FontRecord font = f.view->Appearance().textFont.Get();
    font.font.SetFaceName("Liberation Sans");
    f.view->Appearance().textFont.SetOverride(font);
    f.view->SetCurrentLight(f.grid.CellAt(0, 2)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    f.Type("W");
    gdi::RecordingContext dc;
    const ui::Colour page = kGrey;
    f.view->PaintGrid(dc, false, ui::Rect{0, 0, 200, 200}, 0, true, true, &page);
    std::vector<std::string> texts;
    for (const auto& call : dc.Calls())
        if (call.op == Op::TextOut) texts.push_back(call.text);
    EXPECT_NE(std::find(texts.begin(), texts.end(), "W"), texts.end());
    EXPECT_NE(std::find(texts.begin(), texts.end(), "1"), texts.end());
    for (const auto& call : dc.Calls()) {
        if (call.op == Op::TextOut && call.text == "W") {
            EXPECT_EQ(call.points.front(), (ui::Point{6 + 16 + 2, 72 + 28}));
        }
    }
}

// A cell holding several letters keeps them inside its borders, whatever their number; one letter
// keeps the grid's font.
TEST(GridPaint, SeveralLettersInACellStayInsideItsBorders) {
    constexpr int kGridLeft = 6, kCellWidth = 33;
    for (const char* letters : {"XY", "XYZ", "WWWWWW"}) {
        ViewFixture f(gridedit_test::kSmallBlocked);
        Cell& cell = *f.grid.CellAt(0, 2);
        // The cell holds as many letters as its own text has characters, as a rebus square of ipuz.
        cell.SetText(std::string(std::strlen(letters), '.'), RenewNothing);
        cell.GetLight(true)->SetCellLetters(&cell, letters, RenewOwn);
        f.grid.Refresh();
        gdi::RecordingContext dc;
        const ui::Colour page = kGrey;
        f.view->PaintGrid(dc, false, ui::Rect{0, 0, 200, 200}, 0, true, true, &page);
        bool drawn = false;
        for (const auto& call : dc.Calls()) {
            if (call.op != Op::TextOut || call.text != letters) continue;
            drawn = true;
            const int width = gdi::FixedTextMeasure().Width(call.font, call.text);
            EXPECT_GE(call.points.front().x - width / 2, kGridLeft) << letters;
            EXPECT_LE(call.points.front().x + (width + 1) / 2, kGridLeft + kCellWidth - 1) << letters;
        }
        EXPECT_TRUE(drawn) << letters;
    }
}

// Two faces of one height, one with a far deeper share below its baseline: the body of each is its
// own height less twice its own descent, as the screen shows the face, in twips; the letters and an
// older document's offset are placed by it.
TEST(GridPaint, TheTextFontsBodyIsMeasuredInTheChosenFace) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    constexpr int kTwipsPerPixel = 15;  // the fixture's 96 pixels per inch
    constexpr int kHeightTwips = 600;
    const gdi::ScreenTextMeasure screen;
    std::set<int> bodies;
    for (const char* face : {"DejaVu Sans", "Liberation Mono"}) {
        FontRecord font = f.view->Appearance().textFont.Get();
        font.font.SetFaceName(face);
        font.font.height = -kHeightTwips;
        f.view->Appearance().textFont.SetOverride(font);
        platform::LogFont pixels = font.font;
        pixels.height = -kHeightTwips / kTwipsPerPixel;
        const gdi::FontMetrics metrics = screen.Metrics(pixels);
        const int body = f.view->TextFontBodyHeight();
        EXPECT_EQ(body, kTwipsPerPixel * (metrics.height - 2 * metrics.descent)) << face;
        bodies.insert(body);
        // An older document's text offset, to the baseline from the cell's top, becomes the
        // offset of the centred body.
        constexpr int kOldOffset = 450;
        f.view->Dimension(TextOffsetY).SetOverride(kOldOffset);
        f.grid.Refresh();
        EXPECT_FALSE(f.view->Dimension(TextOffsetY).IsOverridden());
        EXPECT_EQ(f.view->GetIntSetting(GlyphOffsetY), kOldOffset - (f.view->GetIntSetting(CellHeight) + body) / 2)
            << face;
    }
    EXPECT_EQ(bodies.size(), 2U) << "the faces differ in their descent";
}

TEST(GridPaint, RecordingShowsFramesThenTextsThenSelection) {
    ViewFixture f({"..", ".."});
    f.view->SetCurrentLight(f.grid.CellAt(0, 0)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    gdi::RecordingContext dc;
    const ui::Colour page = kGrey;
    f.view->PaintGrid(dc, false, ui::Rect{0, 0, 120, 120}, 0, true, true, &page);
    const auto& calls = dc.Calls();
    std::size_t lastFill = 0, firstLine = calls.size(), lastLine = 0, firstText = calls.size(), lastText = 0,
                firstRound = calls.size(), focus = 0;
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].op == Op::TextOut) firstText = std::min(firstText, i), lastText = i;
        if (calls[i].op == Op::FillRect && firstText == calls.size()) lastFill = i;
        if (calls[i].op == Op::FillLine) firstLine = std::min(firstLine, i), lastLine = i;
        if (calls[i].op == Op::RoundRect) firstRound = std::min(firstRound, i);
        if (calls[i].op == Op::FocusRect) focus = i;
    }
    ASSERT_LT(firstText, calls.size());
    // The rules go over the fills of every position, so that no later fill covers one.
    EXPECT_LT(lastFill, firstLine);
    EXPECT_LT(lastLine, firstText);
    EXPECT_LT(lastText, firstRound);
    EXPECT_LT(firstRound, focus);
    // The first position drawn is the ring's top-left corner, outside the grid.
    EXPECT_LT(calls.front().rect.top, 6);
    // The top-left cell's fill comes first; its south rule comes before its east rule.
    const ui::Rect south{6, 6 + 33 - 1, 6 + 33, 6 + 33};
    const ui::Rect east{6 + 33 - 1, 6, 6 + 33, 6 + 33};
    std::size_t southAt = calls.size(), eastAt = calls.size(), fillAt = calls.size();
    for (std::size_t i = 0; i < calls.size(); ++i) {
        if (calls[i].op == Op::FillLine && calls[i].rect == south && southAt == calls.size()) southAt = i;
        if (calls[i].op == Op::FillLine && calls[i].rect == east && eastAt == calls.size()) eastAt = i;
        if (calls[i].op == Op::FillRect && calls[i].rect.left == 6 && calls[i].rect.top == 6 &&
            calls[i].colour == kWhite && fillAt == calls.size())
            fillAt = i;
    }
    ASSERT_LT(eastAt, calls.size());
    EXPECT_LT(fillAt, southAt);
    EXPECT_LT(southAt, eastAt);
}

TEST(GridPaint, GridExtentInTwipsAndWithAHeavyWestBar) {
    ViewFixture f(std::vector<std::string>(15, std::string(15, '.')));
    EXPECT_EQ(f.view->GridExtent(1.0, 1.0).width, 7540);
    f.grid.SetEdgeValue(*f.grid.CellAt(0, 3), West, -3);
    EXPECT_EQ(f.view->GridExtent(1.0, 1.0).width, 7550);
}

TEST(GridPaint, MetafileExtentAndLayoutSizes) {
    ViewFixture f(std::vector<std::string>(15, std::string(15, '.')));
    gdi::RecordingContext dc;
    const ui::Size extent = f.view->MakeGridMetafile(dc, true, true);
    EXPECT_EQ(extent.width, 13300);
    EXPECT_EQ(dc.Mapping(), gdi::MappingMode::Anisotropic);
    EXPECT_EQ(dc.Calls().front().rect.right, 7540) << "the window extent is the grid in twips";
    EXPECT_EQ(f.view->LayoutGridExtent(1).width, 7540);
    f.view->SetLayoutGridSize(1, 9000, 8000);
    EXPECT_EQ(f.view->LayoutGridExtent(1), (ui::Size{9000, 8000}));
    EXPECT_EQ(f.grid.UndoDescription(), "Change Grid Scaling");
    f.view->SetLayoutGridSize(1, 0, 8000);
    EXPECT_EQ(f.view->LayoutGridExtent(1).width, 7540) << "both sizes must be set";
    for (const int fixed : {0, -5}) {
        f.view->Dimension(PublicationWidth).SetOverride(fixed);
        f.view->Dimension(PublicationHeight).SetOverride(8000);
        EXPECT_EQ(f.view->LayoutGridExtent(1).width, 7540) << "a size of " << fixed << " counts as none";
    }
    f.view->SetFillingState(true);
    f.view->SetLayoutGridSize(1, 9000, 9000);
    EXPECT_EQ(f.view->LayoutGridExtent(1).width, 7540) << "no change while a fill runs";
    f.view->SetFillingState(false);
}

TEST(GridPaint, BitmapShowsNoSelectionAndTwipsFlipDown) {
    ViewFixture f(gridedit_test::kSmallBlocked);
    f.view->SetCurrentLight(f.grid.CellAt(0, 0)->GetLight(true), 0, GridViewWindows::SelectionChange::Replace);
    gdi::FixedTextMeasure measure;
    const ui::Image bitmap = f.view->MakeGridBitmap(true, true, &measure);
    EXPECT_EQ(bitmap.Width(), 2 * 2 + 5 * 33 - 1);
    EXPECT_EQ(bitmap.Pixel(56 - 4, 10), kWhite) << "no selection outline in a bitmap";

    gdi::RecordingContext dc;
    f.view->PaintGridTwips(dc, true, true);
    EXPECT_EQ(dc.Mapping(), gdi::MappingMode::Twips);
    int lowest = 0;
    for (const auto& call : dc.Calls())
        if (call.op == Op::FillRect || call.op == Op::FillLine) lowest = std::min(lowest, call.rect.bottom);
    EXPECT_LT(lowest, -2000) << "rows run down to negative y";
}

}  // namespace
