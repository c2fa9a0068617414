/*
 * Compute drives the window: it writes the figures, resets the chart, has the lights and cells
 * counted into the chart's entries, hides the entries that should not show, sorts them if asked
 * and repaints. The radio buttons change the distribution or the order, store both and run Compute
 * again on the grid last given. A chart entry with a count below zero is hidden, and its key, not
 * its position, tells what it stands for, because sorting moves entries. Painting records the plot
 * area, which mouse handling then uses to turn a point back into an entry.
 */
#include "gridedit/GridStatisticsViewWindows.h"

// The Grid Statistics tool window: counts of cells and lights, the lights that break the unch
// model, letter points and a bar chart drawn by the program. Its figures are links that select in
// the grid what they count, so a statistic leads straight to the cells behind it.

#include <algorithm>
#include <cstdint>
#include <cstdio>
#include <cstdlib>

#include "dictionary/KZDictionaryList.h"
#include "document/Cell.h"
#include "document/Grid.h"
#include "document/Light.h"
#include "gridedit/GridViewWindows.h"
#include "platform/gdi/CanvasWindow.h"
#include "platform/ui/Colour.h"
#include "platform/ui/TemplateRegistration.h"

namespace {

using ui::ControlKind;
using ui::Rect;
using S = GridStatisticsViewWindows;

// Points of the letters A to Z, as word-game tiles score them.
constexpr int kLetterPoints[26] = {1, 3, 3, 2, 1, 4, 2, 4, 1, 8, 5, 1, 3, 1, 1, 3, 10, 1, 1, 1, 1, 4, 4, 8, 4, 10};
// The highest index into the chart's entries. For lengths and letters it is also the highest
// length or character code that gets a label.
constexpr int kLastKey = S::Chart::kEntries - 1;

// The chart's colours, the desktop's scheme: the window, the text and lines, the count boxes (as
// tooltips) and the bars (as a selection).
constexpr ui::Colour kWindowColour = ui::syscolour::Window;
constexpr ui::Colour kTextColour = ui::syscolour::ButtonText;
constexpr ui::Colour kBoxColour = ui::syscolour::InfoBackground;
constexpr ui::Colour kBarColour = ui::syscolour::Highlight;

// One figure: the value's static and the clickable label beside it (0 when it has none).
struct Figure {
    int value;
    int label;
    const char* text;
    int top;
};

// This table feeds both the template and the constructor's control wrappers. A new figure that is
// to be a link also needs a row in kLinks and a count in Compute's linkCounts, and its label needs
// a row in OnStaticClicked.
const Figure kFigures[] = {
    {S::kColumns, 0, "Columns:", 8},
    {S::kRows, 0, "Rows:", 19},
    {S::kTotalCells, S::kTotalCellsLabel, "Total cells:", 30},
    {S::kUnused, S::kUnusedLabel, "Unused cells:", 41},
    {S::kUnchecked, S::kUncheckedLabel, "Unchecked cells:", 52},
    {S::kChecked, S::kCheckedLabel, "Checked cells:", 63},
    {S::kLights, S::kLightsLabel, "Total lights:", 78},
    {S::kAcross, S::kAcrossLabel, "Across lights:", 89},
    {S::kDown, S::kDownLabel, "Down lights:", 100},
    {S::kAverageLength, 0, "Average light length:", 111},
    {S::kPoints, 0, "Scrabble points:", 126},
    {S::kPointAverage, 0, "Scrabble point avg:", 137},
};

struct UnchList {
    int value;
    int group;
    const char* text;
    int top;
};

const UnchList kUnchLists[] = {
    {S::kConsecutive, 15040, "Consecutively unched lights", 148},
    {S::kOverunched, 15020, "Overunched lights", 180},
    {S::kUnderunched, 15030, "Underunched lights", 212},
};

// Builds the left column from the two tables and the rest by hand. Tops are in dialog units: a
// figure with top 30 fills 30 to 39, and a list with top 148 gets a group box from 148 to 178 with
// its text from 160 to 176.
ui::DialogTemplate StatisticsTemplate() {
    ui::DialogTemplate dialog{S::kDialogId, "Grid Statistics", Rect{0, 0, 360, 268}, {}, true, {}};
    auto& c = dialog.controls;
    c.push_back({ControlKind::GroupBox, 9340, "", Rect{2, 2, 358, 246}});
    for (const Figure& f : kFigures) {
        // A figure with no label of its own is never a link, so it takes no clicks.
        const unsigned link = f.label != 0 ? ui::StyleNotify : 0u;
        c.push_back({ControlKind::Static, f.label != 0 ? f.label : -1, f.text, Rect{8, f.top, 82, f.top + 9}, link});
        c.push_back({ControlKind::Static, f.value, "", Rect{84, f.top, 134, f.top + 9}, link});
    }
    for (const UnchList& u : kUnchLists) {
        c.push_back({ControlKind::GroupBox, u.group, u.text, Rect{6, u.top, 136, u.top + 30}});
        c.push_back({ControlKind::Static, u.value, "", Rect{10, u.top + 12, 132, u.top + 28}, ui::StyleNotify});
    }
    c.push_back({ControlKind::Static, 9350, "", Rect{140, 6, 141, 242}});
    c.push_back({ControlKind::GroupBox, 9330, "&Distribution", Rect{146, 4, 352, 38}});
    // The buttons in the right-hand column follow the right edge as the window widens.
    c.push_back({ControlKind::RadioButton, S::kLetters, "Letters", Rect{150, 16, 250, 25},
                 ui::StyleGroup | ui::StyleAutoCheck});
    c.push_back({ControlKind::RadioButton, S::kLengths, "Light lengths", Rect{284, 16, 350, 25}, ui::StyleAutoCheck});
    c.push_back(
        {ControlKind::RadioButton, S::kCommitted, "Committed letters", Rect{150, 26, 250, 35}, ui::StyleAutoCheck});
    c.push_back(
        {ControlKind::RadioButton, S::kDictionaries, "Dictionaries", Rect{284, 26, 350, 35}, ui::StyleAutoCheck});
    c.push_back({ControlKind::GroupBox, 9320, "&Order", Rect{146, 40, 352, 63}});
    c.push_back({ControlKind::RadioButton, S::kNatural, "Natural", Rect{150, 52, 210, 61},
                 ui::StyleGroup | ui::StyleAutoCheck});
    c.push_back({ControlKind::RadioButton, S::kFrequency, "Frequency", Rect{284, 52, 350, 61}, ui::StyleAutoCheck});
    c.push_back({ControlKind::Static, S::kChart, "", Rect{146, 66, 352, 242}});
    c.push_back({ControlKind::PushButton, ui::IdCancel, "&Close", Rect{250, 250, 300, 264}});
    c.push_back({ControlKind::PushButton, kHelpButtonId, "&Help", Rect{304, 250, 354, 264}});
    return dialog;
}

const ui::TemplateRegistration kStatisticsTemplateRegistration(StatisticsTemplate);

// Ids of the figures that are links, with the label beside each.
const std::pair<int, int> kLinks[] = {
    {S::kTotalCells, S::kTotalCellsLabel},
    {S::kUnused, S::kUnusedLabel},
    {S::kUnchecked, S::kUncheckedLabel},
    {S::kChecked, S::kCheckedLabel},
    {S::kLights, S::kLightsLabel},
    {S::kAcross, S::kAcrossLabel},
    {S::kDown, S::kDownLabel},
};

// The result is cut at 63 characters, the buffer less its terminator, which is ample for the one
// or two numbers formatted here.
std::string Format(const char* format, auto... values) {
    char buffer[64];
    std::snprintf(buffer, sizeof buffer, format, values...);
    return buffer;
}

// Upper and lower case score alike: 'Q' and 'q' both give index 16, so 10 points. Anything but A
// to Z gives -1, which callers must tell from a real score.
int PointsOf(char c) {
    const unsigned char u = static_cast<unsigned char>(c);
    if (u >= 'A' && u <= 'Z') return kLetterPoints[u - 'A'];
    if (u >= 'a' && u <= 'z') return kLetterPoints[u - 'a'];
    return -1;
}

}  // namespace

