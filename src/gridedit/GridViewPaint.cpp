// Painting the grid for every target, and the selection layer on screen.
#include <algorithm>
#include <array>
#include <cmath>
#include <cstdlib>
#include <optional>
#include <utility>
#include <vector>

#include "gridedit/GridViewWindows.h"
#include "gridedit/ShownAnswer.h"
#include "platform/gdi/ImageContext.h"

namespace {

using gdi::Brush;
using gdi::DeviceContext;
using gdi::LineRun;
using ui::Rect;

// Values of the frame's cell code, which picks the painter in PaintFrames: 0 goes to LightCell, 1
// to Block, and anything else, or a position with no cell, to Hole.
constexpr int kLight = 0;
constexpr int kBlock = 1;
// Indexes into a frame's sides, not to be mixed with West, North, East and South, which EdgeValue
// takes. As the painters read the codes stored there, 1 is a bar, 2 a border strip, 3 a rule, 4 a
// graticule line shown on screen, and 5 a hole's side that is drawn by the mark its neighbour
// stores.
enum Side { W = 0, N = 1, E = 2, S = 3 };
// Indexes into a frame's corners, clockwise from the north-west. LightCell draws code 1 as a joint
// of bars, Hole draws code 2 as a joint of the border.
enum Corner { NW = 0, NE = 1, SE = 2, SW = 3 };

// rnd of the dash positions: add a half and truncate towards zero.
int Rnd(double value) { return static_cast<int>(value + 0.5); }

// A band of a position: [left, right) x [top, bottom), or nothing.
struct Band {
    int left = 0;
    int right = 0;
    int top = 0;
    int bottom = 0;
    // Set when a line takes the place of the whole band, as the four edges may still span an area
    // that must not be filled.
    bool empty = false;
};

// How the cells' numbers and letters are written: the fonts for the mode and, on screen, the
// colours of letters that come from a fill.
struct CellTextStyle {
    FontRecord numberFont;
    FontRecord textFont;
    Colour background;
    std::optional<std::pair<double, double>> scale;  // a cell's own font is scaled by these
    Colour mainBranch, sideBranch, forced;

    // Letters in any other state keep their own colour. PaintLetters asks this for the screen and
    // uses the font's colour elsewhere.
    Colour LetterColour(CellLetterState state, Colour own) const {
        if (state == LetterFromFillLetter) return mainBranch;
        if (state == LetterFromStoredFill) return sideBranch;
        if (state == LetterPreviewed) return forced;
        return own;
    }
};

// One painting of the grid: the sizes for the mode, the brushes and the device context.
struct GridPaint {
    GridPaint(DeviceContext& context, const Grid& painted, int paintMode)
        : dc(context), grid(painted), mode(paintMode) {}

    DeviceContext& dc;
    const Grid& grid;
    int mode = 0;
    // Set by Measure: cell, rule, bar (bw, bh) and border (BW, BH). In mode 4 the heights are
    // negative, so y + ch is still the lower edge of a cell.
    int cw = 0, ch = 0, rw = 0, rh = 0, bw = 0, bh = 0, BW = 0, BH = 0;
    int box = 0, boy = 0, nx = 0, ny = 0, gx = 0, gy = 0;
    // Where a bar starts, counted from the boundary between two cells; dxb + bw is the part that
    // reaches into the next cell. With centred bars, bw 3 and rw 1, dxb is -2: the bar covers 2
    // units before the boundary and 1 after it.
    int dxb = 0, dyb = 0;
    int x0 = 0, y0 = 0;
    Brush foreground, background;
    // Without a page colour, holes and the dash gaps beside them are left as the target already
    // has them.
    std::optional<Brush> page;
    bool graticule = false;
    int cellLeft = 0, cellTop = 0;  // the dash painter's current position
    // The rules, bars and outlines of the frames, drawn over the fills once every position is
    // filled, so that no neighbour's fill covers a line a device had to widen.
    std::vector<std::pair<Rect, LineRun>> lines;

    int YSign() const { return ch < 0 ? -1 : 1; }
    bool Screen() const { return mode == 0; }

    // Drops empty and inverted rectangles, which the painters rely on when they subtract offsets
    // without checking what remains. The height is tested in the direction of y: in mode 4 a
    // rectangle from -100 to -300 gives -200 * -1 = 200 and is filled.
    void Fill(const Rect& r, const Brush& brush) {
        if ((r.right - r.left) <= 0 || (r.bottom - r.top) * YSign() <= 0) return;
        dc.FillRect(r, brush);
    }
    // Queues the line for DrawLines under the same test as Fill, so it ends up over a fill that
    // overlaps it, whichever was asked for first.
    void Line(const Rect& r, LineRun run) {
        if ((r.right - r.left) <= 0 || (r.bottom - r.top) * YSign() <= 0) return;
        lines.emplace_back(r, run);
    }
    void DrawLines() {
        for (const auto& [rect, run] : lines) dc.FillLine(rect, foreground, run, ui::Size{rw, std::abs(rh)});
        lines.clear();
    }
    void FillBand(const Band& band, const Brush& brush) {
        if (!band.empty) Fill(Rect{band.left, band.top, band.right, band.bottom}, brush);
    }

    Grid::Frame FrameAt(int column, int row) const { return grid.CellFrame(column, row); }
    // The stored mark of a side of the cell there; 0 when there is no cell.
    int EdgeAt(int column, int row, int side) const {
        // The painters read the mark as follows: -3 is a bar, -2 a plain rule, -1 an open edge
        // without a line, 0 a solid line, and a positive number the count of dash periods along
        // the cell.
        const Cell* cell = grid.CellAt(column, row);
        return cell ? grid.EdgeValue(*cell, side) : 0;
    }
    bool EdgeAbsentOrWeightOne(int column, int row, int side) const {
        const Cell* cell = grid.CellAt(column, row);
        // A missing cell or one without lights counts as having no line here. LightCell uses this
        // to decide whether a line still reaches the corner of four cells.
        return cell == nullptr || cell->LightCount() == 0 || grid.EdgeValue(*cell, side) == -1;
    }

