/*
 * Turns a paragraph's indents and tab stops into draggable markers and back again. Each marker
 * keeps its position in layout units from the column's left edge, and the ruler converts to pixels
 * only to paint and to test hits. SetParaFormat loads the markers; a press picks one, sets the
 * limits and captures the mouse; moves snap and clamp it; the release writes all the markers to
 * the model through ApplyFormat. While captured_ is set, incoming formats are ignored, so that a
 * drag is not overwritten. Painting moves the origin to the column's left edge, which lets the
 * markers draw at their own coordinates.
 */
#include "layout/Ruler.h"

// The layout view's ruler, drawn by the program: indent and tab markers that the user drags, kept
// within their limits and applied to the caret's paragraph, on a scale in the user's unit.

#include <algorithm>
#include <climits>
#include <string>

#include "document/GridViewAppearance.h"
#include "layout/LayoutViewWindows.h"
#include "platform/ui/Colour.h"

namespace {

using gdi::Brush;
using gdi::Pen;
using ui::Point;
using ui::Rect;

constexpr std::int32_t kUnitsPerTwip = layout::kUnitsPerTwip;
// Half a twip, so that layout units round to the nearest twip.
constexpr std::int32_t kHalfTwip = kUnitsPerTwip / 2;
// The narrowest text the indents leave: 360 twips.
constexpr std::int32_t kMinTextUnits = 360 * kUnitsPerTwip;
// The default tab stops every half inch.
constexpr std::int32_t kDefaultTabUnits = 182880;

// The frame round the ruler's scale.
constexpr ui::Colour kWindowFrame = ui::Rgb(100, 100, 100);

// The markers' shapes, sizes and places in pixels.
constexpr int kIndentWidth = 9;
constexpr int kTriangleHeight = 8;
constexpr int kBoxHeight = 6;
constexpr int kTabSize = 6;
constexpr int kFirstLineY = -1;
// The left indent's triangle ends at 9 + 8 = 17, where its box begins, so the two look like one
// marker.
constexpr int kTriangleY = 9;
constexpr int kBoxY = 17;
constexpr int kTabY = 8;
// Added on every side of a marker, so one 9 pixels wide can be caught over 13.
constexpr int kHitMargin = 2;

// The scale: its ticks, the band and the strip below it, in column pixels.
constexpr int kBandBottom = 15;
constexpr int kStripTop = 17;
constexpr int kStripBottom = 23;
constexpr int kMinorTop = 7;
constexpr int kMinorBottom = 9;
constexpr int kMiddleTop = 6;
constexpr int kMiddleBottom = 11;
constexpr int kLabelY = 8;
constexpr int kDefaultTickTop = 16;
constexpr int kDefaultTickBottom = 18;
constexpr int kScaleFontHeight = -8;

void Line(gdi::DeviceContext& dc, ui::Colour colour, Point from, Point to) {
    dc.SelectPen(Pen{gdi::PenStyle::Solid, 1, colour});
    dc.MoveTo(from);
    dc.LineTo(to);
}

}  // namespace

// One row per unit, in layout units: what the numbers are divided by, the spacing of the small,
// middle and numbered ticks, and the step markers snap to.
struct Ruler::Scale {
    // A whole-number division turns a tick's position into its number: 365760 reads 1 in inches
    // and 10 in tenths, and 182880 reads 36 in points.
    std::int32_t labelDivisor;
    // The ticks are stepped by this value and tested for being multiples of the two below, so
    // middle and label must be multiples of it or their ticks are missed.
    std::int32_t minor;
    std::int32_t middle;
    std::int32_t label;
    // 22860 is a sixteenth of an inch and 36000 is 2.5 millimetres.
    std::int32_t snap;
};

const Ruler::Scale& Ruler::CurrentScale() const {
    static constexpr Scale kScales[] = {
        {5080, 45720, 182880, 182880, 22860},    // points
        {36576, 45720, 182880, 365760, 22860},   // tenths of inches
        {365760, 45720, 182880, 365760, 22860},  // inches
        {14400, 36000, 72000, 144000, 36000},    // millimetres
        {144000, 36000, 72000, 144000, 36000},   // centimetres
    };
    const int unit = layout_.Model().Source().GetIntSetting(LayoutUnitType);
    // Brings any setting into the table, negative ones too: 7 gives row 2, and -1 gives -1 + 5 =
    // 4. The rows must stay in the order of the setting's values.
    return kScales[((unit % 5) + 5) % 5];
}