// ---- The chart ----

GridStatisticsViewWindows::Chart::Chart() { Clear(); }

// Labels and entries are emptied together, because an entry's key is a position in the labels and
// would otherwise name something from the previous distribution.
void GridStatisticsViewWindows::Chart::Clear() {
    entries.fill(Entry{});
    labels.clear();
}

// Trims hidden entries from both ends only. Counts of -1, -1, 4, 0, 2, -1 give first 2 and count
// 3, so a zero inside the range keeps its row. If all are hidden, both results are 0.
void GridStatisticsViewWindows::Chart::VisibleRange(int* first, int* count) const {
    int last = kEntries;
    while (last > 0 && entries.at(static_cast<std::size_t>(last - 1)).count < 0) --last;
    int start = 0;
    while (start < last && entries.at(static_cast<std::size_t>(start)).count < 0) ++start;
    *first = start;
    *count = last - start;
}

// Returns a row counted from the first visible entry, not an index into the entries; EntryAt adds
// the offset. The plot is the one from the last painting, and an empty plot or chart gives -1
// before the division is reached.
int GridStatisticsViewWindows::Chart::HitTest(gdi::Point point) const {
    int first = 0, count = 0;
    VisibleRange(&first, &count);
    // The label column belongs to its row too.
    if (point.x < 0 || point.x >= plot.right || point.y < plot.top || point.y >= plot.bottom || count == 0) return -1;
    // With 5 rows in a plot 100 pixels high, a point 45 pixels down gives 45 * 5 / 100 = 2, the
    // third row.
    return static_cast<int>(static_cast<std::int64_t>(point.y - plot.top) * count / (plot.bottom - plot.top));
}