    // An edge strip, solid (n 0, running as run), dashed across (n > 0) or down (n < 0), gaps in
    // the gap brush.
    void Dashes(const Rect& strip, LineRun run, int n, const std::optional<Brush>& gap) {
        if (n == 0) {
            Line(strip, run);
            return;
        }
        const bool across = n > 0;
        run = across ? LineRun::Across : LineRun::Down;
        const int count = std::abs(n);
        const double size = across ? cw : ch;
        const double half = (across ? rw : rh) / 2.0;
        const int origin = across ? cellLeft : cellTop;
        const int from = across ? strip.left : strip.top;
        const int to = across ? strip.right : strip.bottom;
        const int sign = across ? 1 : YSign();
        // Clips a piece to the strip along the dashing axis and gives nothing when no length is
        // left. On a descending axis minimum and maximum change places, as lo is then the
        // numerically larger end.
        const auto span = [&](int a, int b) -> std::optional<Rect> {
            const int lo = sign > 0 ? std::max(a, from) : std::min(a, from);
            const int hi = sign > 0 ? std::min(b, to) : std::max(b, to);
            if ((hi - lo) * sign <= 0) return std::nullopt;
            return across ? Rect{lo, strip.top, hi, strip.bottom} : Rect{strip.left, lo, strip.right, hi};
        };
        // A period is the cell size divided by count. A dash covers a quarter period on each side
        // of the period's start, moved back by half a rule so that it is centred on the rule. With
        // cw 40, n 2 and rw 2 a quarter is 5: the dashes are 0 to 4, 14 to 24 and 34 to 40, with
        // gaps between them. The dashes cut off at the ends are continued by the neighbouring
        // cells.
        const auto at = [&](int quarter) { return origin + Rnd(size * quarter / (4.0 * count) - half); };
        // A strip lies within its own position, which fewer periods than these cover unless a rule
        // is six cells wide; the limit ends the loop for a cell size of 0, which never advances.
        const int periods = 4 * count + 4;
        // Gaps are filled now and dashes queued, so a neighbour's later fill cannot cover a dash.
        if (gap) {
            for (int d = 0; (at(4 * d + 1) - to) * sign < 0 && d < periods; ++d)
                if (const auto r = span(at(4 * d + 1), at(4 * d + 3))) Fill(*r, *gap);
        }
        for (int d = 0; (at(4 * d - 1) - to) * sign < 0 && d < periods; ++d)
            if (const auto r = span(at(4 * d - 1), at(4 * d + 1))) Line(*r, run);
    }

    // The east and south lines come first because they move right and bottom inwards, and the rim
    // and inner box are laid out from what remains. An offset in either direction brings out both
    // rules whatever the frame says, since background then lies between the block and its edge.
    void Block(const Cell& cell, const Grid::Frame& frame, int x, int y) {
        int right = x + cw;
        if (frame.sides[E] == 3 || box != 0 || boy != 0) {
            Line(Rect{x + cw - rw, y, x + cw, y + ch}, LineRun::Down);
            right = x + cw - rw;
        } else if (frame.sides[E] == 4 && Screen() && graticule) {
            Fill(Rect{x + cw - 1, y, x + cw, y + ch}, background);
            right = x + cw - 1;
        }
        int bottom = y + ch;
        if (frame.sides[S] == 3 || box != 0 || boy != 0) {
            Line(Rect{x, y + ch - rh, right, y + ch}, LineRun::Across);
            bottom = y + ch - rh;
        } else if (frame.sides[S] == 4 && Screen() && graticule) {
            Fill(Rect{x, y + ch - 1, right, y + ch}, background);
            bottom = y + ch - 1;
        }
        // The side rims take the full height and the other two fit between them, so none overlap.
        // With cw 40, rw 1 and box 3 the inner box spans 3 to 36. With both offsets 0 the rims are
        // empty and Fill drops them.
        Fill(Rect{x, y, x + box, bottom}, background);
        Fill(Rect{right - box, y, right, bottom}, background);
        Fill(Rect{x + box, y, right - box, y + boy}, background);
        Fill(Rect{x + box, bottom - boy, right - box, bottom}, background);
        const Brush own = cell.ForegroundColour() ? Brush::Solid(*cell.ForegroundColour()) : foreground;
        Fill(Rect{x + box, y + boy, right - box, bottom - boy}, own);
    }