// ---- RulerItem

RulerItem::RulerItem(Ruler& ruler, Shape shape, unsigned anchor, int yOffset, int width, int height)
    : ruler_(ruler),
      shape_(shape),
      anchor_(anchor),
      yOffset_(yOffset),
      lower_(INT_MIN),
      upper_(INT_MAX),
      width_(width),
      height_(height) {}

// The position stays the same; a new anchor only changes which side of it the shape is drawn on.
void RulerItem::SetShape(Shape shape, unsigned anchor) {
    shape_ = shape;
    anchor_ = anchor;
    ruler_.Invalidate();
}

int RulerItem::GetPixelPosition() const { return ruler_.UnitsToPixels(position_); }

// The right and bottom edges are exclusive. A centred marker 9 wide at pixel 100 runs from 96 to
// 105, with its middle pixel on 100; a right-anchored one 6 wide runs from 94 to 100.
Rect RulerItem::GetRect() const {
    int left = GetPixelPosition();
    if (anchor_ == AnchorCentre)
        left -= width_ / 2;
    else if (anchor_ != AnchorLeft)
        left -= width_;
    return Rect{left, yOffset_, left + width_, yOffset_ + height_};
}

// Does not clamp, so that a loaded format shows as it is; the limits count only in MoveTo.
void RulerItem::SetPosition(std::int32_t position) {
    if (position == position_) return;
    position_ = position;
    ruler_.Invalidate();
}

bool RulerItem::HitTest(Point point) {
    const Rect r = GetRect();
    return point.x >= r.left - kHitMargin && point.x < r.right + kHitMargin && point.y >= r.top - kHitMargin &&
           point.y < r.bottom + kHitMargin;
}

// Asks GetLimits rather than reading the fields, so that a linked left indent can narrow them. The
// upper limit is applied last and wins if the two cross.
void RulerItem::MoveTo(std::int32_t position, bool) {
    std::int32_t lower = 0;
    std::int32_t upper = 0;
    GetLimits(lower, upper);
    SetPosition(std::min(std::max(position, lower), upper));
}

void RulerItem::SetLimits(std::int32_t lower, std::int32_t upper) {
    lower_ = lower;
    upper_ = upper;
}

void RulerItem::GetLimits(std::int32_t& lower, std::int32_t& upper) const {
    lower = lower_;
    upper = upper_;
}

void RulerItem::Paint(gdi::DeviceContext& dc) const {
    const Rect r = GetRect();
    // The right edge is exclusive, hence the -1: for 96 to 105 the middle is 200 / 2 = 100, the
    // pixel of the position.
    const int mid = (r.left + r.right - 1) / 2;
    dc.SelectPen(Pen{gdi::PenStyle::Solid, 1, ui::syscolour::WindowText});
    dc.SelectBrush(Brush::Solid(ui::syscolour::ButtonFace));
    switch (shape_) {
        case DownTriangle: {
            const Point points[] = {{r.left, r.top}, {r.right - 1, r.top}, {mid, r.bottom - 1}};
            dc.Polygon(points);
            break;
        }
        case UpTriangle: {
            const Point points[] = {{mid, r.top}, {r.right - 1, r.bottom - 1}, {r.left, r.bottom - 1}};
            dc.Polygon(points);
            break;
        }
        case Box:
            dc.Rectangle(r);
            break;
        case LeftTab:
        case CentreTab:
        case RightTab: {
            // The three kinds share the foot drawn below; only the upright moves, to the side of
            // the text that lines up with the stop.
            const int x = shape_ == LeftTab ? r.left : shape_ == CentreTab ? mid : r.right - 1;
            dc.FillRect(Rect{x, r.top, x + 2, r.bottom}, Brush::Solid(ui::syscolour::WindowText));
            dc.FillRect(Rect{r.left, r.bottom - 2, r.right, r.bottom}, Brush::Solid(ui::syscolour::WindowText));
            break;
        }
    }
}

// ---- TabRulerItem

namespace {

struct TabLook {
    RulerItem::Shape shape;
    unsigned anchor;
};
// Indexed by the tab kind, so the rows follow that order. The anchors must differ from one
// another, because KindIndex recognises the kind by its anchor.
constexpr TabLook kTabLooks[] = {
    {RulerItem::LeftTab, RulerItem::AnchorLeft},
    {RulerItem::CentreTab, RulerItem::AnchorCentre},
    {RulerItem::RightTab, RulerItem::AnchorRight},
};

}  // namespace