namespace {

// A font of the chart: the face it always uses at a height in pixels, never below one.
void SelectChartFont(gdi::DeviceContext& dc, int height) {
    platform::LogFont font;
    // A negative height asks for the height of the characters themselves, without the font's
    // internal leading.
    font.height = -std::max(1, std::abs(height));
    font.faceName = "MS Sans Serif";
    dc.SelectFont(font);
}

// Text larger than the box gives a negative offset and so sticks out about equally on both sides.
void DrawCentred(gdi::DeviceContext& dc, const gdi::Rect& box, const std::string& text) {
    const gdi::Size size = dc.TextExtent(text);
    dc.SetTextAlign(gdi::AlignLeft | gdi::AlignTop);
    dc.TextOut(gdi::Point{box.left + (box.Width() - size.width) / 2, box.top + (box.Height() - size.height) / 2}, text);
}

void HorizontalLine(gdi::DeviceContext& dc, int left, int right, int y) {
    dc.FillRect(gdi::Rect{left, y, right, y + 1}, gdi::Brush::Solid(kTextColour));
}

void VerticalLine(gdi::DeviceContext& dc, int x, int top, int bottom) {
    dc.FillRect(gdi::Rect{x, top, x + 1, bottom}, gdi::Brush::Solid(kTextColour));
}

// The row's share of a length, in 64 bits: 256 x count x length overflows 32 bits on large grids.
int Share(std::int64_t numerator, std::int64_t length, std::int64_t denominator) {
    // Callers count in 256ths of a row, so that 64 and 192 can mark its quarters without
    // fractions. The result is rounded towards zero, and the denominator must not be zero.
    return static_cast<int>(numerator * length / denominator);
}

}  // namespace