    // Paints a position that is neither light nor block, the ring outside the grid included. Each
    // side draws its line and moves the edges of three horizontal bands, and the page colour fills
    // what is left. Three bands are needed because corners and border strips cut the top and
    // bottom to other widths than the middle.
    void Hole(int column, int row, const Grid::Frame& frame, int x, int y) {
        // A rule lies along the end of its position, so a border on the north or west begins after
        // the neighbour's rule and is thinner by that rule, while one on the south or east
        // includes it. With BH 3 and rh 1 the top band is 2 high and the bottom one 3.
        int yT = y + BH - rh;
        int yB = y + ch - BH;
        Band top{x, x + cw, y, yT}, middle{x, x + cw, yT, yB}, bottom{x, x + cw, yB, y + ch};
        const auto setLeft = [&](int v) { top.left = middle.left = bottom.left = v; };
        const auto setRight = [&](int v) { top.right = middle.right = bottom.right = v; };
        // North.
        if (frame.sides[N] == 2) {
            Dashes(Rect{x, y, x + cw, yT}, LineRun::Across, EdgeAt(column, row - 1, South), page);
            top.empty = true;
        } else if (frame.sides[N] == 5) {
            // The bar is left to the position above, which draws its own south side. This hole
            // keeps clear of the part that reaches down into it, dyb + bh.
            if (EdgeAt(column, row - 1, South) == -3) {
                yT = y + dyb + bh;
                top.empty = true;
                middle.top = yT;
            } else if (FrameAt(column + 1, row).sides[N] == 2) {
                Line(Rect{x + cw - rw, y, x + cw, yT}, LineRun::Down);
                top.right = x + cw - rw;
            }
        }
        // West.
        if (frame.sides[W] == 2) {
            // The count is negated because Dashes takes a negative one as running down.
            Dashes(Rect{x, y, x + BW - rw, y + ch}, LineRun::Down, -EdgeAt(column - 1, row, East), page);
            setLeft(x + BW - rw);
        } else if (frame.sides[W] == 5) {
            if (EdgeAt(column - 1, row, East) == -3) {
                setLeft(x + dxb + bw);
            } else if (FrameAt(column, row + 1).sides[W] == 2) {
                // The border strip of the position below ends here, and this piece of rule closes
                // it. The page fills the rest of the corner above the rule, because bottom.left
                // then skips the corner altogether.
                Line(Rect{x, y + ch - rh, x + BW - rw, y + ch}, LineRun::Across);
                if (page) Fill(Rect{x, yB, x + BW - rw, y + ch - rh}, *page);
                bottom.left = x + BW - rw;
            }
        }
        // East.
        if (frame.sides[E] == 2) {
            Dashes(Rect{x + cw - BW, y, x + cw, y + ch}, LineRun::Down, -EdgeAt(column + 1, row, West), page);
            setRight(x + cw - BW);
        } else if (frame.sides[E] == 5) {
            // East and south lines belong to the position itself, so a bar or rule is drawn here
            // as well as left free, unlike on the west and north.
            const int value = EdgeAt(column + 1, row, West);
            if (value == -3) {
                Line(Rect{x + cw + dxb, y, x + cw + dxb + bw, y + ch}, LineRun::Down);
                setRight(x + cw + dxb);
            } else if (value == -2) {
                Line(Rect{x + cw - rw, y, x + cw, y + ch}, LineRun::Down);
                setRight(x + cw - rw);
            } else if (value == -1 && FrameAt(column, row + 1).sides[E] == 2) {
                Line(Rect{x + cw - BW, y + ch - rh, x + cw, y + ch}, LineRun::Across);
                if (page) Fill(Rect{x + cw - BW, yB, x + cw, y + ch - rh}, *page);
                bottom.right = x + cw - BW;
            }
        } else if (frame.sides[E] == 4 && Screen() && graticule) {
            // The graticule takes one unit off the bands, except where a border joint will cut
            // them at the corner step below.
            Fill(Rect{x + cw - 1, y, x + cw, y + ch}, foreground);
            middle.right -= 1;
            if (frame.corners[NE] != 2) top.right -= 1;
            if (frame.corners[SE] != 2) bottom.right -= 1;
        }
        // South.
        if (frame.sides[S] == 2) {
            Dashes(Rect{x, yB, x + cw, y + ch}, LineRun::Across, EdgeAt(column, row + 1, North), page);
            bottom.empty = true;
        } else if (frame.sides[S] == 5) {
            const int value = EdgeAt(column, row + 1, North);
            // A bar or rule on the south replaces the bottom band, and the middle one runs on to
            // where that line starts.
            if (value == -3 || value == -2) {
                const int drawnTop = value == -3 ? y + ch + dyb : y + ch - rh;
                Line(Rect{x, drawnTop, x + cw, value == -3 ? y + ch + dyb + bh : y + ch}, LineRun::Across);
                yB = drawnTop;
                middle.bottom = yB;
                bottom.empty = true;
            } else if (value == -1 && FrameAt(column + 1, row).sides[S] == 2) {
                Line(Rect{x + cw - rw, yB, x + cw, y + ch}, LineRun::Down);
                bottom.right = x + cw - rw;
            }
        } else if (frame.sides[S] == 4 && Screen() && graticule) {
            Fill(Rect{x, y + ch - 1, x + cw, y + ch}, foreground);
            bottom.bottom = y + ch - 1;
        }
        // Corners.
        if (frame.corners[NW] == 2) {
            // The joints have the thickness of the strips they connect, less a rule on the north
            // and west. Here and below, max and min keep the deeper cut if a side has already
            // narrowed the band.
            Line(Rect{x, y, x + BW - rw, yT}, LineRun::Spot);
            top.left = std::max(top.left, x + BW - rw);
        }
        if (frame.corners[NE] == 2) {
            Line(Rect{x + cw - BW, y, x + cw, yT}, LineRun::Spot);
            top.right = std::min(top.right, x + cw - BW);
        }
        if (frame.corners[SE] == 2) {
            Line(Rect{x + cw - BW, y + ch - BH, x + cw, y + ch}, LineRun::Spot);
            bottom.right = std::min(bottom.right, x + cw - BW);
        }
        if (frame.corners[SW] == 2) {
            Line(Rect{x, y + ch - BH, x + BW - rw, y + ch}, LineRun::Spot);
            bottom.left = std::max(bottom.left, x + BW - rw);
        }
        if (page) {
            FillBand(top, *page);
            FillBand(middle, *page);
            FillBand(bottom, *page);
        }
    }