TabRulerItem::TabRulerItem(Ruler& ruler, int kind) : RulerItem(ruler, LeftTab, AnchorLeft, kTabY, kTabSize, kTabSize) {
    SetKind(kind);
}

// A kind outside the table, TabNone included, becomes a left tab.
void TabRulerItem::SetKind(int kind) {
    const TabLook& look = kTabLooks[kind >= TabLeft && kind < TabNone ? kind : TabLeft];
    SetShape(look.shape, look.anchor);
}

// The kind is not stored apart from the look; it is found again from the anchor that SetKind
// chose.
int TabRulerItem::KindIndex() const {
    for (int k = TabLeft; k < TabNone; ++k)
        if (kTabLooks[k].anchor == GetAnchor()) return k;
    return TabLeft;
}

// A marker at 0 is hidden but still in the list until ApplyFormat removes it, so a drag that
// returns to the ruler brings it back.
void TabRulerItem::Paint(gdi::DeviceContext& dc) const {
    if (GetPosition() > 0) RulerItem::Paint(dc);
}

// Off the ruler the marker goes to 0, where it no longer shows and its stop goes on release.
void TabRulerItem::MoveTo(std::int32_t position, bool onRuler) { RulerItem::MoveTo(onRuler ? position : 0, onRuler); }

// ---- ComboRulerItem

ComboRulerItem::ComboRulerItem(Ruler& ruler, RulerItem& firstLine)
    : RulerItem(ruler, Box, AnchorCentre, kBoxY, kIndentWidth, kBoxHeight),
      triangle_(ruler, UpTriangle, AnchorCentre, kTriangleY, kIndentWidth, kTriangleHeight),
      firstLine_(firstLine) {}

void ComboRulerItem::Paint(gdi::DeviceContext& dc) const {
    triangle_.Paint(dc);
    RulerItem::Paint(dc);
}

// The first-line marker moves first, because its distance is taken from the old position. With the
// left indent at 1000 and the first line at 400, a linked move to 1500 puts the first line at 1500
// - 600 = 900.
void ComboRulerItem::SetPosition(std::int32_t position) {
    if (linked_) firstLine_.SetPosition(position + (firstLine_.GetPosition() - GetPosition()));
    RulerItem::SetPosition(position);
    triangle_.SetPosition(position);
}

// Also records which part was caught: the box moves both indents, the triangle only the left one.
// The box is tested first and wins where the margins overlap, and a miss clears the link.
bool ComboRulerItem::HitTest(Point point) {
    linked_ = RulerItem::HitTest(point);
    return linked_ || triangle_.HitTest(point);
}

void ComboRulerItem::SetLimits(std::int32_t lower, std::int32_t upper) {
    RulerItem::SetLimits(lower, upper);
    triangle_.SetLimits(lower, upper);
}

// Linked, the first-line marker must stay within its own limits too.
void ComboRulerItem::GetLimits(std::int32_t& lower, std::int32_t& upper) const {
    RulerItem::GetLimits(lower, upper);
    if (!linked_) return;
    std::int32_t firstLower = 0;
    std::int32_t firstUpper = 0;
    firstLine_.GetLimits(firstLower, firstUpper);
    // With the left indent at 1000, the first line at 400 and a lower limit of 0, the distance is
    // -600 and the left indent stops at 600, just as the first line reaches 0. The sums are 64-bit
    // because limits not yet set are INT_MIN and INT_MAX.
    const std::int64_t distance = static_cast<std::int64_t>(firstLine_.GetPosition()) - GetPosition();
    lower = static_cast<std::int32_t>(std::max<std::int64_t>(lower, firstLower - distance));
    upper = static_cast<std::int32_t>(std::min<std::int64_t>(upper, firstUpper - distance));
}

// ---- Ruler

Ruler::Ruler(ui::Window* parent, LayoutViewWindows& layout)
    : gdi::CanvasWindow(parent),
      layout_(layout),
      rightIndent_(*this, RulerItem::UpTriangle, RulerItem::AnchorCentre, kTriangleY, kIndentWidth, kTriangleHeight),
      firstLine_(*this, RulerItem::DownTriangle, RulerItem::AnchorCentre, kFirstLineY, kIndentWidth, kTriangleHeight),
      leftIndent_(*this, firstLine_) {
    scaleFont_.height = kScaleFontHeight;
    scaleFont_.SetFaceName("Tahoma");
    layout_.SetRuler(this);
}