// Works from the outside in: it chooses a font that fits the rows and then the labels, takes the
// label column and the axis strip off the area, and records the plot. Only then does it draw the
// row lines and labels, the axis, and last the bars with their count boxes.
void GridStatisticsViewWindows::Chart::Paint(gdi::DeviceContext& dc, const gdi::Rect& rc) {
    int first = 0, n = 0;
    VisibleRange(&first, &n);
    dc.FillRect(rc, gdi::Brush::Solid(kWindowColour));
    dc.SetTextColour(kTextColour);
    dc.SetBackground(kWindowColour, gdi::BackgroundMode::Transparent);
    const int ppi = pixelsPerInch_ > 0 ? pixelsPerInch_ : gdi::CanvasWindow::ScreenPixelsPerInch().height;
    // A sixth of an inch: 16 pixels at 96 pixels per inch.
    int height = ppi / 6;
    SelectChartFont(dc, height);
    gdi::Size digits = dc.TextExtent("88");
    // Measured in the first font and kept when the font shrinks below, so all spacing comes from
    // one value.
    const int margin = digits.width / 5;
    gdi::Rect area{rc.left + margin, rc.top + margin, rc.right - margin, rc.bottom - margin};
    if (area.Width() <= 0 || area.Height() <= 0) return;
    // Each row wants twice the text height. With 26 rows, text 16 high and an area of 400, 832
    // would be needed, so a font height of 16 is scaled to 400 * 16 / 832 = 7 before FontHeight
    // gets it.
    if (n > 0 && area.Height() < n * digits.height * 2) {
        height = FontHeight(Share(area.Height(), height, static_cast<std::int64_t>(n) * digits.height * 2));
        SelectChartFont(dc, height);
    }
    int labelWidth = 0;
    for (const std::string& label : labels) labelWidth = std::max(labelWidth, dc.TextExtent(label).width);
    // The labels may take at most a third of the width. With an area of 300 and labels 150 wide, a
    // font height of 16 is scaled to 10 and the column is set to 100.
    if (area.Width() < labelWidth * 3) {
        height = FontHeight(Share(area.Width(), height, static_cast<std::int64_t>(labelWidth) * 3));
        SelectChartFont(dc, height);
        labelWidth = area.Width() / 3;
    }
    const int labelColumn = labelWidth + margin;
    area.left += labelColumn;
    // Measured again because the font may have changed; the axis strip at the bottom and the
    // spacing of its numbers depend on it.
    digits = dc.TextExtent("88");
    area.bottom -= digits.height + margin;
    // Recorded before the returns that follow, so that HitTest works with the present size even
    // when no bars are drawn.
    plot = area;
    if (area.Width() <= 0 || area.Height() <= 0) return;
    int most = 0;
    for (int i = first; i < first + n; ++i) most = std::max(most, entries.at(static_cast<std::size_t>(i)).count);
    // The count boxes' column takes the widest count, so that no box reaches past the chart.
    const int countWidth = std::max(digits.width, dc.TextExtent(std::to_string(most)).width);
    // Room to the right of the bars: one margin as a gap, then the box with a margin on each side
    // of the widest count.
    const int reserve = 3 * margin + countWidth;
    // Without entries the row divisor below would be zero.
    if (n == 0 || area.Width() <= reserve) return;
    const int barArea = area.Width() - reserve;
    const std::int64_t rows = 256LL * n;
    const int h = area.Height();
    // There is one line more than there are rows, so the last pass draws only the bottom line.
    for (int i = 0; i <= n; ++i) {
        // Taking off half a unit puts the line just above its row: with 4 rows in 100 pixels the
        // second row starts at 25 and its line lies at 24. The first line stays at 0, as the
        // division rounds towards zero.
        const int y = area.top + static_cast<int>((256LL * i * h - rows / 2) / rows);
        HorizontalLine(dc, area.left - margin, area.left + barArea, y);
        if (i == n) continue;
        const int key = entries.at(static_cast<std::size_t>(first + i)).key;
        // Keys count from 1 and labels from 0. Key 0 has no label, so that row is drawn without
        // one.
        if (key <= 0 || key > static_cast<int>(labels.size())) continue;
        const gdi::Rect box{area.left - labelColumn, area.top + Share(256LL * i, h, rows), area.left,
                            area.top + Share(256LL * (i + 1), h, rows)};
        DrawCentred(dc, box, labels.at(static_cast<std::size_t>(key - 1)));
    }
    // The width the axis would need if every value from 1 to the highest count had its number.
    const std::int64_t axisWidth = 2LL * digits.width * most;
    // Steps of 1, 2, 5, 10, 20, 50, ... until the axis numbers, two "88" widths each, fit.
    int step = 1;
    // With "88" 14 pixels wide and a highest count of 50, step 1 needs 1400 pixels. In an area 300
    // wide, step 2 still needs 700, but step 5 needs 280 and ends the search. Each round starts
    // from a power of ten, and a highest count of 0 never enters the loop.
    while (area.Width() <= axisWidth / step) {
        step *= 2;
        if (axisWidth / step < area.Width()) break;
        const int decade = step / 2;
        step = 5 * decade;
        if (axisWidth / step < area.Width()) break;
        step = 10 * decade;
    }
    // With all counts zero there is no scale to divide by, so only the two edges of the bar area
    // are drawn.
    if (most == 0) {
        VerticalLine(dc, area.left, area.top, area.bottom + margin);
        VerticalLine(dc, area.left + barArea, area.top, area.bottom + margin);
    } else {
        for (std::int64_t v = 0; v <= most; v += step) {
            // The axis ends exactly at the highest count. With a highest count of 23 and step 5
            // the numbers are 0, 5, 10, 15 and 23; 20 gives way to 23, so the last two do not
            // crowd each other.
            if (v + step > most) v = most;
            const int x = area.left + Share(256 * v, barArea, 256LL * most);
            VerticalLine(dc, x, area.top, area.bottom + margin);
            DrawCentred(dc, gdi::Rect{x - digits.width + 1, area.bottom + margin, x + digits.width + 1, rc.bottom},
                        std::to_string(v));
        }
    }
    dc.SelectPen(gdi::Pen{gdi::PenStyle::Solid, 1, kTextColour});
    dc.SelectBrush(gdi::Brush::Solid(kBoxColour));
    for (int i = 0; i < n; ++i) {
        const int count = entries.at(static_cast<std::size_t>(first + i)).count;
        // Rows without a count get no bar or box. This also keeps the division by the highest
        // count from being reached when that is zero.
        if (count == 0) continue;
        // The bar fills the middle half of its row, from 64 to 192 of 256 parts. With 4 rows in
        // 100 pixels the first bar runs from 6 to 18.
        const gdi::Rect bar{area.left + 1, area.top + Share(256LL * i + 64, h, rows),
                            area.left + Share(256LL * count, barArea, 256LL * most),
                            area.top + Share(256LL * i + 192, h, rows)};
        dc.FillRect(bar, gdi::Brush::Solid(kBarColour));
        const std::string text = std::to_string(count);
        const gdi::Size size = dc.TextExtent(text);
        const int gap = bar.Height() - size.height;
        // Where the text is taller than the bar, this goes negative and rounds away from zero, so
        // the box grows enough to hold it: a bar of 12 and text of 16 give -2, a box of 16.
        const int half = gap >= 0 ? gap / 2 : -((-gap + 1) / 2);
        // Each box keeps within its own row, a line clear of the next row's box.
        const int rowTop = area.top + Share(256LL * i, h, rows) + 1;
        const int rowBottom = area.top + Share(256LL * (i + 1), h, rows);
        const gdi::Rect box{area.left + barArea + margin, std::max(bar.top + half, rowTop),
                            area.left + barArea + 3 * margin + size.width, std::min(bar.bottom - half, rowBottom)};
        dc.Rectangle(box);
        DrawCentred(dc, gdi::Rect{box.left + 1, box.top + 1, box.right - 1, box.bottom - 1}, text);
    }
}