    // Draws the south and east edges of the cell and fills the rest. The north and west edges
    // belong to the positions before it, and room is left for their bars. The top band is the part
    // a northern bar would reach into and the bottom band begins where a southern one would start,
    // so joints can cut the corners without touching the middle.
    void LightCell(const Cell& cell, const Grid::Frame& frame, int x, int y, bool letters) {
        const int column = cell.Column();
        const int row = cell.Row();
        const std::optional<Colour> own = cell.FindBackgroundColour(letters);
        const Brush fill = own ? Brush::Solid(*own) : background;
        const int bandBottom = frame.sides[S] == 3 ? y + ch - rh : y + ch;
        // With centred bars, bh 3 and rh 1, the top band is 1 high and the bottom one starts 2
        // above the cell's end. A lopsided bar at least as thick as a rule does not pass the
        // boundary, so the top band has no height and is dropped by Fill.
        Band top{x, x + cw, y, y + dyb + bh}, middle{x, x + cw, y + dyb + bh, y + ch + dyb},
            bottom{x, x + cw, y + ch + dyb, bandBottom};
        top.empty = frame.sides[N] == 1;
        if (frame.sides[W] == 1) top.left = middle.left = bottom.left = x + dxb + bw;
        const Grid::Frame below = FrameAt(column, row + 1);
        const Grid::Frame right = FrameAt(column + 1, row);

        // South side.
        const int southValue = grid.EdgeValue(cell, South);
        const Rect southStrip = frame.sides[S] == 1 ? Rect{x, y + ch + dyb, x + cw, y + ch + dyb + bh}
                                                    : Rect{x, y + ch - rh, x + cw, y + ch};
        if (frame.sides[S] == 1) bottom.empty = true;
        if (frame.sides[S] == 1 || frame.sides[S] == 3) {
            // An open edge is filled with the cell's colour, but the line is kept at either end
            // where a bar or border passes, for as far as that reaches into the strip. The cell
            // below is asked too, since the bar or border may belong to it alone.
            if (southValue == -1) {
                int westEnd = x;
                if (frame.sides[W] == 1 || below.sides[W] == 1)
                    westEnd = x + dxb + bw;
                else if (below.sides[W] == 2)
                    westEnd = x + BW - rw;
                int eastStart = x + cw;
                if (frame.sides[E] == 1 || below.sides[E] == 1)
                    eastStart = x + cw + dxb;
                else if (below.sides[E] == 2)
                    eastStart = x + cw - BW;
                Line(Rect{x, southStrip.top, westEnd, southStrip.bottom}, LineRun::Across);
                Fill(Rect{westEnd, southStrip.top, eastStart, southStrip.bottom}, fill);
                Line(Rect{eastStart, southStrip.top, x + cw, southStrip.bottom}, LineRun::Across);
            } else {
                // A mark of 0, or a negative one other than -1, becomes n 0 and so a solid line.
                Dashes(southStrip, LineRun::Across, southValue > 0 ? southValue : 0, fill);
            }
        }
        // East side.
        const int eastValue = grid.EdgeValue(cell, East);
        Rect eastStrip{x + cw - rw, y, x + cw, y + ch};
        if (frame.sides[E] == 1) {
            eastStrip = Rect{x + cw + dxb, y, x + cw + dxb + bw, y + ch};
            top.right = middle.right = bottom.right = x + cw + dxb;
        } else if (frame.sides[E] == 3) {
            // Top and bottom bands beside a bar joint are left to the corner step, which cuts them
            // at x + cw + dxb.
            middle.right = x + cw - rw;
            if (frame.corners[NE] != 1) top.right = x + cw - rw;
            if (frame.corners[SE] != 1) bottom.right = x + cw - rw;
        }
        if (frame.sides[E] == 1 || frame.sides[E] == 3) {
            // An open east edge is treated like an open south one, except for the last rh of the
            // strip: four positions meet there, and the square is kept as line unless a case below
            // moves southStart.
            if (eastValue == -1) {
                int northEnd = y;
                if (frame.sides[N] == 1 || right.sides[N] == 1)
                    northEnd = y + dyb + bh;
                else if (right.sides[N] == 2)
                    northEnd = y + BH - rh;
                int southStart = y + ch - rh;
                if (frame.sides[S] == 1 || right.sides[S] == 1) {
                    southStart = y + ch + dyb;
                } else if (right.sides[S] == 2) {
                    southStart = y + ch - BH;
                } else if (southValue == -1) {
                    // Both edges of this cell are open, so the corner square goes too if no line
                    // comes from the other side: either the three neighbours are neither light nor
                    // block, or the two remaining edges at the corner are open as well. Otherwise
                    // the square stays as the end of the line that arrives there.
                    const Grid::Frame diagonal = FrameAt(column + 1, row + 1);
                    const bool allOpen = below.cell >= 2 && right.cell >= 2 && diagonal.cell >= 2;
                    const bool weightOne =
                        EdgeAbsentOrWeightOne(column, row + 1, East) && EdgeAbsentOrWeightOne(column + 1, row, South);
                    if (allOpen || weightOne) southStart = y + ch;
                }
                Line(Rect{eastStrip.left, y, eastStrip.right, northEnd}, LineRun::Down);
                Fill(Rect{eastStrip.left, northEnd, eastStrip.right, southStart}, fill);
                Line(Rect{eastStrip.left, southStart, eastStrip.right, y + ch}, LineRun::Down);
            } else {
                Dashes(eastStrip, LineRun::Down, eastValue > 0 ? -eastValue : 0, fill);
            }
        }
        // Corners where bars of the neighbours meet.
        if (frame.corners[NW] == 1) {
            Line(Rect{x, y, x + dxb + bw, y + dyb + bh}, LineRun::Spot);
            top.left = std::max(top.left, x + dxb + bw);
        }
        if (frame.corners[NE] == 1) {
            Line(Rect{x + cw + dxb, y, x + cw, y + dyb + bh}, LineRun::Spot);
            top.right = std::min(top.right, x + cw + dxb);
        }
        if (frame.corners[SE] == 1) {
            Line(Rect{x + cw + dxb, y + ch + dyb, x + cw, y + ch}, LineRun::Spot);
            bottom.right = std::min(bottom.right, x + cw + dxb);
        }
        if (frame.corners[SW] == 1) {
            Line(Rect{x, y + ch + dyb, x + dxb + bw, y + ch}, LineRun::Spot);
            bottom.left = std::max(bottom.left, x + dxb + bw);
        }
        FillBand(top, fill);
        FillBand(middle, fill);
        FillBand(bottom, fill);
    }

    void Circle(int x, int y, Colour colour) {
        // The pen is the mean of both rule sizes, rounded up and at least 1: rules of 2 and 3 give
        // 3. The absolute value is needed because rh is negative in mode 4.
        dc.SelectPen(gdi::Pen{gdi::PenStyle::Solid, std::max(1, (std::abs(rw) + std::abs(rh) + 1) / 2), colour});
        dc.SelectBrush(Brush::Hollow());
        dc.Ellipse(Rect{x, y, x + cw - rw, y + ch - rh});
    }

    // The view's sizes for the mode: scaled by the zoom on screen and in bitmaps, the settings
    // themselves elsewhere; y runs up in twips.
    void Measure(const GridViewWindows& view, bool scaled) {
        const auto sx = [&](int i) {
            return scaled ? view.Dimension(i).GetScaled(view.XScale()) : view.GetIntSetting(i);
        };
        const auto sy = [&](int i) {
            const int value = scaled ? view.Dimension(i).GetScaled(view.YScale()) : view.GetIntSetting(i);
            return mode == 4 ? -value : value;
        };
        cw = sx(CellWidth), ch = sy(CellHeight), rw = sx(RuleWidth), rh = sy(RuleHeight);
        bw = sx(BarWidth), bh = sy(BarHeight), BW = sx(BorderWidth), BH = sy(BorderHeight);
        box = sx(BlockOffsetX), boy = sy(BlockOffsetY), nx = sx(NumberOffsetX), ny = sy(NumberOffsetY);
        gx = sx(GlyphOffsetX), gy = sy(GlyphOffsetY);
        // The order matters: PlaceOrigin compares the border with dxb and dyb, which are settled
        // here.
        FitBarsAndOffsets(view.GetIntSetting(BarStyleLopsided) != 0);
        PlaceOrigin(view.GridOrigin());
        // Turns gy into the distance from the cell's top to the baseline, with the text body
        // centred in the cell. For ch 40, a body of 20 and an offset of 0 that is 30, so the body
        // lies from 10 to 30. The scale is a divisor: a height of 240 at scale 15 becomes 16.
        int h = view.TextFontBodyHeight();
        if (scaled) h = static_cast<int>(std::lround(h / view.YScale()));
        if (mode == 4) h = -h;
        gy += (ch + h) / 2;
    }