// The layout must not keep a pointer to a ruler that is gone.
Ruler::~Ruler() { layout_.SetRuler(nullptr); }

// The column's left edge as an x in the ruler's own client area. The two windows need not start at
// the same screen x: an origin of 40 in a layout that begins 10 pixels further right than the
// ruler gives 50.
int Ruler::Origin() const {
    const Point layoutCorner = layout_.ClientToScreen({0, 0});
    const Point rulerCorner = ClientToScreen({0, 0});
    return layout_.GetRulerOrigin() + layoutCorner.x - rulerCorner.x;
}

// The scale is in twips per pixel. The result counts from the column's left edge and leaves Origin
// out.
int Ruler::UnitsToPixels(std::int32_t units) const {
    return static_cast<int>(units / (layout_.GetScale() * kUnitsPerTwip) + 0.5);
}

// Takes an x of the ruler's client area, not a column pixel, and subtracts Origin itself; passing
// a converted point would subtract it twice.
std::int32_t Ruler::PixelsToUnits(int x) const {
    return static_cast<std::int32_t>((x - Origin()) * layout_.GetScale() * kUnitsPerTwip + 0.5);
}

// The paper's right edge measured from the column's left edge, like the markers' positions.
std::int32_t Ruler::PaperRight() const {
    return layout_.Model().Source().GetIntSetting(PaperWidth) - layout_.GetColumnLeft();
}

void Ruler::SetParaFormat(const ParaFormat& format, const int* kinds) {
    if (captured_) return;
    // Offset counts from the first line: a StartIndent of 720 and an Offset of -360 put the first
    // line at 720 twips and the left indent at 360. A link left from the last press can carry the
    // first-line marker along here, so that marker must be set afterwards.
    leftIndent_.SetPosition((format.StartIndent + format.Offset) * kUnitsPerTwip);
    firstLine_.SetPosition(format.StartIndent * kUnitsPerTwip);
    rightIndent_.SetPosition(layout_.GetColumnRight() - format.RightIndent * kUnitsPerTwip);
    // Keeps the loop within the Tabs array whatever count the format carries. A kinds array must
    // hold at least this many entries; without one, every stop shows as a left tab.
    const auto count = static_cast<std::size_t>(std::clamp<int>(format.TabCount, 0, MaxTabStops));
    for (std::size_t i = 0; i < count; ++i) {
        if (tabs_.size() < i + 1) tabs_.push_back(std::make_unique<TabRulerItem>(*this, TabLeft));
        TabRulerItem& tab = *tabs_[i];
        const int kind = kinds != nullptr ? kinds[i] : TabLeft;
        // SetKind repaints even when nothing changes, so it is called only for a different kind.
        if (tab.KindIndex() != kind) tab.SetKind(kind);
        tab.SetPosition(format.Tabs[i] * kUnitsPerTwip);
    }
    if (tabs_.size() > count) {
        tabs_.resize(count);
        // The markers that remain may not have moved, so nothing else would ask for the repaint
        // that wipes the removed ones.
        Invalidate();
    }
}

void Ruler::OnMouseDown(gdi::MouseButton button, Point client, unsigned keyState) {
    if (button != gdi::MouseButton::Left) return;
    const Point p = ToColumnPoint(client);
    dragged_ = nullptr;
    // The left indent is asked on every press, which also renews its link. Among overlapping tabs
    // the last in the list wins, the one painted on top.
    if (leftIndent_.HitTest(p))
        dragged_ = &leftIndent_;
    else if (firstLine_.HitTest(p))
        dragged_ = &firstLine_;
    else if (rightIndent_.HitTest(p))
        dragged_ = &rightIndent_;
    else
        for (auto& tab : tabs_)
            if (tab->HitTest(p)) dragged_ = tab.get();
    // A press where no marker lies makes a left tab and drags it at once, as long as there is room
    // for another marker.
    if (dragged_ == nullptr && static_cast<int>(tabs_.size()) < kMaxTabMarkers) {
        tabs_.push_back(std::make_unique<TabRulerItem>(*this, TabLeft));
        dragged_ = tabs_.back().get();
    }
    // The limits are set once per press, from where the markers stand then. With the left indent
    // at 720 twips and the first line at 360, the right indent cannot go below 720 + 360 = 1080.
    const std::int32_t right = rightIndent_.GetPosition();
    leftIndent_.SetLimits(0, right - kMinTextUnits);
    firstLine_.SetLimits(0, right - kMinTextUnits);
    rightIndent_.SetLimits(std::max(leftIndent_.GetPosition(), firstLine_.GetPosition()) + kMinTextUnits,
                           layout_.GetColumnRight());
    for (auto& tab : tabs_) tab->SetLimits(0, layout_.GetColumnRight());
    captured_ = true;
    // Needs captured_ and the limits already set; it puts a new tab under the pointer without
    // waiting for a movement.
    OnMouseMove(client, keyState);
}

