// Paragraph formats of the layout view: what the Paragraph dialog, the ruler and the alignment
// read of the selection, and how a format goes back into the layout's own text.
#include <algorithm>
#include <optional>

#include "layout/LayoutModel.h"

namespace layout {

namespace {

// Clears a mask bit of the selection's format where another selected paragraph differs.
void MergeFormat(ParaFormat& format, const ParaFormat& other) {
    // Only these four properties are compared, so the tab stop bit and the other mask bits stay as
    // the first paragraph has them. A cleared bit leaves the value itself in place, so readers
    // must test the mask before using a value.
    if (other.Alignment != format.Alignment) format.Mask &= ~PFM_ALIGNMENT;
    if (other.StartIndent != format.StartIndent) format.Mask &= ~PFM_STARTINDENT;
    if (other.RightIndent != format.RightIndent) format.Mask &= ~PFM_RIGHTINDENT;
    if (other.Offset != format.Offset) format.Mask &= ~PFM_OFFSET;
}

// Copies just the properties whose mask bit is set; the paragraph keeps its own value for the
// others.
void ApplyMasked(FormattedTextParagraph& paragraph, const ParaFormat& format, const TabKinds* tabs) {
    ParaFormat& to = paragraph.Format;
    if ((format.Mask & PFM_ALIGNMENT) != 0) to.Alignment = format.Alignment;
    if ((format.Mask & PFM_STARTINDENT) != 0) to.StartIndent = format.StartIndent;
    if ((format.Mask & PFM_RIGHTINDENT) != 0) to.RightIndent = format.RightIndent;
    if ((format.Mask & PFM_OFFSET) != 0) to.Offset = format.Offset;
    // The clamped count bounds both the tab positions and the tab kinds copied below. A TabCount
    // of -1 becomes 0 and copies nothing.
    const int count = std::clamp<int>(format.TabCount, 0, MaxTabStops);
    if ((format.Mask & PFM_TABSTOPS) != 0) {
        to.TabCount = static_cast<std::int16_t>(count);
        std::copy_n(format.Tabs.begin(), count, to.Tabs.begin());
    }
    // The bits are added to the paragraph's own, so a property it already stated stays stated.
    to.Mask |= format.Mask;
    if (tabs != nullptr) std::copy_n(tabs->begin(), count, paragraph.Kinds.begin());
}

}  // namespace

// A selection that ends at a paragraph's start does not take that paragraph in.
std::optional<LayoutModel::ParagraphRange> LayoutModel::SelectedParagraphs() const {
    const std::int32_t s = SelectionStart();
    const std::int32_t e = SelectionEnd();
    const LineIndex* line = FindLine(pages_, s);
    if (line == nullptr || document_.Paragraphs.empty()) return std::nullopt;
    const auto first = static_cast<std::size_t>(line->paragraph);
    if (s == e) return ParagraphRange{first, first};
    const LineIndex* last = FindLine(pages_, e);
    // With "abc" at 0 to 3 and the next paragraph starting at 4, a selection from 0 to 4 finds the
    // second paragraph first, then looks again at 3 and stays with the first.
    if (last != nullptr && last->IsParagraphStart(e) && e > 0) last = FindLine(pages_, e - 1);
    const std::size_t end = last != nullptr ? static_cast<std::size_t>(last->paragraph) : first;
    return ParagraphRange{first, std::min(std::max(end, first), document_.Paragraphs.size() - 1)};
}

// The section the first selected paragraph lies in, then each later selected paragraph that
// starts one.
std::vector<int> LayoutModel::SelectedSections() const {
    std::vector<int> sections;
    const auto range = SelectedParagraphs();
    if (!range) return sections;
    const auto startsSection = [&](std::size_t p) { return document_.Paragraphs[p]->SectionColumns > 0; };
    // The decrement in the condition makes the first selected paragraph itself the first one
    // tested; from there the search goes back to paragraph 0. When none of them starts a section,
    // nothing is added here.
    for (std::size_t p = range->first + 1; p-- > 0;)
        if (startsSection(p)) {
            sections.push_back(static_cast<int>(p));
            break;
        }
    for (std::size_t p = range->first + 1; p <= range->last; ++p)
        if (startsSection(p)) sections.push_back(static_cast<int>(p));
    return sections;
}

FormattedTextParagraph* LayoutModel::GetParagraphFormat(ParaFormat& format, TabKinds* tabs, std::int32_t* columnLeft,
                                                        std::int32_t* columnWidth,
                                                        std::vector<FormattedTextParagraph*>* sections) {
    const auto range = SelectedParagraphs();
    if (!range) return nullptr;
    // SelectedParagraphs gives a range only when this same search found a line, so the line is not
    // null here.
    const LineIndex* line = FindLine(pages_, SelectionStart());
    FormattedTextParagraph* found = document_.Paragraphs.at(range->first).get();
    format = found->Format;
    if (tabs != nullptr) *tabs = found->Kinds;
    if (columnLeft != nullptr) *columnLeft = line->columnLeft;
    if (columnWidth != nullptr) *columnWidth = line->columnWidth;
    if (sections != nullptr) {
        sections->clear();
        for (const int p : SelectedSections())
            sections->push_back(document_.Paragraphs[static_cast<std::size_t>(p)].get());
    }
    // Each later paragraph is compared with the first one's values, which merging leaves alone, so
    // a single differing paragraph is enough to clear a bit.
    for (std::size_t p = range->first + 1; p <= range->last; ++p) MergeFormat(format, document_.Paragraphs[p]->Format);
    return found;
}

void LayoutModel::SetParagraphFormat(const ParaFormat& format, const char* label, const ParagraphChange& change) {
    SaveSelection();
    // A given position sets both ends alike, which the loop below treats as a caret: one paragraph
    // is changed, whatever is selected.
    std::int32_t s = change.position != nullptr ? *change.position : SelectionStart();
    std::int32_t e = change.position != nullptr ? *change.position : SelectionEnd();
    // Read before the view's document may be replaced by the layout's own text.
    const int breakKind = change.breakParagraph != nullptr ? change.breakParagraph->Break : BreakNone;
    const int columns = change.sectionParagraph != nullptr ? change.sectionParagraph->SectionColumns : 0;
    const int gap = change.sectionParagraph != nullptr ? change.sectionParagraph->ColumnGap : 0;
    FormattedTextDocument macro;
    FormattedTextDocument* target = &document_;
    if (expand_) {
        // The mapping rewrites s and e as positions in the macro's text, so the target has to
        // change along with them.
        MapToTemplate(macro, s, e);
        target = &macro;
    }
    FormattedTextParagraph* section = nullptr;
    bool first = true;
    std::int32_t start = 0;
    for (auto& q : target->Paragraphs) {
        // The extra one is the paragraph's end: five characters starting at 10 give an end of 16,
        // where the next paragraph starts.
        const std::int32_t end = start + static_cast<std::int32_t>(q->TextLength()) + 1;
        // This runs before the paragraph is changed, so a paragraph that starts a section counts
        // as its own section start.
        if (change.sectionSearch && q->SectionColumns > 0) section = q.get();
        // A caret at 16 touches [16, 22) and not [10, 16). A selection from 10 to 16 touches [10,
        // 16) only, since a paragraph starting at the end of a non-empty selection is left out.
        const bool affected = e >= start && s < end && (s == e || start != e);
        if (affected) {
            ApplyMasked(*q, format, change.tabs);
            if (first && change.breakParagraph != nullptr) {
                q->Break = breakKind;
                if (change.sectionParagraph != nullptr) {
                    // Without a section start found so far, the paragraph itself receives the
                    // columns and so becomes one.
                    FormattedTextParagraph& gets = section != nullptr ? *section : *q;
                    gets.SectionColumns = columns;
                    gets.ColumnGap = gap;
                }
            }
            first = false;
        } else if (start >= e && q->SectionColumns == 0 && columns > 0 && change.sectionSearch && section == nullptr) {
            // A section made for the selection ends right after it.
            q->SectionColumns = 1;
            // Setting this keeps the branch from running again, so one paragraph at most is made
            // the end of the new section. When an existing section took the columns, section was
            // already set and no end is added.
            section = q.get();
        }
        start = end;
    }
    // The macro is passed only when the changes were made in it; otherwise they are already in the
    // view's document.
    ApplyEdit(false, label, expand_ ? &macro : nullptr);
}

}  // namespace layout