    // Bars and borders are never thinner than a rule, block offsets never past the middle.
    void FitBarsAndOffsets(bool lopsided) {
        // A lopsided bar lies wholly before the cell boundary, any other is centred on the rule.
        // With bw 4 and rw 1 the first covers the last 4 units of the cell, the second the last 2
        // and the first 2 of the next cell.
        if (lopsided) {
            dxb = -bw;
            dyb = -bh;
        } else {
            dxb = -((bw + rw) / 2);
            dyb = -((bh + rh) / 2);
        }
        bw = std::max(bw, rw);
        BW = std::max(BW, rw);
        // Rounding up lets the two rims cover an odd width: for cw 25 the cap is 13, which leaves
        // the inner box inverted, and Fill drops it.
        if (2 * box > cw) box = (cw + 1) / 2;
        if (mode == 4) {
            // Heights are negative here, so the minimum is the thicker one: of -30 and -15 it is
            // -30. The cap on the offset mirrors the other branch, with ch -25 giving -13.
            bh = std::min(bh, rh);
            BH = std::min(BH, rh);
            if (2 * boy < ch) boy = (ch - 1) / 2;
        } else {
            bh = std::max(bh, rh);
            BH = std::max(BH, rh);
            if (2 * boy > ch) boy = (ch + 1) / 2;
        }
    }

    // On screen the view's margin; elsewhere room for a heavy bar that sticks out of the border.
    void PlaceOrigin(int gridOrigin) {
        if (Screen()) {
            x0 = y0 = gridOrigin;
            return;
        }
        // A bar on the west border starts at BW + dxb, which is negative when it sticks out, and
        // the shift brings it to 0. With dxb -5 and BW 2, x0 becomes 3. GridExtent adds the same
        // amount to the width.
        if (grid.BorderHasHeavyEdge(West) && BW < -dxb) x0 = -dxb - BW;
        if (grid.BorderHasHeavyEdge(North) && std::abs(BH) < std::abs(dyb)) y0 = -dyb - BH;
    }

    // Column 0 starts right after the border, so the last BW units of column -1 hold the west
    // border.
    int CellX(int column) const { return x0 + BW + column * cw; }
    int CellY(int row) const { return y0 + BH + row * ch; }

    // Pass 1: frames, a ring of positions around the grid included.
    void PaintFrames(bool letters, Colour marker) {
        // The ring is needed because the outer border is drawn by Hole in the positions next to
        // the grid, not by the cells inside it.
        for (int row = -1; row <= grid.Height(); ++row) {
            for (int column = -1; column <= grid.Width(); ++column) {
                const int x = CellX(column);
                const int y = CellY(row);
                const Grid::Frame frame = grid.CellFrame(column, row);
                const Cell* cell = grid.CellAt(column, row);
                // Every kind of position dashes its sides from its own corners, holes and the
                // ring outside the grid as much as light cells.
                cellLeft = x;
                cellTop = y;
                if (cell != nullptr && frame.cell == kLight)
                    LightCell(*cell, frame, x, y, letters);
                else if (cell != nullptr && frame.cell == kBlock)
                    Block(*cell, frame, x, y);
                else
                    Hole(column, row, frame, x, y);
                // Drawn at once over this cell's fill, so the queued lines still go on top of it.
                if (cell != nullptr && cell->Marker() == 1) Circle(x, y, marker);
            }
        }
        DrawLines();
    }

    // Pass 2: numbers and letters.
    void PaintTexts(const CellTextStyle& style, bool letters, bool numbers) {
        for (int row = 0; row < grid.Height(); ++row) {
            for (int column = 0; column < grid.Width(); ++column) {
                // Within the grid's bounds a cell is expected at each position, so the pointer is
                // used without the test that PaintFrames makes for the ring.
                const Cell& cell = *grid.CellAt(column, row);
                if (numbers && cell.LightCount() > 0) PaintNumbers(cell, CellX(column), CellY(row), style);
                // A cell with TextBlank set is written even when letters are not asked for.
                if (letters || cell.TextBlank()) PaintLetters(cell, CellX(column), CellY(row), style);
            }
        }
        // A reversed letter may have left an opaque background, which would show behind text drawn
        // later.
        dc.SetBackground(style.background, gdi::BackgroundMode::Transparent);
    }

    // The computed number at the top left, reversed on screen when it conflicts; the numbers
    // the user set in the other corners.
    void PaintNumbers(const Cell& cell, int x, int y, const CellTextStyle& style) {
        dc.SelectFont(style.numberFont.font);
        const Colour colour = style.numberFont.textColour;
        // Reversing gives the glyphs the grid's background colour and the box behind them the
        // number's colour. Both are put back before the corner numbers, which are not reversed.
        const bool reverse = Screen() && cell.NumberConflict();
        dc.SetTextColour(reverse ? style.background : colour);
        dc.SetBackground(colour, reverse ? gdi::BackgroundMode::Opaque : gdi::BackgroundMode::Transparent);
        const auto out = [&](int x1, int y1, unsigned align, const MaybeText& text) {
            if (!text || text->empty()) return;
            dc.SetTextAlign(align);
            dc.TextOut({x1, y1}, *text);
        };
        out(x + nx, y + ny, gdi::AlignLeft | gdi::AlignTop, cell.GetComputedNumber());
        dc.SetTextColour(colour);
        dc.SetBackground(colour, gdi::BackgroundMode::Transparent);
        // On the right and at the bottom the offset is counted from the rule, which lies inside
        // the cell's last rw and rh units.
        out(x + cw - nx - rw, y + ny, gdi::AlignRight | gdi::AlignTop, cell.GetNumberText(1));
        out(x + cw - nx - rw, y + ch - ny - rh, gdi::AlignRight | gdi::AlignBottom, cell.GetNumberText(2));
        out(x + nx, y + ch - ny - rh, gdi::AlignLeft | gdi::AlignBottom, cell.GetNumberText(3));
    }

    // The cell's letters in its own font or the grid's; on screen, letters from a fill take the
    // filling colours and a conflict is reversed.
    void PaintLetters(const Cell& cell, int x, int y, const CellTextStyle& style) {
        const CellLetterState state = cell.GetLetterState();
        const bool fromFill =
            state == LetterFromFillLetter || state == LetterFromStoredFill || state == LetterPreviewed;
        const std::string text = ShownCellLetters(cell);
        // Letters shown from a fill are not checked for conflict, so they keep their filling
        // colour.
        const bool conflict = !fromFill && cell.LetterConflict();
        if (text.empty()) return;
        FontRecord font = style.textFont;
        if (const FontRecord* own = cell.FindTextFont()) {
            // A copy is scaled, so the cell's own record stays unscaled for the next painting. The
            // scale is empty for targets that take the settings as they are.
            font = *own;
            if (style.scale) ScaleFontRecord(font, style.scale->first, style.scale->second);
        }
        const Colour colour = Screen() ? style.LetterColour(state, font.textColour) : font.textColour;
        const bool reverse = Screen() && conflict;
        dc.SelectFont(font.font);
        // FitLetters measures with the selected font and may select a smaller one, so it has to
        // come after SelectFont and before TextOut.
        if (text.size() > 1) FitLetters(font, text);
        dc.SetTextColour(reverse ? style.background : colour);
        dc.SetBackground(colour, reverse ? gdi::BackgroundMode::Opaque : gdi::BackgroundMode::Transparent);
        dc.SetTextAlign(gdi::AlignCentre | gdi::AlignBaseline);
        dc.TextOut({x + cw / 2 + gx, y + gy}, text);
    }