// Positions snap to the nearest step of the unit's scale.
void Ruler::OnMouseMove(Point client, unsigned) {
    if (!captured_ || dragged_ == nullptr) return;
    const Point p = ToColumnPoint(client);
    const bool onRuler =
        p.x >= 0 && p.x < UnitsToPixels(PaperRight()) && client.y >= kScaleTop && client.y < kOnRulerBottom;
    const std::int32_t step = CurrentScale().snap;
    // Half a step is added and the remainder dropped. With a step of 22860, 30000 becomes 41430
    // and snaps to 22860, while 35000 becomes 46430 and snaps to 45720.
    const std::int32_t v = PixelsToUnits(client.x) + step / 2;
    dragged_->MoveTo(v - v % step, onRuler);
}

void Ruler::OnMouseUp(gdi::MouseButton button, Point client, unsigned keyState) {
    if (button != gdi::MouseButton::Left || !captured_) return;
    OnMouseMove(client, keyState);
    // Cleared before the format is applied, so that SetParaFormat is not ignored if it is called
    // on the way.
    captured_ = false;
    ApplyFormat();
    dragged_ = nullptr;
    layout_.RefreshView();
}

void Ruler::OnDoubleClick(Point client, unsigned) {
    if (captured_) return;
    const Point p = ToColumnPoint(client);
    for (auto& tab : tabs_)
        if (tab->HitTest(p)) {
            tab->CycleKind();
            // The release that follows applies the new kind like the end of a drag.
            captured_ = true;
            dragged_ = nullptr;
            return;
        }
}

void Ruler::ApplyFormat() {
    ParaFormat format;
    layout::LayoutModel& model = layout_.Model();
    // Starts from the paragraph's present format, so that fields the ruler does not handle keep
    // their values. With no paragraph to read, nothing is applied.
    if (model.GetParagraphFormat(format) == nullptr) return;
    const std::int32_t first = firstLine_.GetPosition();
    format.StartIndent = (first + kHalfTwip) / kUnitsPerTwip;
    // Negative when the left indent stands to the left of the first line, so half a twip is not
    // added as it is for the other two.
    format.Offset = (leftIndent_.GetPosition() - first) / kUnitsPerTwip;
    format.RightIndent = (layout_.GetColumnRight() - rightIndent_.GetPosition() + kHalfTwip) / kUnitsPerTwip;
    format.Mask |= PFM_STARTINDENT | PFM_OFFSET | PFM_RIGHTINDENT;
    // Brings equal positions together and the stops into ascending order. Being stable, it keeps a
    // newly made tab behind an older one at the same place, and the loop below keeps the last of
    // such a run.
    std::stable_sort(tabs_.begin(), tabs_.end(),
                     [](const auto& a, const auto& b) { return a->GetPosition() < b->GetPosition(); });
    TabKinds kinds{};
    int count = 0;
    for (std::size_t i = 0; i < tabs_.size();) {
        const std::int32_t position = tabs_[i]->GetPosition();
        const std::int32_t twips = (position + kHalfTwip) / kUnitsPerTwip;
        const bool sameAsNext = i + 1 < tabs_.size() && tabs_[i + 1]->GetPosition() == position;
        // Drops stops at 0, where tabs dragged off the ruler end up, all but the last of several
        // at one position, and those beyond the format's capacity. After an erase i already points
        // at the next marker, so it does not advance.
        if (twips <= 0 || sameAsNext || count >= MaxTabStops) {
            // The marker is about to be destroyed, so the drag must let go of it first.
            if (dragged_ == tabs_[i].get()) dragged_ = nullptr;
            tabs_.erase(tabs_.begin() + static_cast<std::ptrdiff_t>(i));
            continue;
        }
        format.Tabs[static_cast<std::size_t>(count)] = twips;
        kinds[static_cast<std::size_t>(count)] = tabs_[i]->KindIndex();
        ++count;
        ++i;
    }
    format.TabCount = static_cast<std::int16_t>(count);
    format.Mask |= PFM_TABSTOPS;
    Invalidate();
    // The Tabs array is filled with positions alone, so the kinds travel beside it. They are a
    // local array, good only for the length of this call.
    model.SetParagraphFormat(format, layout::labels::ParagraphFormatting, {nullptr, &kinds, nullptr, nullptr, true});
}

