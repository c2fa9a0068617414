/*
 * Breaks paragraphs into words, lines, columns and pages and leaves a list of pages with their
 * line records. Paginate walks the paragraphs in order, opens a section or column where one is
 * asked for, and hands a paragraph with room to a ParagraphLayout, which takes words until one no
 * longer fits, settles tabs and alignment, changes page if the height demands it and records the
 * line. A shared Flow carries page, column and text position from paragraph to paragraph.
 * MeasureFont and TextWidth supply the measures through a one-font cache. FindLine searches the
 * finished lines.
 */
#include "layout/Pagination.h"

// The laying out of a layout document on pages, in layout units from the fonts' design metrics, so
// that lines break alike on screen at every zoom and on paper; only the finished positions are
// turned into device units.

#include <algorithm>

#include "document/Grid.h"
#include "document/GridViewAppearance.h"
#include "platform/Numbers.h"

namespace layout {

namespace {

constexpr std::int64_t kTwipsPerInch = 1440;
constexpr std::int64_t kDefaultTabStep = kUnitsPerInch / 2;
constexpr char kTab = '\x09';
constexpr char kBlank = ' ';

bool IsSpecial(const FormattedTextSegment& segment, char character) {
    return segment.Text.size() == 1 && segment.Text[0] == character;
}

// A place in the paragraph's text. At the end of a segment the placing methods move on to offset 0
// of the next, so cursors for the same place compare equal; the paragraph ends at segment Count(),
// offset 0.
struct Cursor {
    std::size_t segment = 0;
    std::size_t offset = 0;
    bool operator==(const Cursor&) const = default;
};

// Where the lines of the current paragraph go: the page, column and section state of a run.
struct Flow {
    PageGeometry page;
    std::int64_t textWidth = 0;
    std::int64_t bottomLimit = 0;
    std::size_t current = 0;  // page index
    std::int64_t y = 0;
    // The lowest y reached on the last page over its columns; the next section starts there, below
    // the longest column.
    std::int64_t lowest = 0;
    std::size_t sectionPage = 0;
    std::int64_t sectionTop = 0;
    int columns = 1;
    int column = 0;
    std::int64_t gap = 0;
    std::int64_t columnLeft = 0;
    std::int64_t columnWidth = 0;
    std::int64_t leftBound = 0;
    std::int64_t rightBound = 0;
    std::int64_t position = 0;
};

// A centre or right tab, which adds no width until the text after it is measured and SettlePending
// can work out its shift.
struct PendingTab {
    int kind = TabNone;
    double stop = 0;
    double start = 0;  // where the tab stood, from the column's left edge
};

class ParagraphLayout {
public:
    ParagraphLayout(gdi::DeviceContext& dc, const LayoutGridSource& source, FontMetricsCache& cache, Flow& flow,
                    PageIndexList& pages, FormattedTextParagraph& paragraph, int index, int kind, ui::Size* maxGrid)
        : dc_(dc),
          source_(source),
          cache_(cache),
          flow_(flow),
          pages_(pages),
          paragraph_(paragraph),
          index_(index),
          kind_(kind),
          maxGrid_(maxGrid) {}

    void Run(std::int64_t lineX, std::int64_t available, std::int64_t offset);

private:
    std::size_t Count() const { return paragraph_.Segments.size(); }
    FormattedTextSegment& At(std::size_t s) { return *paragraph_.Segments[s]; }
    std::int64_t CharsBetween(Cursor a, Cursor b) const;
    void SettlePending(double& r, std::int64_t available);
    double PlaceTab(double r, std::int64_t offset, bool firstLine);
    double PlaceGrid(std::int64_t available, std::int64_t* ascent, std::int64_t* descent);
    double PlaceText(std::int64_t* ascent, std::int64_t* descent);
    double BreakWord(Cursor start, std::int64_t available);
    void NewPageIfNeeded(bool firstLine, std::int64_t height);
    void Swallow();