    // Several letters in one cell stay inside its borders, a margin from each: the font shrinks
    // until they fit, in a few steps as the face's widths do not shrink quite in proportion.
    void FitLetters(FontRecord& font, const std::string& text) {
        constexpr int kMarginsPerCell = 10;
        constexpr int kSteps = 4;
        // With cw 40 and rw 1 the margins are 4 each and room is 31. Text 62 wide then gives a
        // ratio of 2, passed to ScaleFontRecord as a divisor. A cell too narrow to leave room
        // skips the loop and keeps its font.
        const int room = cw - rw - 2 * std::max(1, cw / kMarginsPerCell);
        for (int step = 0; step < kSteps && room > 0; ++step) {
            const int width = dc.TextExtent(text).width;
            if (width <= room || font.font.height == 0) return;
            const double shrink = static_cast<double>(width) / room;
            ScaleFontRecord(font, shrink, shrink);
            dc.SelectFont(font.font);
        }
    }

    // The page colour around the ring of positions, within the clip.
    void PaintPageAround(const Rect& clip) {
        // These edges bound the ring that PaintFrames has already covered. The strips above and
        // below take the whole width of the clip and the side ones fit between them. The page
        // colour must be set before this is called.
        const int upper = y0 + BH - ch;
        const int lower = y0 + BH + (grid.Height() + 1) * ch - rh;
        const int leftEdge = x0 + BW - cw;
        const int rightEdge = x0 + BW + (grid.Width() + 1) * cw - rw;
        const auto strip = [&](Rect r) {
            // Each strip is cut to the clip and held within 0 to 32767. When the ring begins above
            // or left of the window, the strip's far edge becomes 0 and Fill drops it.
            r.left = std::clamp(std::max(r.left, clip.left), 0, 32767);
            r.right = std::clamp(std::min(r.right, clip.right), 0, 32767);
            r.top = std::clamp(std::max(r.top, clip.top), 0, 32767);
            r.bottom = std::clamp(std::min(r.bottom, clip.bottom), 0, 32767);
            Fill(r, *page);
        };
        strip(Rect{clip.left, clip.top, clip.right, upper});
        strip(Rect{clip.left, upper, leftEdge, lower});
        strip(Rect{rightEdge, upper, clip.right, lower});
        strip(Rect{clip.left, lower, clip.right, clip.bottom});
    }
};

// The scale is stored along with scaled fonts, so that PaintLetters brings a cell's own font to
// the same zoom as the grid's.
CellTextStyle TextStyleOf(const GridViewWindows& view, const GridViewAppearance& appearance, bool scaled) {
    const double xScale = view.XScale();
    const double yScale = view.YScale();
    CellTextStyle style;
    style.numberFont = scaled ? appearance.numberFont.GetScaled(xScale, yScale) : appearance.numberFont.Get();
    style.textFont = scaled ? appearance.textFont.GetScaled(xScale, yScale) : appearance.textFont.Get();
    style.background = appearance.background.Get();
    if (scaled) style.scale.emplace(xScale, yScale);
    style.mainBranch = view.ViewColour(MainBranchFillingColor);
    style.sideBranch = view.ViewColour(SideBranchFillingColor);
    style.forced = view.ViewColour(ForcedFillingColor);
    return style;
}

}  // namespace

// Gives the size of the painted grid with its borders and any bars that stick out of them. The
// sums follow the geometry of GridPaint, so a change to the placing of bars or borders there has
// to be made here too.
ui::Size GridViewWindows::GridExtent(double xScale, double yScale) const {
    const auto sx = [&](int index) { return Dimension(index).GetScaled(xScale); };
    const auto sy = [&](int index) { return Dimension(index).GetScaled(yScale); };
    const int cw = sx(CellWidth), ch = sy(CellHeight), rw = sx(RuleWidth), rh = sy(RuleHeight);
    const int bw = sx(BarWidth), bh = sy(BarHeight), BW = sx(BorderWidth), BH = sy(BorderHeight);
    const Grid& grid = *ViewedGrid();
    // One rule is taken off because the far border is thinner by the last cell's rule. For 15
    // columns of 40, BW 3 and rw 1 this is 6 + 600 - 1 = 605: border to 3, cells to 603, border to
    // 605.
    int width = 2 * BW + grid.Width() * cw - rw;
    int height = 2 * BH + grid.Height() * ch - rh;
    const bool west = grid.BorderHasHeavyEdge(West), north = grid.BorderHasHeavyEdge(North);
    const bool east = grid.BorderHasHeavyEdge(East), south = grid.BorderHasHeavyEdge(South);
    if (GetIntSetting(BarStyleLopsided) != 0) {
        // A lopsided bar ends at the cell boundary, so it can stick out on the west and north but
        // not on the east and south.
        if (west && BW < bw) width += bw - BW;
        if (north && BH < bh) height += bh - BH;
    } else {
        // u and v are the parts of a centred bar before the boundary, and bw - u lies after it,
        // where the east border has just BW - rw. With bw 5, rw 1 and BW 1, u is 3, and heavy
        // edges add 2 on the west and 2 on the east.
        const int u = (rw + bw) / 2;
        const int v = (rh + bh) / 2;
        if (west && BW < u) width += u - BW;
        if (north && BH < v) height += v - BH;
        if (east && BW - rw < bw - u) width += bw + rw - u - BW;
        if (south && BH - rh < bh - v) height += bh + rh - v - BH;
    }
    return ui::Size{width, height};
}