// ---- painting

void Ruler::OnPaint(gdi::DeviceContext& dc, const Rect&) {
    const int width = ViewSize().width;
    const int origin = Origin();
    Line(dc, ui::syscolour::ButtonShadow, {0, 0}, {width, 0});
    Line(dc, ui::syscolour::ButtonHighlight, {0, 1}, {width, 1});
    dc.FillRect(Rect{0, 2, width, kScaleTop}, Brush::Solid(ui::syscolour::ButtonFace));
    const int pageLeft = origin - UnitsToPixels(layout_.GetColumnLeft());
    const int pageRight = origin + UnitsToPixels(PaperRight());
    // Covers what lies outside the paper; when the paper's edge is scrolled out of the ruler there
    // is nothing to cover on that side.
    if (pageLeft >= 1) dc.FillRect(Rect{0, kScaleTop, pageLeft, kHeight}, Brush::Solid(ui::syscolour::ButtonFace));
    if (pageRight < width)
        dc.FillRect(Rect{pageRight, kScaleTop, width, kHeight}, Brush::Solid(ui::syscolour::ButtonFace));
    dc.SaveState();
    // From here x = 0 is the column's left edge and y = 0 the top of the scale, the coordinates in
    // which GetRect places the markers. They are drawn last so that they lie over the ticks and
    // numbers.
    dc.SetViewportOrigin({origin, kScaleTop});
    PaintColumnBand(dc, width);
    PaintScale(dc);
    PaintTabs(dc);
    leftIndent_.Paint(dc);
    firstLine_.Paint(dc);
    rightIndent_.Paint(dc);
    dc.RestoreState();
    dc.SetViewportOrigin({0, 0});
}

void Ruler::PaintColumnBand(gdi::DeviceContext& dc, int width) const {
    // p0 and p1 are the paper's edges and c the column's right edge, all in pixels from the
    // column's left edge. The fills come first, since the edge lines are drawn over them.
    const int p0 = -UnitsToPixels(layout_.GetColumnLeft());
    const int p1 = UnitsToPixels(PaperRight());
    const int c = UnitsToPixels(layout_.GetColumnRight());
    const int origin = Origin();
    dc.FillRect(Rect{p0 + 1, 2, -1, kBandBottom}, Brush::Solid(ui::syscolour::ButtonFace));
    dc.FillRect(Rect{c, 2, p1 - 1, kBandBottom}, Brush::Solid(ui::syscolour::ButtonFace));
    dc.FillRect(Rect{1, 2, c - 1, kBandBottom}, Brush::Solid(ui::syscolour::Window));
    Line(dc, ui::syscolour::ButtonShadow, {p0, 0}, {p1 - 1, 0});
    Line(dc, ui::syscolour::ButtonShadow, {p0, 0}, {p0, kBandBottom + 1});
    Line(dc, ui::syscolour::ButtonShadow, {p1 - 1, 0}, {p1 - 1, kBandBottom + 1});
    Line(dc, ui::syscolour::ButtonShadow, {p0, kBandBottom}, {0, kBandBottom});
    Line(dc, ui::syscolour::ButtonShadow, {c, kBandBottom}, {p1, kBandBottom});
    Line(dc, ui::syscolour::ButtonShadow, {-1, 0}, {-1, kBandBottom + 1});
    Line(dc, ui::syscolour::ButtonShadow, {c - 1, 1}, {c - 1, kBandBottom + 1});
    Line(dc, ui::syscolour::ButtonShadow, {c, 1}, {c, kBandBottom + 1});
    Line(dc, ui::syscolour::ButtonHighlight, {p0 + 1, 1}, {-1, 1});
    Line(dc, ui::syscolour::ButtonHighlight, {c + 1, 1}, {p1 - 1, 1});
    Line(dc, ui::syscolour::ButtonHighlight, {p0 + 1, 1}, {p0 + 1, kBandBottom});
    Line(dc, ui::syscolour::ButtonHighlight, {c + 1, 1}, {c + 1, kBandBottom});
    Line(dc, ui::syscolour::ButtonHighlight, {p0, kBandBottom + 1}, {0, kBandBottom + 1});
    Line(dc, ui::syscolour::ButtonHighlight, {c, kBandBottom + 1}, {p1, kBandBottom + 1});
    Line(dc, kWindowFrame, {0, 1}, {0, kBandBottom + 1});
    Line(dc, kWindowFrame, {0, 1}, {c - 1, 1});
    Line(dc, ui::syscolour::ButtonFace, {1, kBandBottom}, {c - 1, kBandBottom});
    Line(dc, ui::syscolour::Window, {0, kBandBottom + 1}, {c, kBandBottom + 1});
    // The strip under the band spans the whole window, so the shifted origin is taken off again at
    // both ends.
    dc.FillRect(Rect{-origin, kStripTop, width - origin, kStripBottom}, Brush::Solid(ui::syscolour::ButtonFace));
}