// ---- The window ----

GridStatisticsViewWindows::GridStatisticsViewWindows(ui::Window* parent, GridViewWindows* view,
                                                     const char* settingsName)
    : PropertiesViewWindows(settingsName, parent, view, StatisticsTemplate(), true, false), view_(view) {
    // Figures without a label have no second control to wrap, since the template gives their text
    // the id -1.
    for (const Figure& f : kFigures) {
        figures_.push_back(std::make_unique<PVWStatic>(this, f.value));
        if (f.label != 0) figures_.push_back(std::make_unique<PVWStatic>(this, f.label));
    }
    for (const UnchList& u : kUnchLists) figures_.push_back(std::make_unique<PVWStatic>(this, u.value));
    for (int id : {kLengths, kLetters, kDictionaries, kCommitted, kNatural, kFrequency})
        radios_.push_back(std::make_unique<PVWRadioButton>(this, id));
    chart_.onMouseDown = [this](gdi::Point point) { OnChartMouseDown(point); };
    chart_.onMouseMove = [this](gdi::Point point) { OnChartMouseMove(point); };
}

void GridStatisticsViewWindows::SetupWindow() {
    PropertiesViewWindows::SetupWindow();
    chart_.Attach(Item(kChart));
    // The height can be negative, as font heights often are, and only its size matters here.
    chart_.SetLeastFontHeight(std::abs(Item(kChart).Font().height));
    distribution_ = ReadSettingInt("Distribution", Letters);
    // A value no button stands for, from an edited settings file, reads as the default.
    if (distribution_ < LightLengths || distribution_ > CommittedLetters) distribution_ = Letters;
    order_ = ReadSettingInt("Order", 0);
    // Indexed by distribution_, so the order must follow the values of the distribution
    // enumeration. The range check above keeps the index inside the array.
    const int distributionIds[] = {kLengths, kLetters, kDictionaries, kCommitted};
    Item(distributionIds[distribution_]).SetCheck(ui::Checked);
    Item(order_ == 0 ? kNatural : kFrequency).SetCheck(ui::Checked);
}

// The client area is taken once, as the common starting size for every anchor. Controls not named
// here, such as the figures on the left, get no anchor.
void GridStatisticsViewWindows::LayoutControls() {
    const ui::Rect client = ClientRect();
    const auto anchor = [&](int id, AnchorMode x, AnchorMode y) {
        AddMoveableControl(std::make_unique<MoveableControl>(client, Item(id), x, y));
    };
    anchor(9340, Stretch, Stretch);
    anchor(kChart, Stretch, Stretch);
    anchor(9350, Fixed, Stretch);
    anchor(9330, Stretch, Fixed);
    anchor(9320, Stretch, Fixed);
    for (int id : {kLengths, kDictionaries, kFrequency}) anchor(id, FarEdge, Fixed);
    // The casts give the list a single element type, which the loop over a braced list needs.
    for (int id : {static_cast<int>(ui::IdCancel), static_cast<int>(kHelpButtonId)}) anchor(id, FarEdge, FarEdge);
}