// Mode 0 is the screen, 2 a bitmap, 3 a metafile and 4 twips with y running up. Sizes and brushes
// are set first, then frames are painted for the whole grid before any text, so letters lie over
// fills and lines. A null page leaves the holes unpainted, and erase and clip matter on screen
// alone.
void GridViewWindows::PaintGrid(gdi::DeviceContext& dc, bool erase, const ui::Rect& clip, int mode, bool letters,
                                bool numbers, const Colour* page) {
    const bool scaled = mode == 0 || mode == 2;
    GridPaint p(dc, *ViewedGrid(), mode);
    p.Measure(*this, scaled);
    p.foreground = gdi::Brush::Solid(appearance_.foreground.Get());
    p.background = gdi::Brush::Solid(appearance_.background.Get());
    if (page) p.page = gdi::Brush::Solid(*page);
    p.graticule = showGraticule_ != 0;
    // The view's switch for numbers holds on screen; other targets go by the argument.
    if (mode == 0 && showNumbers_ == 0) numbers = false;
    const CellTextStyle style = TextStyleOf(*this, appearance_, scaled);
    dc.SetBackground(style.background, gdi::BackgroundMode::Transparent);
    p.PaintFrames(letters, appearance_.foreground.Get());
    p.PaintTexts(style, letters, numbers);

    // Pass 3: the page around the ring and the selection layer, on screen only.
    if (mode != 0) return;
    if (!erase && page) p.PaintPageAround(clip);
    // DrawTypingCaret measures with the font it finds in the context, and PaintTexts may have left
    // a number font or a cell's own font there.
    dc.SelectFont(style.textFont.font);
    DrawSelection(dc, p.cw, p.ch, p.BW, p.BH, p.gx, p.gy);
}

// Draws in layers: arrows during the walk over the lights, then outlines of selected cells and
// lights, the caret, and the focus rectangles last. bw and bh are the border sizes here, not those
// of bars, and gridOrigin_ is the same origin that GridPaint uses on screen.
void GridViewWindows::DrawSelection(gdi::DeviceContext& dc, int cw, int ch, int bw, int bh, int gx, int gy) {
    const Grid& grid = *ViewedGrid();
    const int ow = outlineWidth_;
    const int s = cornerSize_;
    // The smaller coordinate is taken, so a light that runs backwards gets the same box as one
    // that runs forwards. The box is inset by the outline width: 5 cells of 40 with ow 2 give a
    // width of 196.
    const auto lightBox = [&](const Light& light) {
        const Extent e = light.Extent();
        const int c0 = std::min(e.x1, e.x2);
        const int r0 = std::min(e.y1, e.y2);
        const int n = light.CellCount();
        const int left = bw + gridOrigin_ + cw * c0 + ow - 1;
        const int top = bh + gridOrigin_ + ch * r0 + ow - 1;
        return light.IsAcross() ? ui::Rect::FromSize(left, top, n * cw - 2 * ow, ch - 2 * ow)
                                : ui::Rect::FromSize(left, top, cw - 2 * ow, n * ch - 2 * ow);
    };
    const auto cellBox = [&](const Cell& cell) {
        return ui::Rect::FromSize(bw + gridOrigin_ + cw * cell.Column() + ow - 1,
                                  bh + gridOrigin_ + ch * cell.Row() + ow - 1, cw - 2 * ow, ch - 2 * ow);
    };
    const int arrowMode = GetIntSetting(ArrowMode);
    std::vector<ui::Rect> selectedBoxes;
    std::optional<ui::Rect> currentBox;
    for (int row = 0; row < grid.Height(); ++row) {
        for (int column = 0; column < grid.Width(); ++column) {
            const Cell& cell = *grid.CellAt(column, row);
            for (const Light* light : cell.Lights()) {
                // A light is listed by each of its cells, so it is handled at its first one and
                // drawn once.
                if (light->Cells().front() != &cell) continue;
                const ui::Rect box = lightBox(*light);
                bool runTooLong = false;
                int state = 1, unches = 0, length = 0;
                light->UnchStatus(&runTooLong, &state, &unches, &length);
                std::optional<Colour> arrow;
                // With arrowMode 0 there are no arrows, with 2 lights in state 1 get a black one
                // as well, and other values mark the remaining cases alone. A run that is too long
                // is tested first, so it takes the overunched colour even in state 0.
                if ((state == 2 || runTooLong) && arrowMode != 0)
                    arrow = ViewColour(OverunchedColor);
                else if (state == 0 && arrowMode != 0)
                    arrow = ViewColour(UnderunchedColor);
                else if (state == 1 && !runTooLong && arrowMode == 2)
                    arrow = ui::Rgb(0, 0, 0);
                if (arrow && s > 0) {
                    // The base of the triangle stands on the edge where the light starts and the
                    // apex points along it, so a backward light has its arrow at the opposite
                    // edge. For s 6 the base is 8 long and the apex 6 away.
                    const int t = 2 * s / 3;
                    std::array<ui::Point, 3> points;
                    if (light->IsAcross()) {
                        const int cy = box.top + box.Height() / 2;
                        const int base = light->Dx() > 0 ? box.left : box.right;
                        const int apex = light->Dx() > 0 ? base + s : base - s;
                        points = {ui::Point{base, cy - t}, ui::Point{apex, cy}, ui::Point{base, cy + t}};
                    } else {
                        const int cx = box.left + box.Width() / 2;
                        const int base = light->Dy() > 0 ? box.top : box.bottom;
                        const int apex = light->Dy() > 0 ? base + s : base - s;
                        points = {ui::Point{cx - t, base}, ui::Point{cx, apex}, ui::Point{cx + t, base}};
                    }
                    dc.SelectPen(gdi::Pen{gdi::PenStyle::Null, 0, 0});
                    dc.SelectBrush(gdi::Brush::Solid(*arrow));
                    dc.Polygon(points);
                }
                if (std::find(selectedLights_.begin(), selectedLights_.end(), light) != selectedLights_.end())
                    selectedBoxes.push_back(box);
                if (light == currentLight_) currentBox = box;
            }
        }
    }
    if (!selectedBoxes.empty() || !selectedCells_.empty()) {
        dc.SelectBrush(gdi::Brush::Hollow());
        for (const Cell* cell : selectedCells_) {
            // The foreground colour would not show on a block filled with it, so the outline takes
            // the background colour there.
            const bool block = cell->LightCount() == 0 && cell->GetBlockHole() != 1;
            dc.SelectPen(
                gdi::Pen{gdi::PenStyle::Solid, 1, block ? appearance_.background.Get() : appearance_.foreground.Get()});
            dc.RoundRect(cellBox(*cell), ui::Size{s, s});
        }
        dc.SelectPen(gdi::Pen{gdi::PenStyle::Solid, 1, appearance_.foreground.Get()});
        for (const ui::Rect& box : selectedBoxes) dc.RoundRect(box, ui::Size{s, s});
        // The caret belongs to the first selected light, so DrawTypingCaret needs at least one.
        if (!selectedLights_.empty()) {
            dc.SelectPen(gdi::Pen{gdi::PenStyle::Solid, 1, ViewColour(EditingCursorColor)});
            DrawTypingCaret(dc, cw, ch, bw, bh, gx, gy);
        }
    }
    // A current cell takes precedence over the box of the current light.
    if (currentCell_ != nullptr) currentBox = cellBox(*currentCell_);
    if (currentBox) {
        const ui::Rect r = *currentBox;
        dc.FocusRect(ui::Rect{r.left - 1, r.top - 1, r.right + 1, r.bottom + 1});
    }
    for (const ui::Rect& outline : shownOutline_) dc.FocusRect(outline);
}

