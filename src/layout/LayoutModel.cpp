/*
 * Expands a layout's macro into a document, paginates it and draws the result. SetLayout runs the
 * chain: the expansion fills document_ and instances_, Relayout turns them into the lines of
 * pages_ at the screen's scale, and Select derives the touched records, caret item, sections and
 * character format from the two selection ends. Drawing and caret geometry only read that shared
 * state, so new text has to be paginated and reselected before either is used. Positions are
 * character indexes through the whole document, with one for each paragraph end, and lines,
 * records and selection all count in them.
 */
#include "layout/LayoutModel.h"

// The layout view's model without its window: which layout it shows, its document regenerated from
// the crossword, its pages, the selection and caret, and the highlight of the item under them, so
// that drawing, editing and tests all ask one place what the view shows.

#include <algorithm>
#include <optional>

#include "document/GridViewAppearance.h"
#include "layout/LayoutText.h"
#include "platform/Numbers.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

namespace layout {

namespace {

constexpr double kTwipsPerInch = 1440;
constexpr int kFullZoom = 100;
constexpr int kNaturalGridPicture = 1;  // PaintGrid's layout-picture mode

// The range is half-open, so one whose start equals its end holds no position. That is why a plain
// caret never colours a tab, a grid or a line end.
bool Inside(std::int32_t i, std::int32_t start, std::int32_t end) { return i >= start && i < end; }

// A document always has one paragraph to put the caret in and to lay out as a line, whatever
// its template holds.
void EnsureParagraph(FormattedTextDocument& document) {
    // The caret clamping and the line lookup both need at least one position, which an empty
    // expansion would not give.
    if (!document.Paragraphs.empty()) return;
    const ParaFormat format = DefaultParaFormat();
    const TabKinds kinds{};
    document.Paragraphs.push_back(std::make_unique<FormattedTextParagraph>(format, kinds.data(), DefaultCharFormat()));
}

// The properties a typed character's format states, whatever a mixed selection left out.
constexpr std::uint32_t kStatedMask =
    CFM_SIZE | CFM_COLOR | CFM_FACE | CFM_BOLD | CFM_ITALIC | CFM_UNDERLINE | CFM_STRIKEOUT;

// Clears in the format the mask bit of every property in which the other format differs.
void ClearMixed(CharFormat& format, const CharFormat& other) {
    // For these four properties the CFM mask bit and the CFE effect bit have the same value, so
    // one constant both tests the effect and clears the mask.
    for (const std::uint32_t bit : {CFM_BOLD, CFM_ITALIC, CFM_UNDERLINE, CFM_STRIKEOUT})
        if ((format.Effects & bit) != (other.Effects & bit)) format.Mask &= ~bit;
    const bool automatic = (format.Effects & CFE_AUTOCOLOR) != 0;
    // Two automatic colours are equal whatever TextColour holds; the stored value is compared only
    // when neither is automatic.
    if (automatic != ((other.Effects & CFE_AUTOCOLOR) != 0) || (!automatic && format.TextColour != other.TextColour))
        format.Mask &= ~CFM_COLOR;
    // Character set, pitch and face name stand or fall together under the single CFM_FACE bit.
    if (format.CharSet != other.CharSet || format.PitchAndFamily != other.PitchAndFamily ||
        format.FaceName != other.FaceName)
        format.Mask &= ~CFM_FACE;
    if (format.Height != other.Height) format.Mask &= ~CFM_SIZE;
}

// The format of the segment that holds start (a paragraph end belongs to its last segment), less
// what a later segment overlapping [start, end) differs in.
CharFormat FormatOver(const FormattedTextDocument& document, std::uint32_t start, std::uint32_t end) {
    // Stays empty until the segment holding start is reached; from then on each further segment
    // can only take mask bits away, while the values remain the first segment's.
    std::optional<CharFormat> format;
    std::uint64_t p = 0;
    for (const auto& paragraph : document.Paragraphs) {
        const auto& segments = paragraph->Segments;
        for (std::size_t i = 0; i < segments.size() && p < end; ++i) {
            // The last segment gets one extra position for the paragraph end. With segments "ab"
            // and "cd" from position 0, the second covers 2 to 4, so a start of 4 still finds its
            // format.
            const std::uint64_t n = segments[i]->Text.size() + (i + 1 == segments.size() ? 1 : 0);
            // An empty segment inside a paragraph holds no position and must not count as a
            // difference. An empty last segment does count, because it holds the paragraph end.
            if (format.has_value() && n > 0)
                ClearMixed(*format, segments[i]->Format);
            else if (p <= start && start < p + n)
                format = segments[i]->Format;
            p += segments[i]->Text.size();
        }
        // Steps over the paragraph end, which the text sizes added above leave out.
        ++p;
    }
    // Reached without a format when no segment holds start, or when the range is empty.
    return format.value_or(DefaultCharFormat());
}

}  // namespace

// The working values of one DrawPages call, handed down through DrawLine to the run drawing. When
// not drawing for the screen, the selection stays at 0 to 0, so nothing shows as selected.
struct LayoutModel::DrawState {
    bool screen = false;
    std::int32_t selStart = 0;
    std::int32_t selEnd = 0;
    Highlight item;
    int xo = 0;
    int yo = 0;
    int y = 0;  // the baseline as the context takes it
    int top = 0;
    int bottom = 0;
    std::vector<ui::Rect> covered;  // page background not to fill
    // This and gridSelection point at locals of DrawPages, so DrawLine writes through them without
    // a check even if the caller asked for neither.
    ui::Rect* gridRect = nullptr;
    // Becomes 0 when the grid is not selected, 1 when it lies in a wider selection and 2 when it
    // is the whole selection.
    int* gridSelection = nullptr;
};

// Finds the format by converting a macro's text into a scratch document and looking up the
// placeholder that stands where the clue goes.
bool ClueTextFormat(const Grid& grid, CharFormat& format, bool across, bool explanation) {
    std::string text = grid.MacroText(explanation ? "Explanation Schema" : "Clue Schema", false, OutputNone);
    std::string field = explanation ? "{explanation}" : "{clue}";
    // A schema that is not RTF carries no formatting, so the layout's own text is searched
    // instead, and the placeholder changes with it: for an across clue, "{clue}" in the schema
    // becomes "{Across}" in "_puzzle".
    if (!IsRtf(text)) {
        text = grid.MacroText(explanation ? "_solution" : "_puzzle", false, OutputNone);
        field = across ? "{Across}" : "{Down}";
    }
    FormattedTextDocument document;
    ConvertRtf(text, OutputDocument, 0, nullptr, &document);
    return document.FindTextFormat(field, format);
}

// Nothing is expanded or paginated yet; SetLayout does that. The grid source is held by reference,
// so it has to outlive the model.
LayoutModel::LayoutModel(Grid& grid, LayoutGridSource& source, gdi::DeviceContext& measure)
    : grid_(grid), source_(source), measure_(measure) {}

// The order matters: Relayout measures the regenerated document and sets length_, and Select
// clamps to that length. A kind outside the range goes to the nearest valid one, so -1 shows
// layout 0.
void LayoutModel::SetLayout(int kind) {
    kind_ = std::clamp(kind, 0, LayoutKindCount - 1);
    RegenerateDocument(expand_);
    Relayout();
    Select(0, 0);
}

// Replaces the text and records but leaves pages_ and the selection alone. Until Relayout has run,
// the lines still index paragraphs and segments of the former document.
void LayoutModel::RegenerateDocument(bool expand) {
    document_.Clear();
    instances_.clear();
    // The caret item outlives the records as a description only.
    caretItem_.continuation = nullptr;
    // Records are collected only for expanded text. Otherwise instances_ stays empty, and no item
    // is touched or highlighted.
    grid_.ExpandDocumentMacro(kind_, expand, OutputDocument, &document_, expand ? &instances_ : nullptr);
    // The order is relied on later: touched_ follows it, and ItemHighlight takes its first and
    // last entries as the outer ends.
    SortInstances(instances_);
    EnsureParagraph(document_);
    // Splitting gives special characters segments of their own, which IsGridSegment and the tab
    // handling depend on. Relayout later replaces this length with the one Paginate returns.
    length_ = static_cast<std::int32_t>(SplitSpecialSegments(document_));
}

void LayoutModel::Relayout() {
    const gdi::DeviceCaps caps = measure_.Capabilities();
    // The zoom divides below, so a setting of zero or less counts as 1 percent.
    const int zoom = std::max(1, source_.GetIntSetting(LayoutZoomFactor));
    // The scales are twips per pixel: at 96 dpi and zoom 100, 1440 * 100 / (96 * 100) gives 15,
    // and at zoom 200 it gives 7.5. Dividing twips by the scale gives pixels.
    xScale_ = kTwipsPerInch * kFullZoom / (caps.logPixelsX * zoom);
    yScale_ = kTwipsPerInch * kFullZoom / (caps.logPixelsY * zoom);
    const PageGeometry page = PageGeometry::From(source_);
    // Paper sizes are in layout units, so they are divided by kUnitsPerTwip as well as the scale.
    // A page is at least one pixel wide and high, however small the zoom.
    const int width =
        std::max(1, platform::RoundHalfUp(static_cast<double>(page.paperWidth) / (xScale_ * kUnitsPerTwip)));
    const int height =
        std::max(1, platform::RoundHalfUp(static_cast<double>(page.paperHeight) / (yScale_ * kUnitsPerTwip)));
    const int gapX = platform::RoundHalfUp(kPageGapTwips / xScale_);
    const int gapY = platform::RoundHalfUp(kPageGapTwips / yScale_);
    // This is the first page, offset by the gap on the left and top. Its bottom therefore equals
    // gap plus height, which is also the distance from one page to the next.
    pageRect_ = ui::Rect{gapX, gapY, gapX + width, gapY + height};
    maxGridSize_ = {};
    pages_.clear();
    length_ = Paginate(measure_, source_, document_, xScale_, yScale_, pages_, kind_, &maxGridSize_);
    const int rangeWidth = pageRect_.right + gapX;
    // Each page brings the gap above it, and the extra gapY leaves one below the last. With a gap
    // of 10 and two pages 1000 high, the range is 10 + 2 * 1010 = 2030.
    const int rangeHeight = gapY + static_cast<int>(pages_.size()) * pageRect_.bottom;
    // A direction in which everything fits gets a range of 0, meaning there is nothing to scroll.
    scrollRange_ =
        ui::Size{rangeWidth > client_.width ? rangeWidth : 0, rangeHeight > client_.height ? rangeHeight : 0};
}

// Lays out any kind into the caller's document and pages at scale 1.0, that is in twips, leaving
// the view's own document, pages and selection untouched. The text is always expanded, whatever
// expand_ says, and no records are collected.
std::int32_t LayoutModel::BuildLayout(FormattedTextDocument& document, PageIndexList& pages, int kind) const {
    grid_.ExpandDocumentMacro(kind, true, OutputDocument, &document, nullptr);
    EnsureParagraph(document);
    SplitSpecialSegments(document);
    return Paginate(measure_, source_, document, 1.0, 1.0, pages, kind, nullptr);
}

void LayoutModel::Select(std::int32_t anchor, std::int32_t active, bool resetCaretItem) {
    // Called while anchor_ and active_ still hold the old selection, so it has to stay ahead of
    // the assignments below.
    SaveSelection();
    typingMerge_ = false;
    // The last valid position is the final paragraph end: with length_ 6, a request for 9 lands on
    // 5. An empty length still gives 0.
    const std::int32_t last = std::max(0, length_ - 1);
    anchor = std::clamp(anchor, 0, last);
    active = std::clamp(active, 0, last);
    // Forgetting the item here stops RefreshTouched from carrying it to the new place. The
    // comparison uses the clamped ends, so selecting the same place again keeps an item chosen
    // with CycleCaretItem.
    if (resetCaretItem && (anchor != anchor_ || active != active_)) {
        caretItem_ = Instance{};
        caretItemIndex_ = -1;
    }
    anchor_ = anchor;
    active_ = active;
    // Comes before the calls below because they all read the final selection ends.
    if (!expand_) SnapSelectionToTokens(anchor_, active_);
    RefreshTouched();
    sectionParagraphs_ = SelectedSections();
    charFormat_ = SelectionCharFormat();
}

// What the selection shows and the format commands start from: its first character's format, mixed
// properties left out of the mask. At a caret, the character before it, or at a line's start that
// line's first character, which typing continues with.
CharFormat LayoutModel::SelectionCharFormat() const {
    std::int32_t s = SelectionStart();
    std::int32_t e = SelectionEnd();
    // FormatOver needs a character to look at, so the caret is widened by one. In a line starting
    // at 3, a caret at 7 reads 6 to 7, and a caret at 3 reads 3 to 4.
    if (s == e) {
        const LineIndex* line = FindLine(pages_, s);
        if (s > 0 && (line == nullptr || line->startPos != s))
            --s;
        else
            ++e;
    }
    return FormatOver(document_, static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(e));
}

CharFormat LayoutModel::TypedFormat() const {
    CharFormat format = charFormat_;
    // Properties cleared as mixed are stated again with the values of the selection's first
    // character, since ClearMixed removes only mask bits and leaves the values.
    format.Mask |= kStatedMask;
    return format;
}

namespace {

// Which of two records at the caret names it: a light item wins over fields, a schema or user
// field over the layout's own text; among equals the first.
bool BetterCaretItem(const Instance& candidate, const Instance& best) {
    if (best.kind == Instance::Field && candidate.kind == Instance::LightItem) return true;
    // Only a strictly better candidate returns true, which leaves the earlier record in place
    // among equals.
    return best.kind == Instance::Field && best.item < Instance::FirstSchema && candidate.kind == Instance::Field &&
           candidate.item >= Instance::FirstSchema;
}

}  // namespace

// The records at the caret, or overlapping the selection. The caret keeps its item while a
// record of that item is still there: any of a light's, or a field's piece at the same place among
// the records, so that an item stepped to with Left or Right stays the one typing goes into.
void LayoutModel::RefreshTouched() {
    // A copy is needed because caretItem_ is reset before the loop compares the records with it.
    const Instance previous = caretItem_;
    const int previousIndex = caretItemIndex_;
    touched_.clear();
    caretItem_ = Instance{};
    caretItemIndex_ = -1;
    const std::int32_t s = SelectionStart();
    const std::int32_t e = SelectionEnd();
    bool kept = false;
    for (std::size_t k = 0; k < instances_.size(); ++k) {
        const Instance& record = *instances_[k];
        const auto start = static_cast<std::int32_t>(record.start);
        const auto end = static_cast<std::int32_t>(record.end);
        // A caret touches a record at both of its ends, so between records 3 to 7 and 7 to 9 a
        // caret at 7 touches both. A selection has to overlap: 7 to 9 does not touch 3 to 7.
        const bool touches = s == e ? start <= s && end >= s : start < e && end > s;
        if (!touches) continue;
        const auto index = static_cast<int>(touched_.size());
        touched_.push_back(k);
        // The loop goes on after the item is settled, because touched_ must still list every
        // record at the caret for CycleCaretItem.
        if (kept) continue;
        if (s != e) {
            // A selection takes its first touched record as the item, with no ranking.
            if (index == 0) TakeCaretItem(record, index);
            continue;
        }
        // A light can have several records, and any of them will do. A field must also sit at the
        // same index in touched_, or a neighbouring piece of the same field could take its place.
        if (Instance::IsSameItem(record, previous) && (record.kind == Instance::LightItem || index == previousIndex)) {
            TakeCaretItem(record, index);
            kept = true;
        } else if (caretItem_.kind == Instance::None || BetterCaretItem(record, caretItem_)) {
            TakeCaretItem(record, index);
        }
    }
}

// Stores a copy together with its index in touched_, not in instances_; getting back to the live
// record takes both lookups.
void LayoutModel::TakeCaretItem(const Instance& record, int index) {
    caretItem_ = record;
    caretItemIndex_ = index;
}

// Moves between the records that meet at the caret without moving the caret itself. With three
// touched and index 1, right gives index 2; another right returns false and changes nothing.
bool LayoutModel::CycleCaretItem(bool right) {
    if (anchor_ != active_ || caretItem_.kind == Instance::None || caretItemIndex_ < 0) return false;
    const auto count = static_cast<int>(touched_.size());
    // The caret item is a copy, so its index is trusted only if the live record there is still the
    // same item.
    if (caretItemIndex_ >= count ||
        !Instance::IsSameItem(*instances_[touched_[static_cast<std::size_t>(caretItemIndex_)]], caretItem_))
        return false;
    const int next = right ? caretItemIndex_ + 1 : caretItemIndex_ - 1;
    if (next < 0 || next >= count) return false;
    TakeCaretItem(*instances_[touched_[static_cast<std::size_t>(next)]], next);
    return true;
}

// Gives the default Highlight when nothing is touched or the caret's item is not a light's piece;
// DrawCaret tells that apart from a piece without text.
LayoutModel::Highlight LayoutModel::ItemHighlight() const {
    Highlight item;
    if (touched_.empty()) return item;
    const std::int32_t s = SelectionStart();
    const std::int32_t e = SelectionEnd();
    if (s != e) {
        const Instance& first = *instances_[touched_.front()];
        const Instance& last = *instances_[touched_.back()];
        // The highlight grows to whole light pieces at both ends. A selection of 10 to 20 whose
        // first piece is 8 to 14 and last 18 to 25 highlights 8 to 25; an end in any other record
        // stays where the selection ends.
        item.start = first.IsLightPiece() ? static_cast<std::int32_t>(first.start) : s;
        item.end = last.IsLightPiece() ? static_cast<std::int32_t>(last.end) : e;
    } else if (caretItem_.IsLightPiece()) {
        item.start = static_cast<std::int32_t>(caretItem_.start);
        item.end = static_cast<std::int32_t>(caretItem_.end);
    }
    return item;
}

ui::Rect LayoutModel::PageAt(std::size_t index) const {
    // With pageRect_ from 10 to 1010, page 1 runs from 1020 to 2020, which leaves the gap of 10
    // between them.
    const int shift = static_cast<int>(index) * pageRect_.bottom;
    return ui::Rect{pageRect_.left, pageRect_.top + shift, pageRect_.right, pageRect_.bottom + shift};
}

// Changes both font and text colour of the context and restores neither, so callers save the state
// around it or call it again for the next segment.
void LayoutModel::SelectSegmentFont(gdi::DeviceContext& dc, const CharFormat& format, bool screen) const {
    const int zoom = screen ? source_.GetIntSetting(LayoutZoomFactor) : kFullZoom;
    dc.SelectFont(CharFormatToLogFont(format, screen ? dc.Capabilities().logPixelsY : 0, zoom));
    // A colour left out of the mask is treated like an automatic one.
    dc.SetTextColour((format.Effects & CFE_AUTOCOLOR) != 0 || (format.Mask & CFM_COLOR) == 0 ? LayoutColours::WindowText
                                                                                             : format.TextColour);
}

// Holds only after SplitSpecialSegments; a grid character among other text would not be
// recognised.
bool LayoutModel::IsGridSegment(const FormattedTextSegment& segment) {
    return segment.Text.size() == 1 && segment.Text[0] == Grid::kGridCharacter;
}

int LayoutModel::GridPictureWidth(const FormattedTextSegment& segment, bool screen) const {
    // For a grid segment TabPosition holds the picture's width rather than a tab stop.
    double width = segment.TabPosition / static_cast<double>(kUnitsPerTwip);
    if (screen) width /= xScale_;
    return platform::RoundHalfUp(width);
}

int LayoutModel::SegmentExtent(gdi::DeviceContext& dc, const FormattedTextSegment& segment, std::size_t first,
                               std::size_t count) const {
    if (IsGridSegment(segment)) return GridPictureWidth(segment, true);
    // Measures the text after RestoreBraces, the same form DrawRun puts out, so that caret
    // positions and drawn text agree.
    return dc.TextExtent(RestoreBraces(segment.Text, first, count)).width;
}

// The text after a centre or right tab, the grid picture included, is measured whole up to the
// next tab, within the line.
int LayoutModel::TabStartX(gdi::DeviceContext& dc, bool screen, const FormattedTextParagraph& paragraph,
                           std::size_t tab, const LineIndex& line) const {
    const FormattedTextSegment& segment = *paragraph.Segments[tab];
    // The result counts from the page's left edge, not from the line's start, and callers add the
    // page's offset.
    double x = static_cast<double>(segment.TabPosition) / kUnitsPerTwip;
    if (screen) x /= xScale_;
    if (segment.TabKind != TabCentre && segment.TabKind != TabRight) return platform::RoundHalfUp(x);
    const auto end = std::min(line.SegmentsEnd(), paragraph.Segments.size());
    // Measuring selects the fonts of later segments, which must not leak into what the caller
    // draws next.
    dc.SaveState();
    int total = 0;
    for (std::size_t s = tab + 1; s < end; ++s) {
        const FormattedTextSegment& next = *paragraph.Segments[s];
        if (next.TabKind != TabNone) break;
        if (IsGridSegment(next)) {
            total += GridPictureWidth(next, screen);
            continue;
        }
        SelectSegmentFont(dc, next.Format, screen);
        total += SegmentExtent(dc, next, 0, next.Text.size());
    }
    dc.RestoreState();
    // For a stop at 300 with 80 of text behind it, a right tab starts the text at 220 and a centre
    // tab at 260.
    return platform::RoundHalfUp(segment.TabKind == TabRight ? x - total : x - total / 2.0);
}

void LayoutModel::DrawRun(gdi::DeviceContext& dc, const DrawState& state, const FormattedTextSegment& segment,
                          std::int32_t position, std::size_t first, std::size_t count) const {
    const std::int32_t end = position + static_cast<std::int32_t>(count);
    // Cuts the run where the item's highlight begins and ends. A run of 8 from position 10 with an
    // item at 12 to 15 gives 10, 12, 15, 18; an item wholly outside is clamped to one end and
    // leaves the middle part empty.
    const std::int32_t cuts[4] = {position, std::clamp(state.item.start, position, end),
                                  std::clamp(state.item.end, position, end), end};
    for (int part = 0; part < 3; ++part) {
        if (cuts[part + 1] <= cuts[part]) continue;
        const std::size_t from = first + static_cast<std::size_t>(cuts[part] - position);
        const auto n = static_cast<std::size_t>(cuts[part + 1] - cuts[part]);
        const std::string shown = RestoreBraces(segment.Text, from, n);
        // Each part starts where the one before left the current position, so the three have to be
        // drawn in order.
        const int x = dc.Position().x;
        // The box takes the line's top and bottom rather than the font's, so runs of different
        // sizes get the same height.
        const ui::Rect box{x, state.top, x + dc.TextExtent(shown).width, state.bottom};
        const ui::Colour before = dc.Background();
        if (part == 1) dc.SetBackground(LayoutColours::ButtonFace, gdi::BackgroundMode::Transparent);
        dc.TextOutAtPosition(shown, state.screen ? &box : nullptr, state.screen);
        dc.SetBackground(before, gdi::BackgroundMode::Transparent);
    }
}

void LayoutModel::DrawTextSegment(gdi::DeviceContext& dc, DrawState& state, const FormattedTextSegment& segment,
                                  std::int32_t position, std::size_t first, std::size_t last) const {
    SelectSegmentFont(dc, segment.Format, state.screen);
    const std::int32_t end = position + static_cast<std::int32_t>(last - first);
    // Splits the text into before, inside and after the selection. A segment at 20 to 30 with
    // selection 24 to 50 is cut at 24 and 30. The outer pieces go through DrawRun, so the
    // selection wins over the item's highlight where they overlap.
    const std::int32_t selFrom = std::clamp(state.selStart, position, end);
    const std::int32_t selTo = std::clamp(state.selEnd, position, end);
    DrawRun(dc, state, segment, position, first, static_cast<std::size_t>(selFrom - position));
    if (selTo > selFrom) {
        const std::string shown = RestoreBraces(segment.Text, first + static_cast<std::size_t>(selFrom - position),
                                                static_cast<std::size_t>(selTo - selFrom));
        const int x = dc.Position().x;
        const ui::Rect box{x, state.top, x + dc.TextExtent(shown).width, state.bottom};
        const ui::Colour before = dc.Background();
        dc.SetBackground(LayoutColours::Highlight, gdi::BackgroundMode::Transparent);
        dc.SetTextColour(LayoutColours::HighlightText);
        dc.TextOutAtPosition(shown, state.screen ? &box : nullptr, state.screen);
        dc.SetBackground(before, gdi::BackgroundMode::Transparent);
        // Brings back the segment's own text colour for the piece after the selection.
        SelectSegmentFont(dc, segment.Format, state.screen);
    }
    DrawRun(dc, state, segment, selTo, first + static_cast<std::size_t>(selTo - position),
            static_cast<std::size_t>(end - selTo));
}

void LayoutModel::DrawLine(gdi::DeviceContext& dc, DrawState& state, const FormattedTextDocument& document,
                           const LineIndex& line) const {
    const FormattedTextParagraph& paragraph = *document.Paragraphs.at(static_cast<std::size_t>(line.paragraph));
    state.top = state.yo + line.top;
    state.bottom = state.yo + line.bottom;
    // Off screen the context takes the baseline negated, while the grid's box below keeps the
    // line's positive top and bottom.
    state.y = state.screen ? state.yo + line.baseline : -line.baseline;
    dc.MoveTo({state.xo + line.x, state.y});
    // Runs along with the drawing as the document position; a tab or grid picture counts as one,
    // like a character.
    std::int32_t i = line.startPos;
    const auto endSegment = static_cast<std::size_t>(line.endSegment);
    for (auto s = static_cast<std::size_t>(line.firstSegment); s <= endSegment && s < paragraph.Segments.size(); ++s) {
        const FormattedTextSegment& segment = *paragraph.Segments[s];
        // A line may start and stop inside a segment, with endChar exclusive. From segment 2,
        // character 5, to segment 4, character 3, it draws the rest of 2, all of 3 and three
        // characters of 4.
        const std::size_t first = s == static_cast<std::size_t>(line.firstSegment) ? line.firstChar : 0;
        const std::size_t last = s == endSegment ? static_cast<std::size_t>(line.endChar) : segment.Text.size();
        if (last <= first) continue;
        const int x = dc.Position().x;
        if (IsGridSegment(segment)) {
            // Only the space is reserved and its box reported here; Paint draws the picture
            // afterwards. A later grid overwrites the box of an earlier one.
            const int width = GridPictureWidth(segment, state.screen);
            *state.gridRect =
                ui::Rect{x, state.screen ? state.top : line.top, x + width, state.screen ? state.bottom : line.bottom};
            if (Inside(i, state.selStart, state.selEnd))
                *state.gridSelection = state.selStart + 1 == state.selEnd ? 2 : 1;
            dc.MoveTo({x + width, state.y});
            ++i;
        } else if (segment.TabKind == TabNone) {
            DrawTextSegment(dc, state, segment, i, first, last);
            i += static_cast<std::int32_t>(last - first);
        } else {
            const int end = state.xo + TabStartX(dc, state.screen, paragraph, s, line);
            // If the text has already passed the stop, the tab takes no width, yet it still counts
            // as a position below.
            if (end > x) {
                dc.MoveTo({end, state.y});
                const ui::Colour fill = Inside(i, state.selStart, state.selEnd)       ? LayoutColours::Highlight
                                        : Inside(i, state.item.start, state.item.end) ? LayoutColours::ButtonFace
                                                                                      : LayoutColours::Window;
                if (state.screen) dc.FillRect({x, state.top, end, state.bottom}, gdi::Brush::Solid(fill));
            }
            ++i;
        }
    }
    if (!state.screen) return;
    // Here i is the position just past the line's text. A block of fixed width marks it, so that
    // even an empty line shows when selected.
    const bool selected = Inside(i, state.selStart, state.selEnd);
    if (selected || Inside(i, state.item.start, state.item.end)) {
        const int x = dc.Position().x;
        const int block = platform::RoundHalfUp(kLineEndTwips / xScale_);
        dc.FillRect({x, state.top, x + block, state.bottom},
                    gdi::Brush::Solid(selected ? LayoutColours::Highlight : LayoutColours::ButtonFace));
        dc.MoveTo({x + block, state.y});
    }
    // Records the strip just painted, so that DrawPages fills the page around it instead of over
    // it.
    state.covered.push_back({state.xo + line.x, state.top, dc.Position().x, state.bottom});
}

void LayoutModel::DrawScreenFrame(gdi::DeviceContext& dc, const PageIndexList& pages) const {
    std::vector<ui::Rect> sheets;
    std::vector<ui::Rect> grown;
    for (std::size_t k = 0; k < pages.size(); ++k) {
        const ui::Rect page = PageAt(k);
        sheets.push_back(page);
        // One pixel larger on each side; filling this without the sheets leaves a thin frame round
        // each page.
        grown.push_back({page.left - 1, page.top - 1, page.right + 1, page.bottom + 1});
    }
    dc.FillRegion(grown, sheets, gdi::Brush::Solid(LayoutColours::Frame));
    // Without a client size yet, the area falls back to the first page with its gaps.
    const ui::Size client = client_.width > 0 ? client_ : ui::Size{pageRect_.right + pageRect_.left, pageRect_.bottom};
    const ui::Rect visible{scroll_.x, scroll_.y, scroll_.x + client.width, scroll_.y + client.height};
    dc.FillRegion(std::span<const ui::Rect>(&visible, 1), grown, gdi::Brush::Solid(LayoutColours::Around));
}

void LayoutModel::DrawPages(gdi::DeviceContext& dc, bool screen, ui::Rect* gridRect, int* gridSelection,
                            const FormattedTextDocument& document, const PageIndexList& pages, std::size_t firstPage,
                            std::size_t endPage) const {
    DrawState state;
    state.screen = screen;
    state.selStart = screen ? SelectionStart() : 0;
    state.selEnd = screen ? SelectionEnd() : 0;
    state.item = screen ? ItemHighlight() : Highlight{};
    // Results gather in locals, so they start empty, stay so when no grid is drawn, and are passed
    // on only to the pointers given.
    ui::Rect grid;
    int selection = 0;
    state.gridRect = &grid;
    state.gridSelection = &selection;
    dc.SaveState();
    if (screen) DrawScreenFrame(dc, pages);
    dc.SetTextAlign(gdi::AlignBaseline | gdi::AlignLeft);
    dc.SetBackground(screen ? LayoutColours::Window : dc.Background(), gdi::BackgroundMode::Transparent);
    for (std::size_t k = firstPage; k < endPage && k < pages.size(); ++k) {
        const ui::Rect page = PageAt(k);
        state.xo = screen ? page.left : 0;
        state.yo = screen ? page.top : 0;
        state.covered.clear();
        // Section rules are collected during the lines and painted after them, as the boxes of the
        // text would otherwise cover them.
        std::vector<std::pair<int, bool>> marks;
        for (const auto& line : pages[k]->lines) {
            const FormattedTextParagraph& paragraph =
                *document.Paragraphs.at(static_cast<std::size_t>(line->paragraph));
            // Only the line that begins the paragraph gets a mark, not its wrapped continuations.
            if (line->firstSegment == 0 && line->firstChar == 0 && paragraph.SectionColumns > 0)
                marks.emplace_back(state.yo + line->top,
                                   !sectionParagraphs_.empty() && sectionParagraphs_.front() == line->paragraph);
            DrawLine(dc, state, document, *line);
        }
        if (!screen) continue;
        for (const auto& [top, selected] : marks)
            for (const int y : {top - 1, top + 1}) {
                // Clipping keeps the rules on the page. For a section at the page's top of 10, the
                // upper rule at 9 becomes 10 to 10, which is empty and skipped.
                const ui::Rect rule{page.left, std::max(y, page.top), page.right, std::min(y + 1, page.bottom)};
                if (rule.bottom <= rule.top) continue;
                dc.FillRect(rule, gdi::Brush::Solid(selected ? LayoutColours::Highlight : LayoutColours::ButtonFace));
                state.covered.push_back(rule);
            }
        // The background comes last and leaves out everything in covered, so the text is not
        // wiped.
        dc.FillRegion(std::span<const ui::Rect>(&page, 1), state.covered, gdi::Brush::Solid(LayoutColours::Window));
    }
    if (screen) DrawCaret(dc, state.item);
    dc.RestoreState();
    if (gridRect) *gridRect = grid;
    if (gridSelection) *gridSelection = selection;
}

void LayoutModel::DrawCaret(gdi::DeviceContext& dc, Highlight item) const {
    if (SelectionStart() != SelectionEnd() || SelectionStart() >= length_) return;
    const CaretBox caret = CaretRect(SelectionStart());
    // Such an item is a piece without text, which has no width to highlight, so a wedge under the
    // caret's line marks it instead of the bar.
    if (item.start == item.end && item.start < kNoHighlight) {
        // The wedge's foot follows the descent: with baseline 100 and bottom 104, d is 4 and the
        // foot reaches 5 to either side.
        const int d = caret.bottom - caret.baseline;
        const ui::Point marker[5] = {{caret.x, caret.top},
                                     {caret.x, caret.baseline - 1},
                                     {caret.x - d - 1, caret.bottom},
                                     {caret.x + d + 1, caret.bottom},
                                     {caret.x, caret.baseline - 1}};
        dc.SelectPen({gdi::PenStyle::Solid, 1, LayoutColours::ButtonFace});
        dc.SelectBrush(gdi::Brush::Solid(LayoutColours::ButtonFace));
        dc.Polygon(marker);
        return;
    }
    dc.FillRect({caret.x, caret.top, caret.x + 1, caret.bottom}, gdi::Brush::Solid(LayoutColours::Highlight));
}

// Walks the line's segments up to the position, adding widths as DrawLine would place them. A
// position on no line gives an empty box.
CaretBox LayoutModel::CaretRect(std::int32_t position) const {
    const LineIndex* line = FindLine(pages_, position);
    if (line == nullptr) return {};
    CaretBox caret;
    caret.x = pageRect_.left + line->x;
    caret.baseline = pageRect_.bottom * line->page + pageRect_.top + line->baseline;
    const FormattedTextParagraph& paragraph = *document_.Paragraphs.at(static_cast<std::size_t>(line->paragraph));
    const auto endSegment = static_cast<std::size_t>(line->endSegment);
    std::int32_t passed = line->startPos;
    measure_.SaveState();
    for (auto s = static_cast<std::size_t>(line->firstSegment); s <= endSegment && s < paragraph.Segments.size(); ++s) {
        const FormattedTextSegment& segment = *paragraph.Segments[s];
        const std::size_t first = s == static_cast<std::size_t>(line->firstSegment) ? line->firstChar : 0;
        const std::size_t last = s == endSegment ? static_cast<std::size_t>(line->endChar) : segment.Text.size();
        if (last < first) continue;
        // How many of this segment's characters lie before the caret: for position 12 with 10
        // passed and 5 in the segment, 2. It is 0 once the caret is behind.
        const auto take = static_cast<std::size_t>(
            std::clamp<std::int64_t>(position - passed, 0, static_cast<std::int64_t>(last - first)));
        // The height comes from the last segment with characters before the caret, or from the
        // line's first segment at its start. On a border between two sizes the caret thus takes
        // the left one's.
        if (s == static_cast<std::size_t>(line->firstSegment) || take > 0) {
            SelectSegmentFont(measure_, segment.Format, true);
            const gdi::FontMetrics metrics = measure_.Metrics();
            caret.top = caret.baseline - metrics.ascent;
            caret.bottom = caret.baseline + metrics.descent;
        }
        if (take > 0) {
            // Past a tab the x is set, not added to, because TabStartX already counts from the
            // page's edge.
            if (segment.TabKind != TabNone)
                caret.x = pageRect_.left + TabStartX(measure_, true, paragraph, s, *line);
            else
                caret.x += SegmentExtent(measure_, segment, first, take);
        }
        passed += static_cast<std::int32_t>(last - first);
        if (take < last - first) break;
    }
    measure_.RestoreState();
    return caret;
}

// The handles run from the top left corner down the left side, along the bottom, up the right side
// and back to the top middle, each centred on the box's edge.
std::array<ui::Rect, 8> LayoutModel::HandleRects(const ui::Rect& r) {
    const int half = kHandleSize / 2;
    const int midY = (r.top + r.bottom - kHandleSize) / 2;
    const int midX = (r.left + r.right - kHandleSize) / 2;
    const ui::Point corners[8] = {{r.left - half, r.top - half},     {r.left - half, midY},
                                  {r.left - half, r.bottom - half},  {midX, r.bottom - half},
                                  {r.right - half, r.bottom - half}, {r.right - half, midY},
                                  {r.right - half, r.top - half},    {midX, r.top - half}};
    std::array<ui::Rect, 8> handles;
    for (std::size_t k = 0; k < handles.size(); ++k)
        handles[k] = ui::Rect::FromSize(corners[k].x, corners[k].y, kHandleSize, kHandleSize);
    return handles;
}

void LayoutModel::PaintGridPicture(gdi::DeviceContext& dc) {
    const ui::Size natural = source_.GridExtent(1.0, 1.0);
    // An empty grid has no extent to map onto the box, so nothing is painted.
    if (natural.width <= 0 || natural.height <= 0) return;
    dc.SaveState();
    // The clip is set before the mapping changes, while gridRect_ is still in the coordinates the
    // context uses.
    dc.IntersectClip(gridRect_);
    // The grid's natural size in twips spread over the box, its corner on the box's corner.
    dc.SetMapping(gdi::MappingMode::Anisotropic, natural, {gridRect_.Width(), gridRect_.Height()}, {});
    // The viewport origin is in device pixels, which do not scroll, so the scroll offset is taken
    // off by hand.
    dc.SetViewportOrigin({gridRect_.left - scroll_.x, gridRect_.top - scroll_.y});
    const ui::Colour page = LayoutColours::Window;
    source_.PaintGrid(dc, false, ui::Rect{0, 0, natural.width, natural.height}, kNaturalGridPicture, showAnswers_, true,
                      &page);
    dc.SetViewportOrigin({});
    // Goes back to pixels with the scroll offset as origin, the coordinates in which Paint then
    // draws the frame and handles.
    dc.SetMapping(gdi::MappingMode::Text, {}, {}, scroll_);
    dc.RestoreState();
}

void LayoutModel::Paint(gdi::DeviceContext& dc) {
    // Has to run first: it sets gridRect_ and gridSelection_, on which everything below depends.
    DrawPages(dc, true, &gridRect_, &gridSelection_, document_, pages_, 0, pages_.size());
    if (gridRect_.Width() > 0 && gridRect_.Height() > 0) PaintGridPicture(dc);
    if (gridSelection_ == 0) return;
    const ui::Rect frame{gridRect_.left - 1, gridRect_.top - 1, gridRect_.right + 1, gridRect_.bottom + 1};
    // Leaving the box itself out of the fill gives a frame one pixel wide that does not touch the
    // picture.
    dc.FillRegion(std::span<const ui::Rect>(&frame, 1), std::span<const ui::Rect>(&gridRect_, 1),
                  gdi::Brush::Solid(LayoutColours::Highlight));
    // Handles appear only when the grid is the whole selection, not when it is merely part of one.
    if (gridSelection_ != 2) return;
    for (const ui::Rect& handle : HandleRects(gridRect_))
        dc.FillRect(handle, gdi::Brush::Solid(LayoutColours::Highlight));
}

}  // namespace layout