// Returns the new entry's index, or -1 when the chart is full. The third name gets index 2 and key
// 3, so that key 0 stays free for entries without a label.
int GridStatisticsViewWindows::AddLabel(const std::string& name) {
    // The chart has no entry past its last: a further name is not counted.
    if (chart_.labels.size() >= static_cast<std::size_t>(Chart::kEntries)) return -1;
    chart_.labels.push_back(name);
    const int index = static_cast<int>(chart_.labels.size()) - 1;
    chart_.entries.at(static_cast<std::size_t>(index)).key = index + 1;
    return index;
}

// One pass over the lights fills the three unch lists, the letter total and, for lengths or
// dictionaries, the chart. Compute must have set up the labels and cleared the total before.
void GridStatisticsViewWindows::CountLights(Grid& grid, int distribution) {
    std::string consecutive, over, under;
    int lights = 0;
    for (Light* light : grid.Lights()) {
        ++lights;
        bool runTooLong = false;
        // State 2 puts the light in the overunched list and 0 in the underunched list; the
        // starting value 1 puts it in neither.
        int state = 1, unches = 0, length = 0;
        light->UnchStatus(&runTooLong, &state, &unches, &length);
        const std::string label = light->Label(false) + " ";
        if (runTooLong) consecutive += label;
        if (state == 2) over += label;
        if (state == 0) under += label;
        const int letters = light->LetterCount();
        letterTotal_ += letters;
        // For lengths, the entry's index is the length itself; a light too long for the chart
        // still counts in the letter total.
        if (distribution == LightLengths && letters >= 0 && letters <= kLastKey)
            ++chart_.entries.at(static_cast<std::size_t>(letters)).count;
        if (distribution != Dictionaries) continue;
        const std::string name = light->FillDictionaryName();
        if (name.empty()) continue;
        // Names Compute already listed share their row; a name found only in a fill gets a new row
        // at the end.
        const auto found = std::find(chart_.labels.begin(), chart_.labels.end(), name);
        const int index =
            found != chart_.labels.end() ? static_cast<int>(found - chart_.labels.begin()) : AddLabel(name);
        if (index >= 0) ++chart_.entries.at(static_cast<std::size_t>(index)).count;
    }
    const std::pair<int, const std::string*> lists[] = {
        {kConsecutive, &consecutive}, {kOverunched, &over}, {kUnderunched, &under}};
    // An empty list loses its link look, and OnStaticClicked then ignores clicks on it.
    for (const auto& [id, text] : lists) {
        Item(id).SetText(*text);
        Item(id).SetLinkLook(!text->empty());
    }
    // Three significant digits: 50 letters in 8 lights show as 6.25. Without lights the figure is
    // left blank.
    Item(kAverageLength)
        .SetText(lights > 0 ? Format("%.3g", static_cast<double>(letterTotal_) / lights) : std::string());
}

// Visits each cell once, so a letter where two lights cross counts once here, whereas CountLights
// adds it for both lights.
void GridStatisticsViewWindows::CountCells(Grid& grid, int distribution) {
    const auto count = [&](const std::string& text, bool chart) {
        for (const char c : text) {
            if (c == '.') continue;
            // The cast keeps character codes above 127 from turning into negative indexes. Upper
            // and lower case have separate rows, although they score the same.
            if (chart) ++chart_.entries.at(static_cast<unsigned char>(c)).count;
            const int points = PointsOf(c);
            if (points < 0) continue;
            points_ += points;
            ++lettersCounted_;
        }
    };
    for (int row = 0; row < grid.Height(); ++row) {
        for (int column = 0; column < grid.Width(); ++column) {
            const Cell& cell = *grid.CellAt(column, row);
            if (cell.LightCount() == 0) continue;
            // Known letters enter the chart for both letter distributions, those from a stored
            // fill only for Letters. Points are added in either case, so the points figures do not
            // change with the chosen distribution.
            if (cell.GetLetterState() == LetterKnown) {
                count(cell.GetLetters().value_or(std::string()),
                      distribution == Letters || distribution == CommittedLetters);
            } else if (cell.GetLetterState() == LetterFromStoredFill) {
                count(cell.GetDisplayText(), distribution == Letters);
            }
        }
    }
}