// x0 and y0 are the border sizes and tx and ty the letter offsets, so the caret stands on the
// baseline PaintLetters uses.
void GridViewWindows::DrawTypingCaret(gdi::DeviceContext& dc, int cw, int ch, int x0, int y0, int tx, int ty) {
    const Light& light = *selectedLights_.front();
    int inner = 0;
    const Cell* cell = light.CellAtOffset(typingPosition_, &inner);
    // With no cell at the typing position the caret goes before the letters of the first cell.
    if (cell == nullptr) {
        cell = light.Cells().front();
        inner = 0;
    }
    const int baseline = y0 + gridOrigin_ + ch * cell->Row() + ty;
    int x = x0 + gridOrigin_ + cw * cell->Column() + cw / 2 + tx;
    // Kept so that the caller's font can be selected again at the end. The cell's own font has to
    // be in place before the letters and the ascent are measured.
    const platform::LogFont saved = dc.Font();
    if (const FontRecord* own = cell->FindTextFont()) {
        FontRecord font = *own;
        ScaleFontRecord(font, xScale_, yScale_);
        dc.SelectFont(font.font);
    }
    const std::string letters = cell->GetLetters().value_or(std::string());
    if (!letters.empty()) {
        const int w = dc.TextExtent(letters).width;
        // x starts at the middle of the centred letters, and inner is the number of letters before
        // the caret. For three letters 10 wide each and inner 1, x goes back 15 and forward 10. At
        // or past the end the caret goes after the last letter.
        if (inner < static_cast<int>(letters.size())) {
            x -= w / 2;
            if (inner > 0)
                x += dc.TextExtent(std::string_view(letters).substr(0, static_cast<std::size_t>(inner))).width;
        } else {
            x += w / 2;
        }
    }
    const int m = cornerSize_ / 2;
    const int top = baseline - dc.Metrics().ascent;
    // Two wedges, one opening downwards from the baseline and one upwards from the ascent, are
    // joined by a stem. Their last points go one unit further because a GDI polyline leaves out
    // its final pixel.
    const std::array<ui::Point, 3> lower = {ui::Point{x - m, baseline + m}, ui::Point{x, baseline},
                                            ui::Point{x + m + 1, baseline + m + 1}};
    const std::array<ui::Point, 3> upper = {ui::Point{x + m, top - m}, ui::Point{x, top},
                                            ui::Point{x - m - 1, top - m - 1}};
    const std::array<ui::Point, 2> stem = {ui::Point{x, baseline - 1}, ui::Point{x, top}};
    dc.Polyline(lower);
    dc.Polyline(upper);
    dc.Polyline(stem);
    dc.SelectFont(saved);
}

// The extent is taken at the same scales PaintGrid uses in mode 2, so image and drawing agree in
// size. No page is passed, so holes keep the background colour given to the image.
ui::Image GridViewWindows::MakeGridBitmap(bool letters, bool numbers, const gdi::TextMeasure* measure) {
    const ui::Size size = GridExtent(xScale_, yScale_);
    gdi::ImageContext image(size.width, size.height, ViewColour(WindowBackgroundColor), measure);
    PaintGrid(image.Context(), false, ui::Rect{0, 0, size.width, size.height}, 2, letters, numbers, nullptr);
    return image.Finish();
}

// The mapping's y axis runs up, which is what the negated heights of mode 4 are made for; one must
// not change without the other. The empty clip is not read in this mode.
void GridViewWindows::PaintGridTwips(gdi::DeviceContext& dc, bool letters, bool numbers) {
    dc.SetMapping(gdi::MappingMode::Twips, {}, {}, {0, 0});
    PaintGrid(dc, false, ui::Rect{}, 4, letters, numbers, nullptr);
}

// Paints in twips with y running down and returns the size in hundredths of a millimetre. An inch
// is 1440 twips or 2540 hundredths, so 720 twips become 1270.
ui::Size GridViewWindows::MakeGridMetafile(gdi::DeviceContext& dc, bool letters, bool numbers) {
    const ui::Size twips = GridExtent(1.0, 1.0);
    dc.SetMapping(gdi::MappingMode::Anisotropic, twips, twips, {0, 0});
    PaintGrid(dc, false, ui::Rect{}, 3, letters, numbers, nullptr);
    const auto hundredths = [](int value) { return static_cast<int>(std::lround(value * 2540.0 / 1440.0)); };
    return ui::Size{hundredths(twips.width), hundredths(twips.height)};
}

// The kind is added to the first index, so the settings for the kinds must stay consecutive and in
// the same order for width and height. An override counts when both dimensions have one above 0;
// otherwise the natural size in twips is returned.
ui::Size GridViewWindows::LayoutGridExtent(int layoutKind) const {
    const GridDimension& width = Dimension(BlankWidth + layoutKind);
    const GridDimension& height = Dimension(BlankHeight + layoutKind);
    if (width.IsOverridden() && height.IsOverridden() && width.Get() > 0 && height.Get() > 0)
        return ui::Size{width.Get(), height.Get()};
    return GridExtent(1.0, 1.0);
}

// Does nothing while filling. The undo checkpoint comes before either dimension changes, so it
// holds the old pair. A value of 0 or less removes the override, and as LayoutGridExtent wants
// both, clearing one brings back the natural size for the pair.
void GridViewWindows::SetLayoutGridSize(int layoutKind, int width, int height) {
    if (IsFilling()) return;
    CheckpointUndo("Change Grid Scaling");
    const auto set = [](GridDimension& dimension, int value) {
        if (value > 0)
            dimension.SetOverride(value);
        else
            dimension.SetOverridden(false);
    };
    set(Dimension(BlankWidth + layoutKind), width);
    set(Dimension(BlankHeight + layoutKind), height);
}

// With a page colour and erase false, PaintGrid covers the holes and the surroundings of the grid
// itself.
void GridViewWindows::OnPaint(gdi::DeviceContext& dc, const ui::Rect& clip) {
    const Colour page = ViewColour(WindowBackgroundColor);
    PaintGrid(dc, false, clip, 0, true, true, &page);
}
