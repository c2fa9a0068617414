// Points of the view as document positions, word boundaries and the caret's line steps.
#include <algorithm>
#include <cctype>
#include <climits>
#include <cmath>
#include <limits>

#include "layout/LayoutModel.h"

namespace layout {

namespace {

// The largest x a column search takes for a point beyond every column.
constexpr int kFarRight = 32766;

// Hyphens and apostrophes join words, so "mother-in-law's" is one word. The cast is needed because
// isalnum is undefined for negative char values.
bool IsWordCharacter(char c) { return c == '-' || c == '\'' || std::isalnum(static_cast<unsigned char>(c)) != 0; }

// A paragraph's text with its end as a separator.
struct ParagraphText {
    std::int32_t start = 0;
    // The paragraph end is not stored here; it is the position start + text.size(), which the word
    // searches read as no word character.
    std::string text;
};

std::vector<ParagraphText> ParagraphTexts(const FormattedTextDocument& document) {
    std::vector<ParagraphText> texts;
    std::int32_t position = 0;
    for (const auto& paragraph : document.Paragraphs) {
        ParagraphText entry{position, {}};
        for (const auto& segment : paragraph->Segments) entry.text += segment->Text;
        // The size must be read before the entry is moved into the list. Texts "ab" and "cde"
        // start at 0 and 3, the one between them being the first paragraph's end.
        position += static_cast<std::int32_t>(entry.text.size()) + 1;
        texts.push_back(std::move(entry));
    }
    return texts;
}

}  // namespace

// Prefers the line whose box holds the point, then the lowest line starting at or above it in the
// same column, then the lowest such line in any column, and last the page's first line. Null comes
// back only for a page without lines.
const LineIndex* LayoutModel::LineAtPoint(ui::Point p, const ui::Rect& page, std::size_t pageIndex) const {
    const auto& lines = pages_[pageIndex]->lines;
    const LineIndex* inColumn = nullptr;
    const LineIndex* above = nullptr;
    for (const auto& l : lines) {
        const int left = page.left + l->leftBound;
        const int right = page.left + l->rightBound;
        const int top = page.top + l->top;
        if (p.x >= left && p.x < right && p.y >= top && p.y < page.top + l->bottom) return l.get();
        // Lines that start below the point cannot serve as either fallback.
        if (top > p.y) continue;
        if (p.x >= left && p.x < right && (inColumn == nullptr || l->top > inColumn->top)) inColumn = l.get();
        // A point with a negative x, or one beyond the limit, gets no line from another column and
        // can end up at the page's first line.
        if (p.x >= 0 && p.x <= kFarRight && (above == nullptr || l->top > above->top)) above = l.get();
    }
    if (inColumn != nullptr) return inColumn;
    if (above != nullptr) return above;
    return lines.empty() ? nullptr : lines.front().get();
}

std::int32_t LayoutModel::PositionInLine(const LineIndex& line, int pageLeft, int x, bool extending,
                                         bool* onGrid) const {
    int reached = pageLeft + line.x;
    // A point at or left of the line's text needs no measuring.
    if (reached >= x) return line.startPos;
    const FormattedTextParagraph& paragraph = *document_.Paragraphs.at(static_cast<std::size_t>(line.paragraph));
    const auto firstSegment = static_cast<std::size_t>(line.firstSegment);
    const auto endSegment = static_cast<std::size_t>(line.endSegment);
    std::int32_t passed = 0;
    // The loop selects segment fonts into the shared measuring context, so it has to be left by
    // break or by its condition, not by return, for the state to be restored below.
    measure_.SaveState();
    std::int32_t result = -1;
    // The end segment is included because the line may take only part of it, up to endChar.
    for (std::size_t s = firstSegment; s <= endSegment && s < paragraph.Segments.size() && result < 0; ++s) {
        const FormattedTextSegment& segment = *paragraph.Segments[s];
        const std::size_t first = s == firstSegment ? static_cast<std::size_t>(line.firstChar) : 0;
        const std::size_t last = s == endSegment ? static_cast<std::size_t>(line.endChar) : segment.Text.size();
        if (last <= first) continue;
        SelectSegmentFont(measure_, segment.Format, true);
        // A tab's right edge comes from TabStartX instead of its text width. The grid picture is
        // excluded even if its segment has a tab kind.
        const bool tab = segment.TabKind != TabNone && !IsGridSegment(segment);
        const int right = tab ? pageLeft + TabStartX(measure_, true, paragraph, s, line)
                              : reached + SegmentExtent(measure_, segment, first, last - first);
        if (right < x) {
            passed += static_cast<std::int32_t>(last - first);
            reached = right;
            continue;
        }
        // The picture is one character, so a point inside it takes that character's position,
        // without rounding to the nearer side.
        if (IsGridSegment(segment) && reached < x && x < right) {
            if (onGrid != nullptr) *onGrid = true;
            result = line.startPos + passed;
            break;
        }
        // Back from the range's end to the first boundary left of the point, or the one after
        // it when that is nearer.
        std::size_t chosen = first;
        // With boundaries at 0, 8 and 16, x = 11 lies 3 from 8 and 5 from 16 and takes 8; x = 13
        // takes 16. At the midpoint, 12, the distances are equal and the left boundary wins.
        int afterDistance = right - x;
        for (std::size_t k = last; k-- > first;) {
            // Measures the whole stretch from first each time, so rounding of single character
            // widths does not add up. Inside a tab the left edge stands for each boundary.
            const int boundary = tab ? reached : reached + SegmentExtent(measure_, segment, first, k - first);
            const int d = boundary - x;
            if (d < 0) {
                chosen = afterDistance < -d ? k + 1 : k;
                break;
            }
            afterDistance = d;
        }
        result = line.startPos + passed + static_cast<std::int32_t>(chosen - first);
    }
    measure_.RestoreState();
    if (result >= 0) return result;
    const std::int32_t end = line.startPos + passed;
    const int lineEndMark = static_cast<int>(std::lround(kLineEndTwips / xScale_));
    // The point is past the text. While extending, going at least the width of the selected
    // line-end block beyond it takes in one more position, unless that would reach the document's
    // length. At an xScale_ of 15 the block is 12 pixels wide.
    if (extending && x - reached >= lineEndMark && end + 1 < length_) return end + 1;
    return end;
}

std::int32_t LayoutModel::PointToPosition(ui::Point p, bool extending, bool* onGrid) const {
    if (onGrid != nullptr) *onGrid = false;
    if (pages_.empty()) return 0;
    // Pages repeat at this distance, and the gap between two is split in the middle. With bottom
    // 1000 and top 20, the second page takes points from y = 1010.
    const int pitch = pageRect_.bottom;
    std::size_t i = 0;
    while (i + 1 < pages_.size() && p.y >= static_cast<int>(i + 1) * pitch + pageRect_.top / 2) ++i;
    const ui::Rect page = PageAt(i);
    const LineIndex* line = LineAtPoint(p, page, i);
    if (line == nullptr) return 0;
    return PositionInLine(*line, page.left, p.x, extending, onGrid);
}

// In a paragraph starting at 20 with the text "7", a tab, a space and "(5)", and an empty item at
// 22, clicks at 21 and 23 both give 22. A click at 24 stays there, since the bracket lies between.
std::int32_t LayoutModel::EmptyItemNear(std::int32_t position) const {
    const std::vector<ParagraphText> texts = ParagraphTexts(document_);
    std::size_t k = 0;
    while (k + 1 < texts.size() && texts[k + 1].start <= position) ++k;
    if (texts.empty()) return position;
    const ParagraphText& paragraph = texts[k];
    // Whether [from, to) is tabs and spaces of the paragraph.
    const auto blank = [&](std::int32_t from, std::int32_t to) {
        // A range that leaves the paragraph on either side is not blank, so an item in another
        // paragraph is not chosen.
        if (from < paragraph.start || to - paragraph.start > static_cast<std::int32_t>(paragraph.text.size()))
            return false;
        const auto first = paragraph.text.begin() + (from - paragraph.start);
        return std::all_of(first, first + (to - from), [](char c) { return c == ' ' || c == '\t'; });
    };
    std::int32_t nearest = position;
    std::int32_t distance = std::numeric_limits<std::int32_t>::max();
    for (const auto& record : instances_) {
        if (record->kind != Instance::LightItem || record->start != record->end) continue;
        const auto place = static_cast<std::int32_t>(record->start);
        const std::int32_t from = std::min(place, position);
        const std::int32_t to = std::max(place, position);
        // The strict comparison lets the earlier record win between two equally near. An item
        // exactly at the position has an empty range, which counts as blank, and distance 0.
        if (to - from < distance && blank(from, to)) {
            nearest = place;
            distance = to - from;
        }
    }
    return nearest;
}

std::int32_t LayoutModel::WordBoundary(std::int32_t p, WordMode mode) const {
    const std::vector<ParagraphText> texts = ParagraphTexts(document_);
    if (texts.empty()) return 0;
    std::size_t k = 0;
    while (k + 1 < texts.size() && texts[k + 1].start <= p) ++k;
    // Offsets outside the text answer false, so a paragraph's end separates words like a space
    // does.
    const auto at = [&](std::size_t paragraph, std::int32_t offset) {
        const std::string& text = texts[paragraph].text;
        return offset >= 0 && offset < static_cast<std::int32_t>(text.size()) &&
               IsWordCharacter(text[static_cast<std::size_t>(offset)]);
    };
    const auto size = [&](std::size_t paragraph) { return static_cast<std::int32_t>(texts[paragraph].text.size()); };
    const std::int32_t offset = p - texts[k].start;
    switch (mode) {
        // From a position that is not on a word character the result is the position itself, as
        // the loop does not start.
        case WordEnd: {
            std::int32_t o = std::max(offset, 0);
            while (o < size(k) && at(k, o)) ++o;
            return texts[k].start + o;
        }
        // Tests the character before the offset, so a position just after a word's last letter
        // still finds that word's start.
        case WordStart: {
            std::int32_t o = std::min(offset, size(k));
            while (o > 0 && at(k, o - 1)) --o;
            return texts[k].start + o;
        }
        case NextWord: {
            std::int32_t o = offset;
            // A word counts only after a separator has been passed, so starting inside a word
            // skips the rest of it. In "two words", offset 1 leads to 4.
            bool separated = !at(k, o);
            for (;;) {
                if (o >= size(k)) {
                    // Past the last paragraph there is no next word, and the result is the
                    // document's last position, or 0 for an empty one.
                    if (++k == texts.size()) return std::max(0, length_ - 1);
                    o = 0;
                    separated = true;
                    continue;
                }
                if (at(k, o) && separated) return texts[k].start + o;
                if (!at(k, o)) separated = true;
                ++o;
            }
        }
        case PreviousWord: {
            // Starts one character back, so from a word's start the search goes to the word
            // before, while from inside a word it goes to that word's own start. The cap handles
            // an offset beyond the paragraph's end.
            std::int32_t o = std::min(offset, size(k) + 1) - 1;
            for (;;) {
                while (o >= 0 && !at(k, o)) --o;
                if (o >= 0) {
                    while (o > 0 && at(k, o - 1)) --o;
                    return texts[k].start + o;
                }
                if (k == 0) return 0;
                --k;
                // The search goes on from the last character of the paragraph before; an empty
                // paragraph gives -1 and is passed over.
                o = size(k) - 1;
            }
        }
    }
    return p;
}

std::int32_t LayoutModel::LineStepTarget(bool down) const {
    const LineIndex* line = FindLine(pages_, active_);
    if (line == nullptr) return active_;
    // The lines in page order, a section's first column before its second.
    std::vector<const LineIndex*> order;
    for (const auto& page : pages_)
        for (const auto& l : page->lines) order.push_back(l.get());
    const auto here = std::find(order.begin(), order.end(), line);
    // On the first or last line the target stays the caret's own line, so the step has nowhere
    // else to go.
    auto target = here;
    if (down && here + 1 != order.end()) ++target;
    if (!down && here != order.begin()) --target;
    const LineIndex& to = **target;
    const CaretBox caret = CaretRect(active_);
    int x = caret.x;
    const int left = pageRect_.left + to.leftBound;
    const int right = pageRect_.left + to.rightBound;
    // When the caret's x lies outside the target's column, it moves by the distance between the
    // two line starts. From a line at 100 to one at 500, a caret at 130 becomes 530.
    if (x < left || x >= right) x += to.x - line->x;
    // The baseline serves as a height within the target line, so the point search finds that line
    // again.
    const int y = pageRect_.bottom * to.page + pageRect_.top + to.baseline;
    return PointToPosition({x, y}, false);
}

void LayoutModel::SelectGridLights(const std::vector<Light*>& lights) {
    if (lights.empty()) return;
    const auto selected = [&](const Light* owner) {
        return owner != nullptr && std::find(lights.begin(), lights.end(), owner) != lights.end();
    };
    std::int32_t start = 0;
    std::int32_t end = 0;
    caretItem_ = Instance{};
    caretItemIndex_ = -1;
    if (lights.size() == 1) {
        const Instance* item = nullptr;
        for (const auto& q : instances_) {
            if (q->owner != lights.front()) continue;
            // A clue or explanation item settles the search at once, even after other records of
            // the light were seen.
            if (q->kind == Instance::LightItem && (q->item == Instance::Clue || q->item == Instance::Explanation)) {
                item = q.get();
                break;
            }
            // Otherwise the light's first record is kept, and a field record gives way to the
            // first light item found later.
            if (item == nullptr || (item->kind == Instance::Field && q->kind == Instance::LightItem)) item = q.get();
        }
        if (item != nullptr) caretItem_ = *item;
        // A light without any record puts the caret at the document's start.
        start = end = item != nullptr ? static_cast<std::int32_t>(item->start) : 0;
    } else {
        // The run grows over consecutive records of selected lights and stops at the first record
        // belonging to none of them, so later text of the same lights is not selected.
        bool inRun = false;
        for (const auto& q : instances_) {
            if (selected(q->owner)) {
                if (!inRun) start = static_cast<std::int32_t>(q->start);
                inRun = true;
                end = static_cast<std::int32_t>(q->end);
            } else if (inRun) {
                break;
            }
        }
    }
    // The item found stays the caret's, though others meet it there.
    Select(start, end, caretItem_.kind == Instance::None);
}

}  // namespace layout