// Must run after the counting, since it stops at the first entry that holds a count, and before
// the sort, since it takes an index for a length or a character code.
void GridStatisticsViewWindows::HideEntries(Grid& grid, int distribution) {
    auto& entries = chart_.entries;
    const auto hide = [&](int i) { entries.at(static_cast<std::size_t>(i)).count = -1; };
    const auto countOf = [&](int i) { return entries.at(static_cast<std::size_t>(i)).count; };
    if (distribution == LightLengths) {
        hide(0);
        const int longest = std::max(grid.Width(), grid.Height());
        // In a 15 by 13 grid the lengths above 15 are hidden, but a light of 17 letters stops the
        // loop there and keeps 16 and 17 visible.
        for (int i = kLastKey; i > longest && countOf(i) == 0; --i) hide(i);
    } else if (distribution == Dictionaries) {
        for (int i = static_cast<int>(chart_.labels.size()); i <= kLastKey; ++i) hide(i);
    } else {
        // A to Z stay visible even at zero. A digit '5', code 53, keeps 53 to 64 visible as well,
        // so the range has no gaps.
        for (int i = 0; i < 'A' && countOf(i) == 0; ++i) hide(i);
        for (int i = kLastKey; i > 'Z' && countOf(i) == 0; --i) hide(i);
    }
}

void GridStatisticsViewWindows::Compute(Grid* grid) {
    // Kept even when there is no window yet, because OnClicked computes again from it. With no
    // grid, the figures on show are left as they are.
    grid_ = grid;
    if (grid == nullptr || !IsCreated()) return;
    int unchecked = 0, checked = 0;
    grid->CountCheckedCells(&unchecked, &checked);
    int complete = 0, unknown = 0, across = 0, down = 0;
    const int lights = grid->CountLights(&complete, &unknown, &across, &down);
    const int cells = grid->Width() * grid->Height();
    Item(kColumns).SetText(std::to_string(grid->Width()));
    Item(kRows).SetText(std::to_string(grid->Height()));
    Item(kTotalCells).SetText(std::to_string(cells));
    Item(kLights).SetText(std::to_string(lights));
    Item(kAcross).SetText(std::to_string(across));
    Item(kDown).SetText(std::to_string(down));
    Item(kUnchecked).SetText(std::to_string(unchecked));
    const int unused = cells - unchecked - checked;
    Item(kUnused).SetText(Format("%d (%.1f%%)", unused, cells > 0 ? unused * 100.0 / cells : 0.0));
    // A checked cell belongs to two lights and so counts twice. With 50 unchecked and 50 checked
    // cells there are 150 letters, and 100 of them, rounded to 67%, are checked.
    const int letters = unchecked + 2 * checked;
    Item(kChecked).SetText(unchecked + checked > 0
                               ? Format("%d (%d%%)", checked, (200 * checked + letters / 2) / letters)
                               : std::to_string(checked));
    // Total cells has a fixed 1, so it is a link whatever the grid holds. Every value in kLinks
    // needs a pair here, because the search result is used without a test.
    const std::pair<int, int> linkCounts[] = {{kTotalCells, 1},    {kUnused, unused}, {kUnchecked, unchecked},
                                              {kChecked, checked}, {kLights, lights}, {kAcross, across},
                                              {kDown, down}};
    for (const auto& [value, label] : kLinks) {
        const auto found = std::find_if(std::begin(linkCounts), std::end(linkCounts),
                                        [wanted = value](const auto& link) { return link.first == wanted; });
        Item(value).SetLinkLook(found->second > 0);
        Item(label).SetLinkLook(found->second > 0);
    }

    chart_.Clear();
    if (distribution_ == Dictionaries) {
        // Both directions' dictionaries are listed before any light is counted, so one that no
        // light uses still gets a row, with a count of zero.
        for (const bool direction : {true, false}) {
            const KZDictionaryList* list = grid->DictionaryList(direction);
            for (int i = 0; list != nullptr && i < list->Count(); ++i) {
                // The title, as the fills name their dictionary, so both count in one row.
                const std::string name = list->Title(i);
                if (std::find(chart_.labels.begin(), chart_.labels.end(), name) == chart_.labels.end()) AddLabel(name);
            }
        }
    } else {
        // Index, key and code or length are the same number here, while the label sits one place
        // lower. Entry 0 gets no label, so the loop starts at 1.
        for (int i = 1; i <= kLastKey; ++i) {
            chart_.entries.at(static_cast<std::size_t>(i)).key = i;
            chart_.labels.push_back(distribution_ == LightLengths ? std::to_string(i)
                                                                  : std::string(1, static_cast<char>(i)));
        }
    }
    // The counting methods only add to these, so they must start from zero on every run.
    letterTotal_ = lettersCounted_ = points_ = 0;
    CountLights(*grid, distribution_);
    CountCells(*grid, distribution_);
    HideEntries(*grid, distribution_);
    // Hidden entries, at -1, sink to the end, where VisibleRange trims them. Equal counts keep the
    // order of their keys: E 12, A 9, T 9.
    if (order_ != 0) {
        std::stable_sort(chart_.entries.begin(), chart_.entries.end(),
                         [](const Chart::Entry& a, const Chart::Entry& b) {
                             return a.count != b.count ? a.count > b.count : a.key < b.key;
                         });
    }
    Item(kPoints).SetText(std::to_string(points_));
    Item(kPointAverage)
        .SetText(lettersCounted_ > 0 ? Format("%.2f", static_cast<double>(points_) / lettersCounted_) : std::string());
    chart_.Repaint();
}