// Ticks and numbers go both ways from the column's left edge, across the page.
void Ruler::PaintScale(gdi::DeviceContext& dc) const {
    const Scale& scale = CurrentScale();
    const std::int32_t left = layout_.GetColumnLeft();
    const std::int32_t right = PaperRight();
    const std::int32_t c = layout_.GetColumnRight();
    dc.SelectFont(scaleFont_);
    dc.SetTextColour(ui::syscolour::WindowText);
    dc.SetBackground(ui::syscolour::Window, gdi::BackgroundMode::Transparent);
    // sign mirrors a tick to the left of the column's edge. In inches there is a small tick every
    // eighth, a taller one at the half and a number in place of the tick at each whole inch.
    const auto tick = [&](std::int32_t g, int sign) {
        const bool middle = g % scale.middle == 0;
        const int x = sign * UnitsToPixels(g);
        Line(dc, ui::syscolour::WindowText, {x, middle ? kMiddleTop : kMinorTop},
             {x, middle ? kMiddleBottom : kMinorBottom});
    };
    // Starts one step in, because the column's frame stands at 0, and skips c, where the column's
    // right edge is drawn.
    for (std::int32_t g = scale.minor; g < right; g += scale.minor)
        if (g % scale.label != 0 && g != c) tick(g, 1);
    for (std::int32_t g = scale.minor; g < left; g += scale.minor)
        if (g % scale.label != 0) tick(g, -1);
    dc.SetTextAlign(gdi::AlignCentre | gdi::AlignTop);
    // Centres the digits on kLabelY: a font 10 pixels high starts at 8 - 5 = 3.
    const int textTop = kLabelY - dc.Metrics().height / 2;
    for (std::int32_t g = scale.label; g < right; g += scale.label) {
        if (g == c) continue;
        const std::string number = std::to_string(g / scale.labelDivisor);
        const int x = UnitsToPixels(g);
        dc.TextOut({x, textTop}, number);
        // The same number is mirrored into the left margin until the paper's edge is reached.
        if (g < left) dc.TextOut({-x, textTop}, number);
    }
}

void Ruler::PaintTabs(gdi::DeviceContext& dc) const {
    std::int32_t highest = 0;
    for (const auto& tab : tabs_) {
        tab->Paint(dc);
        highest = std::max(highest, tab->GetPosition());
    }
    const std::int32_t c = layout_.GetColumnRight();
    // The default stops begin at the first half inch beyond the last tab: a tab at 200000 gives (1
    // + 1) * 182880 = 365760, and so does one at exactly 182880. Without tabs they begin at
    // 182880.
    for (std::int32_t g = (highest / kDefaultTabUnits + 1) * kDefaultTabUnits; g < c; g += kDefaultTabUnits) {
        const int x = UnitsToPixels(g);
        Line(dc, ui::syscolour::ButtonShadow, {x, kDefaultTickTop}, {x, kDefaultTickBottom});
    }
}