    gdi::DeviceContext& dc_;
    const LayoutGridSource& source_;
    FontMetricsCache& cache_;
    Flow& flow_;
    PageIndexList& pages_;
    FormattedTextParagraph& paragraph_;
    int index_;
    int kind_;
    ui::Size* maxGrid_;
    Cursor cursor_;
    double advance_ = 0;
    std::optional<PendingTab> pending_;
    double specialWidth_ = 0;  // of the last tab or grid picture placed
};

// Counts characters from a to b, where b must not lie before a: from offset 3 in a segment of 5 to
// offset 2 in the next gives 5 - 3 + 2 = 4.
std::int64_t ParagraphLayout::CharsBetween(Cursor a, Cursor b) const {
    std::int64_t count = 0;
    for (std::size_t s = a.segment; s < b.segment && s < Count(); ++s)
        count += static_cast<std::int64_t>(paragraph_.Segments[s]->Text.size() - (s == a.segment ? a.offset : 0));
    if (b.segment == a.segment) return static_cast<std::int64_t>(b.offset - a.offset);
    return count + static_cast<std::int64_t>(b.offset);
}

// A centre or right tab placed earlier on the line moves what follows it once the text up to r
// is known: to end at the stop, or to centre on it.
void ParagraphLayout::SettlePending(double& r, std::int64_t available) {
    if (!pending_) return;
    // The text after the tab runs from start to r, both from the column's left edge. With a stop
    // at 5000 and text from 1000 to 3000, a right tab shifts by 2000 so that the text ends at
    // 5000; a centre tab shifts by 3000 so that its middle, 2000, lands there.
    const double shift = pending_->kind == TabRight ? pending_->stop - r : pending_->stop - (r + pending_->start) / 2;
    pending_.reset();
    // Text already past the stop stays where it is, and so does text whose shift would fill or
    // overrun the line; the tab is used up either way.
    if (shift <= 0 || advance_ + shift >= static_cast<double>(available)) return;
    advance_ += static_cast<double>(platform::RoundHalfUp<std::int64_t>(shift));
    r += static_cast<double>(platform::RoundHalfUp<std::int64_t>(shift));
}

double ParagraphLayout::PlaceTab(double r, std::int64_t offset, bool firstLine) {
    const std::int64_t rounded = platform::RoundHalfUp<std::int64_t>(r);
    const ParaFormat& format = paragraph_.Format;
    std::optional<std::int64_t> stop;
    int kindOfStop = TabLeft;
    for (int t = 0; t < std::min<int>(format.TabCount, MaxTabStops); ++t) {
        const std::int64_t at = static_cast<std::int64_t>(format.Tabs[static_cast<std::size_t>(t)]) * kUnitsPerTwip;
        // The nearest stop strictly beyond the present place wins, so a tab standing on a stop
        // goes on to the next one.
        if (at > rounded && (!stop || at < *stop)) {
            stop = at;
            kindOfStop = paragraph_.Kinds[static_cast<std::size_t>(t)];
        }
    }
    // On the first line the hanging offset is one more left stop: a default stop comes only when
    // neither it nor a set stop lies ahead.
    if (firstLine && offset > rounded && (!stop || offset < *stop)) {
        stop = offset;
        kindOfStop = TabLeft;
    }
    if (!stop) {
        // Default stops stand 182880 units apart from the column's left edge: from 200000 the next
        // is 200000 - 17120 + 182880 = 365760, and from exactly 182880 it is 365760 too.
        stop = rounded - rounded % kDefaultTabStep + kDefaultTabStep;
        kindOfStop = TabLeft;
    }
    FormattedTextSegment& tab = At(cursor_.segment);
    tab.TabKind = kindOfStop == TabCentre || kindOfStop == TabRight ? kindOfStop : TabLeft;
    // Kept from the page's left edge and in layout units: ToDeviceUnits converts the line records,
    // not the segments.
    tab.TabPosition = platform::Clamp32(*stop + flow_.columnLeft);
    specialWidth_ = 0;
    if (tab.TabKind == TabLeft)
        specialWidth_ = static_cast<double>(platform::RoundHalfUp<std::int64_t>(static_cast<double>(*stop) - r));
    else
        pending_ = PendingTab{tab.TabKind, static_cast<double>(*stop), r};
    return specialWidth_;
}

// Shrinks the picture, in proportion, to the column's width and then to the height of a page, but
// doesn't enlarge it. In twips, 8000 by 6000 with 4000 of room becomes 4000 by 3000, and with a
// page height of 2000 then 2667 by 2000.
double ParagraphLayout::PlaceGrid(std::int64_t available, std::int64_t* ascent, std::int64_t* descent) {
    const std::int64_t room = available / kUnitsPerTwip;
    const std::int64_t pageRoom = (flow_.bottomLimit - flow_.page.marginTop) / kUnitsPerTwip;
    if (maxGrid_) *maxGrid_ = ui::Size{platform::Clamp32(room), platform::Clamp32(pageRoom)};
    const ui::Size extent = source_.LayoutGridExtent(kind_);
    std::int64_t gw = extent.width;
    std::int64_t gh = extent.height;
    if (room < gw && gw > 0) {
        gh = platform::RoundHalfUp<std::int64_t>(static_cast<double>(gh) * static_cast<double>(room) /
                                                 static_cast<double>(gw));
        gw = room;
    }
    if (pageRoom < gh && gh > 0) {
        gw = platform::RoundHalfUp<std::int64_t>(static_cast<double>(gw) * static_cast<double>(pageRoom) /
                                                 static_cast<double>(gh));
        gh = pageRoom;
    }
    gw *= kUnitsPerTwip;
    gh *= kUnitsPerTwip;
    // For a grid segment TabPosition holds the fitted width. Half the height then goes above the
    // baseline and half below it.
    At(cursor_.segment).TabPosition = platform::Clamp32(gw);
    *ascent = gh / 2;
    *descent = gh - *ascent;
    ++cursor_.segment;
    cursor_.offset = 0;
    specialWidth_ = static_cast<double>(gw);
    return specialWidth_;
}

// Takes one word with the blanks before it: "one two" gives "one" and then " two". A word runs on
// across segments when just the format changes inside it, and the ascent and descent grow to the
// tallest font it touches.
double ParagraphLayout::PlaceText(std::int64_t* ascent, std::int64_t* descent) {
    double width = 0;
    bool seenNonBlank = false;
    while (cursor_.segment < Count()) {
        FormattedTextSegment& segment = At(cursor_.segment);
        MeasureFont(dc_, segment.Format, cache_);
        *ascent = std::max(*ascent, cache_.ascent);
        *descent = std::max(*descent, cache_.descent);
        const std::string& text = segment.Text;
        std::size_t end = cursor_.offset;
        if (!seenNonBlank) {
            while (end < text.size() && text[end] == kBlank) ++end;
            seenNonBlank = end < text.size();
        }
        if (seenNonBlank) end = std::min(text.find(kBlank, end), text.size());
        width += TextWidth(cache_, text, cursor_.offset, end - cursor_.offset);
        cursor_.offset = end;
        if (cursor_.offset < text.size()) break;
        ++cursor_.segment;
        cursor_.offset = 0;
        if (cursor_.segment >= Count()) break;
        const std::string& next = At(cursor_.segment).Text;
        if (!next.empty() &&
            (next[0] == Grid::kGridCharacter || next[0] == kTab || (next[0] == kBlank && seenNonBlank)))
            break;
    }
    return width;
}

// A word wider than the line: as many of its characters as fit, and always at least one.
double ParagraphLayout::BreakWord(Cursor start, std::int64_t available) {
    cursor_ = start;
    FormattedTextSegment& first = At(cursor_.segment);
    // A picture or tab can't be divided, so it goes on the line whole; text after a tab is then
    // tried again as a word of its own.
    if (IsSpecial(first, Grid::kGridCharacter) || IsSpecial(first, kTab)) {
        ++cursor_.segment;
        cursor_.offset = 0;
        return specialWidth_;
    }
    double width = 0;
    bool taken = false;
    while (cursor_.segment < Count()) {
        FormattedTextSegment& segment = At(cursor_.segment);
        MeasureFont(dc_, segment.Format, cache_);
        while (cursor_.offset < segment.Text.size()) {
            const double each = TextWidth(cache_, segment.Text, cursor_.offset, 1);
            // Testing taken first lets one character through even if it is too wide by itself;
            // without that, Run would make no progress.
            if (taken && width + each > static_cast<double>(available)) return width;
            width += each;
            taken = true;
            ++cursor_.offset;
        }
        ++cursor_.segment;
        cursor_.offset = 0;
    }
    return width;
}

void ParagraphLayout::NewPageIfNeeded(bool firstLine, std::int64_t height) {
    // A page break acts before the paragraph's first line and is dropped on a page without lines,
    // so it leaves no empty page.
    const bool pageBreak = paragraph_.Break == BreakPage && firstLine && !pages_[flow_.current]->lines.empty();
    // A line that doesn't fit moves to the following page. The test isn't repeated there, so a
    // line taller than a page is still placed, from the top margin.
    if (!pageBreak && flow_.y + height <= flow_.bottomLimit) return;
    ++flow_.current;
    flow_.y = flow_.page.marginTop;
    // A section opening with a page break now begins on the new page, and NextColumn must come
    // back there, not to the page before.
    if (paragraph_.SectionColumns > 0 && pageBreak) {
        ++flow_.sectionPage;
        flow_.sectionTop = flow_.page.marginTop;
    }
    // A later column can run over pages an earlier one already made; a page is added just when the
    // last one has been passed.
    if (flow_.current >= pages_.size()) {
        pages_.push_back(std::make_unique<PageIndex>());
        flow_.lowest = flow_.y;
    }
}

// Drops the blank a line broke at, so that the next line doesn't begin with it, yet counts it in
// position to stay in step with the document. A second blank in the same segment stays.
void ParagraphLayout::Swallow() {
    while (cursor_.segment < Count()) {
        const std::string& text = At(cursor_.segment).Text;
        if (cursor_.offset >= text.size() || text[cursor_.offset] != kBlank) return;
        ++cursor_.offset;
        ++flow_.position;
        if (cursor_.offset < text.size()) return;
        ++cursor_.segment;
        cursor_.offset = 0;
    }
}

// lineX and available describe the first line. A word that doesn't fit is handed back by resetting
// the cursor and opens the next line; on a line still empty it is divided instead. Empty segments
// still give a line as high as their font, while a paragraph without segments gets none.
void ParagraphLayout::Run(std::int64_t lineX, std::int64_t available, std::int64_t offset) {
    bool firstLine = true;
    while (cursor_.segment < Count()) {
        const Cursor lineStart = cursor_;
        const std::int64_t startPos = flow_.position;
        advance_ = 0;
        pending_.reset();
        std::int64_t ascent = 0;
        std::int64_t descent = 0;
        while (cursor_.segment < Count()) {
            const Cursor wordStart = cursor_;
            std::int64_t wordAscent = 0;
            std::int64_t wordDescent = 0;
            double width = 0;
            FormattedTextSegment& segment = At(cursor_.segment);
            if (IsSpecial(segment, Grid::kGridCharacter)) {
                width = PlaceGrid(available, &wordAscent, &wordDescent);
            } else {
                // A tab and the word after it form one unit and wrap together if the word doesn't
                // fit.
                if (IsSpecial(segment, kTab)) {
                    MeasureFont(dc_, segment.Format, cache_);
                    wordAscent = cache_.ascent;
                    wordDescent = cache_.descent;
                    double r = static_cast<double>(lineX - flow_.columnLeft) + advance_;
                    // An earlier centre or right tab ends here; its text must move before this
                    // tab's place is known.
                    SettlePending(r, available);
                    width = PlaceTab(r, offset, firstLine);
                    ++cursor_.segment;
                    cursor_.offset = 0;
                }
                width += PlaceText(&wordAscent, &wordDescent);
            }
            if (advance_ + width > static_cast<double>(available)) {
                if (advance_ > 0) {
                    cursor_ = wordStart;
                    break;
                }
                width = BreakWord(wordStart, available);
            }
            advance_ += width;
            flow_.position += CharsBetween(wordStart, cursor_);
            ascent = std::max(ascent, wordAscent);
            descent = std::max(descent, wordDescent);
        }
        if (cursor_ == lineStart) return;
        double end = static_cast<double>(lineX - flow_.columnLeft) + advance_;
        SettlePending(end, available);
        std::int64_t startX = lineX;
        // With 1000 units available and 600 used, a right-aligned line starts 400 further in and a
        // centred one 200.
        if (advance_ < static_cast<double>(available) && (paragraph_.Format.Mask & PFM_ALIGNMENT) != 0) {
            const double room = static_cast<double>(available) - advance_;
            if (paragraph_.Format.Alignment == PFA_RIGHT) startX += platform::RoundHalfUp<std::int64_t>(room);
            if (paragraph_.Format.Alignment == PFA_CENTER) startX += platform::RoundHalfUp<std::int64_t>(room / 2);
        }
        // The height is known just now, after the last word. This must come before page and
        // flow_.y are read, since it may change both.
        NewPageIfNeeded(lineStart == Cursor{}, ascent + descent);
        PageIndex& page = *pages_[flow_.current];
        auto line = std::make_unique<LineIndex>();
        *line = LineIndex{platform::Clamp32(static_cast<std::int64_t>(flow_.current)),
                          platform::Clamp32(static_cast<std::int64_t>(page.lines.size())),
                          index_,
                          platform::Clamp32(static_cast<std::int64_t>(lineStart.segment)),
                          platform::Clamp32(static_cast<std::int64_t>(lineStart.offset)),
                          platform::Clamp32(static_cast<std::int64_t>(cursor_.segment)),
                          platform::Clamp32(static_cast<std::int64_t>(cursor_.offset)),
                          platform::Clamp32(startPos),
                          platform::Clamp32(flow_.position),
                          platform::Clamp32(flow_.y),
                          platform::Clamp32(flow_.y + ascent),
                          platform::Clamp32(flow_.y + ascent + descent),
                          platform::Clamp32(flow_.leftBound),
                          platform::Clamp32(startX),
                          platform::Clamp32(flow_.rightBound),
                          platform::Clamp32(flow_.columnLeft),
                          platform::Clamp32(flow_.columnWidth)};
        page.lines.push_back(std::move(line));
        Swallow();
        // Later lines start offset further right with that much less room: 9000 available and an
        // offset of 720 leave 8280. A negative offset widens them.
        if (firstLine) {
            lineX += offset;
            available -= offset;
            offset = 0;
            firstLine = false;
        }
        flow_.y += ascent + descent;
        if (flow_.current + 1 == pages_.size()) flow_.lowest = std::max(flow_.lowest, flow_.y);
    }
}

// Starts a section under everything on the last page. A text width of 9000 with three columns and
// a gap of 300 gives columns of (9000 - 600) / 3 = 2800. SectionColumns must be above 0, since it
// divides the width.
void StartSection(Flow& flow, const FormattedTextParagraph& paragraph, std::size_t pageCount) {
    flow.sectionPage = pageCount - 1;
    flow.current = flow.sectionPage;
    flow.y = flow.lowest;
    flow.sectionTop = flow.lowest;
    flow.columns = paragraph.SectionColumns;
    flow.column = 0;
    flow.gap = static_cast<std::int64_t>(paragraph.ColumnGap) * kUnitsPerTwip;
    flow.columnLeft = flow.page.marginLeft;
    flow.columnWidth = (flow.textWidth - (flow.columns - 1) * flow.gap) / flow.columns;
    flow.leftBound = 0;
    // Bounds of neighbouring columns meet in the middle of the gap, and the outer ones reach the
    // paper's edges. With a left margin of 1000 in the same example, the first column's right
    // bound is 1000 + 2800 + 150 = 3950.
    flow.rightBound =
        flow.columns == 1 ? flow.page.paperWidth : flow.page.marginLeft + flow.columnWidth + (flow.gap >> 1);
}

// Goes back to the section's top, one column to the right; the caller checks that one is left. In
// the example columnLeft goes from 1000 to 4100 and the bounds become 3950 and 7050.
void NextColumn(Flow& flow) {
    flow.current = flow.sectionPage;
    flow.y = flow.sectionTop;
    ++flow.column;
    flow.columnLeft += flow.columnWidth + flow.gap;
    flow.leftBound = flow.rightBound;
    flow.rightBound =
        flow.column == flow.columns - 1 ? flow.page.paperWidth : flow.rightBound + flow.columnWidth + flow.gap;
}

// The divisors are layout units per device unit: at 15 twips per unit that is 3810, and 182880
// becomes 48. Positions are rounded from the page's corner, so errors don't pile up and a line's
// bottom equals the top of the line under it.
void ToDeviceUnits(PageIndexList& pages, double xScale, double yScale) {
    const double xDivisor = xScale * static_cast<double>(kUnitsPerTwip);
    const double yDivisor = yScale * static_cast<double>(kUnitsPerTwip);
    const auto scaled = [](std::int32_t value, double divisor) {
        return platform::Clamp32(platform::RoundHalfUp<std::int64_t>(static_cast<double>(value) / divisor));
    };
    for (auto& page : pages)
        for (auto& line : page->lines) {
            line->top = scaled(line->top, yDivisor);
            line->baseline = scaled(line->baseline, yDivisor);
            line->bottom = scaled(line->bottom, yDivisor);
            line->leftBound = scaled(line->leftBound, xDivisor);
            line->x = scaled(line->x, xDivisor);
            line->rightBound = scaled(line->rightBound, xDivisor);
        }
}

}  // namespace

// Leaves the font selected, which is why Paginate saves and restores the state of dc. A hit
// depends on the format alone, so a cache must not be carried over to a device of another
// resolution.
void MeasureFont(gdi::DeviceContext& dc, const CharFormat& format, FontMetricsCache& cache) {
    if (cache.format && *cache.format == format) return;
    cache.format = format;
    const gdi::DeviceCaps caps = dc.Capabilities();
    dc.SelectFont(CharFormatToLogFont(format, caps.logPixelsY, 100));
    const gdi::DesignMetrics design = dc.DesignFontMetrics();
    // The width factor is scale x 365760 / LOGPIXELSX, with scale = height x LOGPIXELSY / (em
    // square x 1440) for a font with a design size.
    double scale = 1.0;
    // Without a design size the widths count as device pixels: at 96 to the inch, 365760 / 96 =
    // 3810 units apiece.
    cache.widthNumerator = kUnitsPerInch;
    cache.widthDenominator = caps.logPixelsX;
    if (design.emSquare > 0) {
        scale = static_cast<double>(format.Height) * caps.logPixelsY /
                (static_cast<double>(design.emSquare) * kTwipsPerInch);
        // A height of 240 twips and an em square of 2048, at 96 both ways, give 5852160 / 196608 =
        // 29.765625, so an advance of 1024 measures 30480 units, or 120 twips.
        cache.widthNumerator = static_cast<std::int64_t>(format.Height) * kUnitsPerTwip * caps.logPixelsY;
        cache.widthDenominator = static_cast<std::int64_t>(design.emSquare) * caps.logPixelsX;
    }
    cache.widths = design.advances;
    // With a design size the resolution cancels out, leaving height x 254 / em square. The leading
    // is counted into the descent, below the text.
    const double vertical = scale * static_cast<double>(kUnitsPerInch) / caps.logPixelsY;
    cache.ascent = platform::RoundHalfUp<std::int64_t>(design.ascent * vertical);
    cache.descent = platform::RoundHalfUp<std::int64_t>((design.descent + design.leading) * vertical);
}

double TextWidth(const FontMetricsCache& cache, const std::string& text, std::size_t first, std::size_t count) {
    std::int64_t sum = 0;
    for (std::size_t k = first; k < first + count && k < text.size(); ++k) {
        // Unsigned, since a byte above 0x7F would be a negative index where char is signed.
        auto byte = static_cast<unsigned char>(text[k]);
        if (byte == 0x1E) byte = '{';
        if (byte == 0x1F) byte = '}';
        sum += cache.widths[byte];
    }
    return static_cast<double>(sum) * static_cast<double>(cache.widthNumerator) /
           static_cast<double>(cache.widthDenominator);
}

bool SameCharFormat(const CharFormat& a, const CharFormat& b) {
    // With automatic colour the stored colour doesn't matter; testing a alone is enough, because
    // the effects have already been found equal.
    constexpr std::uint32_t kEffects = CFE_BOLD | CFE_ITALIC | CFE_UNDERLINE | CFE_STRIKEOUT | CFE_AUTOCOLOR;
    return (a.Effects & kEffects) == (b.Effects & kEffects) && a.Height == b.Height &&
           ((a.Effects & CFE_AUTOCOLOR) != 0 || a.TextColour == b.TextColour) && a.CharSet == b.CharSet &&
           a.PitchAndFamily == b.PitchAndFamily && a.FaceName == b.FaceName;
}

PageGeometry PageGeometry::From(const LayoutGridSource& source) {
    return PageGeometry{source.GetIntSetting(PaperWidth),  source.GetIntSetting(PaperHeight),
                        source.GetIntSetting(MarginLeft),  source.GetIntSetting(MarginTop),
                        source.GetIntSetting(MarginRight), source.GetIntSetting(MarginBottom)};
}

std::int32_t Paginate(gdi::DeviceContext& dc, const LayoutGridSource& source, FormattedTextDocument& document,
                      double xScale, double yScale, PageIndexList& pages, int kind, ui::Size* maxGridSize) {
    Flow flow;
    flow.page = PageGeometry::From(source);
    flow.textWidth = flow.page.paperWidth - flow.page.marginLeft - flow.page.marginRight;
    flow.bottomLimit = flow.page.paperHeight - flow.page.marginBottom;
    flow.y = flow.lowest = flow.sectionTop = flow.page.marginTop;
    flow.columnLeft = flow.page.marginLeft;
    flow.columnWidth = flow.textWidth;
    flow.rightBound = flow.page.paperWidth;
    // The first page must exist before the paragraphs are laid out: StartSection subtracts one
    // from the page count, and NewPageIfNeeded looks into the current page.
    pages.push_back(std::make_unique<PageIndex>());
    dc.SaveState();
    FontMetricsCache cache;
    for (std::size_t p = 0; p < document.Paragraphs.size(); ++p) {
        FormattedTextParagraph& paragraph = *document.Paragraphs[p];
        // A section start takes precedence over a column break, and a column break in the last
        // column has no effect.
        if (paragraph.SectionColumns > 0)
            StartSection(flow, paragraph, pages.size());
        else if (paragraph.Break == BreakColumn && flow.column + 1 < flow.columns)
            NextColumn(flow);
        const std::int64_t indent = static_cast<std::int64_t>(paragraph.Format.StartIndent) * kUnitsPerTwip;
        const std::int64_t offset = static_cast<std::int64_t>(paragraph.Format.Offset) * kUnitsPerTwip;
        const std::int64_t right = static_cast<std::int64_t>(paragraph.Format.RightIndent) * kUnitsPerTwip;
        const std::int64_t available = flow.columnWidth - (right + indent);
        // A paragraph without room gets no lines, but its positions still count, so that later
        // positions keep matching the document.
        const std::int64_t paragraphStart = flow.position;
        // Later lines lose offset, so they need room as well as the first.
        if (available > 0 && available - offset > 0)
            ParagraphLayout(dc, source, cache, flow, pages, paragraph, static_cast<int>(p), kind, maxGridSize)
                .Run(flow.columnLeft + indent, available, offset);
        // Replaces what Run counted with the full length and one for the paragraph's end: 10
        // characters starting at 0 put the next paragraph at 11.
        flow.position = paragraphStart + paragraph.TextLength() + 1;
    }
    dc.RestoreState();
    ToDeviceUnits(pages, xScale, yScale);
    return platform::Clamp32(flow.position);
}

// Searches all lines because they aren't sorted by position: with two columns over two pages, the
// second column of page one holds later text than the first column of page two. The line returned
// belongs to pages.
const LineIndex* FindLine(const PageIndexList& pages, std::int32_t position) {
    const LineIndex* found = nullptr;
    for (const auto& page : pages)
        for (const auto& line : page->lines)
            if (line->startPos <= position && (found == nullptr || line->startPos >= found->startPos))
                found = line.get();
    if (found != nullptr) return found;
    for (const auto& page : pages)
        if (!page->lines.empty()) return page->lines.front().get();
    return nullptr;
}

}  // namespace layout