void GridStatisticsViewWindows::OnClicked(PVWControl&, int id) {
    switch (id) {
        case kLengths:
            distribution_ = LightLengths;
            break;
        case kLetters:
            distribution_ = Letters;
            break;
        case kDictionaries:
            distribution_ = Dictionaries;
            break;
        case kCommitted:
            distribution_ = CommittedLetters;
            break;
        case kNatural:
        case kFrequency:
            order_ = id == kFrequency ? 1 : 0;
            break;
        default:
            break;
    }
    WriteSettingInt("Distribution", distribution_);
    WriteSettingInt("Order", order_);
    // Takes the grid from the last Compute, and does nothing if there was none.
    Compute(grid_);
}

void GridStatisticsViewWindows::OnStaticClicked(PVWControl&, int id) {
    // A figure that counts nothing is no link.
    if (!Item(id).IsLinkLook()) return;
    static const std::pair<int, int> kCommands[] = {
        {kLightsLabel, gridcmd::SelectAllLights},
        {kLights, gridcmd::SelectAllLights},
        {kAcrossLabel, gridcmd::SelectAcrossLights},
        {kAcross, gridcmd::SelectAcrossLights},
        {kDownLabel, gridcmd::SelectDownLights},
        {kDown, gridcmd::SelectDownLights},
        {kTotalCellsLabel, gridcmd::SelectAllCells},
        {kTotalCells, gridcmd::SelectAllCells},
        {kUnusedLabel, kUnused},
        {kUncheckedLabel, kUnchecked},
        {kCheckedLabel, kChecked},
    };
    // The loop runs on after a match, so a target id must not stand as a source in a later row.
    // Ids without a row, such as the unch lists, pass through unchanged.
    for (const auto& [from, to] : kCommands) {
        if (from == id) id = to;
    }
    view_->SelectByCriterion(id, 0);
}

// Turns a point into its entry, or null where there is nothing to select, which includes rows with
// a count of zero. The pointer leads into the chart's own entries, so it is for use before the
// next Compute.
const GridStatisticsViewWindows::Chart::Entry* GridStatisticsViewWindows::EntryAt(gdi::Point point) const {
    const int row = chart_.HitTest(point);
    if (row < 0) return nullptr;
    int first = 0, count = 0;
    chart_.VisibleRange(&first, &count);
    const Chart::Entry& entry = chart_.entries.at(static_cast<std::size_t>(first + row));
    return entry.count >= 1 ? &entry : nullptr;
}

void GridStatisticsViewWindows::OnChartMouseDown(gdi::Point point) {
    const Chart::Entry* entry = EntryAt(point);
    if (entry == nullptr) return;
    if (distribution_ == Dictionaries) {
        if (entry->key >= 1 && entry->key <= static_cast<int>(chart_.labels.size()))
            view_->SelectLightsByDictionary(chart_.labels.at(static_cast<std::size_t>(entry->key - 1)));
        return;
    }
    // Indexed by distribution_; the third place belongs to Dictionaries, which has already
    // returned. The key goes along as the value to look for, such as 69 for a letter E or 7 for
    // lights of seven letters.
    const int criteria[] = {kLengths, kLetters, kLengths, kCommitted};
    view_->SelectByCriterion(criteria[distribution_], entry->key);
}

void GridStatisticsViewWindows::OnChartMouseMove(gdi::Point point) {
    if (EntryAt(point) != nullptr) {
        // With the mouse captured, moves outside the chart still arrive here, so the hand cursor
        // can be taken back once the pointer has left.
        chart_.CaptureMouse();
        chart_.SetHandCursor(true);
    } else if (chart_.HasCapture() || chart_.HasHandCursor()) {
        chart_.ReleaseMouse();
        chart_.SetHandCursor(false);
    }
}
