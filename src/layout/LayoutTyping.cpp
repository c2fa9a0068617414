// Typing, inserting text and documents, and the Backspace and Delete keys of the layout view.
// Each changes the view's document, moves the selection past what it inserted and hands the
// change to the edit engine.
#include <algorithm>

#include "layout/LayoutModel.h"
#include "layout/LayoutText.h"
#include "richtext/RichBaseLogic.h"

namespace layout {

namespace {

constexpr char kTab = '\t';
constexpr int kDefaultColumnGap = 720;

using SegmentPointer = std::unique_ptr<FormattedTextSegment>;

// The last character of the paragraph's text before offset (0 at its start).
char CharacterBefore(const FormattedTextParagraph& paragraph, std::size_t segment, std::size_t offset) {
    if (offset > 0) return paragraph.Segments[segment]->Text[offset - 1];
    // Runs left without text are passed over, so the answer is the nearest earlier character of
    // the paragraph, whichever run holds it.
    for (std::size_t s = segment; s-- > 0;)
        if (!paragraph.Segments[s]->Text.empty()) return paragraph.Segments[s]->Text.back();
    return 0;
}

// Overwriting replaces the character after the offset. Where two runs meet that is the first
// character of the next run with text, and it keeps that run's format. False at the paragraph's end.
bool ReplaceNextCharacter(FormattedTextParagraph& paragraph, std::size_t segment, std::size_t offset, char ch) {
    // The offset applies to the first segment alone; each later one is looked at from its start.
    for (; segment < paragraph.Segments.size(); ++segment, offset = 0) {
        std::string& text = paragraph.Segments[segment]->Text;
        if (offset < text.size()) {
            text[offset] = ch;
            return true;
        }
    }
    return false;
}

// A character typed in the segment's format joins its text; in another format, or a tab, it gets
// a segment of its own, splitting the segment when it falls inside it.
void InsertCharacter(FormattedTextParagraph& paragraph, std::size_t segment, std::size_t offset, char ch,
                     const CharFormat& format) {
    auto& segments = paragraph.Segments;
    FormattedTextSegment& s = *segments.at(segment);
    // A tab never joins a run, even one of the same format, since pagination places tabs by their
    // own segments.
    if (SameCharFormat(s.Format, format) && ch != kTab) {
        s.Text.insert(offset, 1, ch);
        return;
    }
    const auto index = static_cast<std::ptrdiff_t>(segment);
    // Typing X in another format after "ab" of "abcd" leaves "ab", "X" and "cd". At either end of
    // the segment there is nothing to split, and the new one goes before it at offset 0 and after
    // it otherwise.
    if (offset > 0 && offset < s.Text.size()) {
        auto tail = std::make_unique<FormattedTextSegment>(s.Format);
        tail->Text = s.Text.substr(offset);
        s.Text.resize(offset);
        segments.insert(segments.begin() + index + 1, std::move(tail));
    }
    auto typed = std::make_unique<FormattedTextSegment>(format);
    typed->Text.assign(1, ch);
    segments.insert(segments.begin() + index + (offset > 0 ? 1 : 0), std::move(typed));
}

std::unique_ptr<FormattedTextParagraph> ParagraphLike(const FormattedTextParagraph& model, const CharFormat& format) {
    auto paragraph = std::make_unique<FormattedTextParagraph>(model.Format, model.Kinds.data(), format);
    // Only the paragraph's look is carried over. Were the page break or section columns copied as
    // well, splitting a paragraph that starts a page or section would start another one at the
    // split.
    paragraph->Break = BreakNone;
    paragraph->SectionColumns = 0;
    paragraph->ColumnGap = kDefaultColumnGap;
    return paragraph;
}

}  // namespace

// The paragraph, segment and offset of a position: the first segment whose text reaches it.
LayoutModel::Place LayoutModel::Locate(std::int32_t position) const {
    std::int32_t start = 0;
    for (std::size_t p = 0; p < document_.Paragraphs.size(); ++p) {
        const FormattedTextParagraph& paragraph = *document_.Paragraphs[p];
        // A paragraph takes one position more than its text, for its end. With paragraphs "ab" and
        // "cd", position 2 is the end of the first and 3 the start of the second. A position past
        // the document falls to the last paragraph.
        const auto end = start + static_cast<std::int32_t>(paragraph.TextLength());
        if (position <= end || p + 1 == document_.Paragraphs.size()) {
            std::int32_t d = start;
            for (std::size_t s = 0; s < paragraph.Segments.size(); ++s) {
                const auto f = static_cast<std::int32_t>(paragraph.Segments[s]->Text.size());
                // Where two segments meet, the earlier one wins, with its offset at its end, so
                // text inserted there continues the run before the caret. The clamp keeps the
                // offset within the segment for positions outside the document.
                if (position <= d + f || s + 1 == paragraph.Segments.size())
                    return {p, s, static_cast<std::size_t>(std::clamp(position - d, 0, f))};
                d += f;
            }
        }
        start = end + 1;
    }
    return {};
}

void LayoutModel::TypeCharacter(char ch, bool smart) {
    // A refusal leaves before anything has changed. The selection is saved before its text is
    // deleted, and the place is looked up only afterwards, because the deletion moves positions.
    if (!ConfirmSchemaEdit()) return;
    SaveSelection();
    DeleteSelection();
    const Place at = Locate(anchor_);
    FormattedTextParagraph& paragraph = *document_.Paragraphs.at(at.paragraph);
    const std::size_t k = at.offset;
    if (smart) {
        const char quote = ChooseSmartQuote(ch, CharacterBefore(paragraph, at.segment, k));
        if (quote != 0) ch = quote;
    }
    const LineIndex* line = FindLine(pages_, anchor_);
    // At the end of a line or of the caret's item, overwrite mode inserts, so that typing on does
    // not eat into the text that follows.
    const bool lineEnd =
        anchor_ == static_cast<std::int32_t>(caretItem_.end) || (line != nullptr && anchor_ == line->endPos);
    // The last test does the overwriting itself, as a side effect. Only when it is not reached, or
    // finds no character left in the paragraph, is the character inserted and the length raised.
    if (!overwrite_ || lineEnd || !ReplaceNextCharacter(paragraph, at.segment, k, ch)) {
        InsertCharacter(paragraph, at.segment, k, ch, TypedFormat());
        ++length_;
    }
    anchor_ = active_ = anchor_ + 1;
    ApplyEdit(expand_, labels::Typing, nullptr);
}

void LayoutModel::InsertText(const std::string& text, const char* label) {
    if (!ConfirmSchemaEdit()) return;
    SaveSelection();
    DeleteSelection();
    Place at = Locate(anchor_);
    std::int32_t caret = anchor_;
    std::size_t p = at.paragraph;
    std::size_t s = at.segment;
    std::size_t k = at.offset;
    std::size_t from = 0;
    // Each pass inserts one line and, if a break follows, splits the paragraph at the caret. The
    // condition allows from to equal the size, so text ending in a break makes a last pass that
    // inserts nothing. "a\r\nb" moves the caret by 3: two characters and one paragraph end.
    while (from <= text.size()) {
        const std::size_t b = text.find_first_of("\r\n", from);
        const std::size_t stop = b == std::string::npos ? text.size() : b;
        FormattedTextParagraph& paragraph = *document_.Paragraphs[p];
        FormattedTextSegment& segment = *paragraph.Segments[s];
        segment.Text.insert(k, text, from, stop - from);
        caret += static_cast<std::int32_t>(stop - from);
        k += stop - from;
        if (b == std::string::npos) break;
        auto next = ParagraphLike(paragraph, segment.Format);
        next->Segments.front()->Text = segment.Text.substr(k);
        segment.Text.resize(k);
        // The empty front segment is needed only when nothing follows it; with later segments to
        // take over, it would be a stray empty run at the paragraph's start.
        if (next->Segments.front()->Text.empty() && s + 1 < paragraph.Segments.size()) next->Segments.clear();
        for (std::size_t m = s + 1; m < paragraph.Segments.size(); ++m)
            next->Segments.push_back(std::move(paragraph.Segments[m]));
        // The moved segments left null pointers behind, which must go before anything walks this
        // paragraph again.
        paragraph.Segments.resize(s + 1);
        if (segment.Text.empty() && s > 0) paragraph.Segments.pop_back();
        document_.Paragraphs.insert(document_.Paragraphs.begin() + static_cast<std::ptrdiff_t>(p) + 1, std::move(next));
        ++p;
        s = 0;
        k = 0;
        ++caret;
        from = b + 1;
        // CR LF and LF CR count as one break because the two characters differ; "\n\n" is two
        // breaks and leaves an empty paragraph.
        if (from < text.size() && (text[from] == '\r' || text[from] == '\n') && text[from] != text[b]) ++from;
    }
    length_ += caret - anchor_;
    anchor_ = active_ = caret;
    ApplyEdit(expand_, label, nullptr);
}

void LayoutModel::InsertDocument(const FormattedTextDocument& inserted, const char* label) {
    if (!ConfirmSchemaEdit()) return;
    SaveSelection();
    DeleteSelection();
    const Place at = Locate(anchor_);
    std::size_t p = at.paragraph;
    std::size_t i = at.segment;
    {
        auto& segments = document_.Paragraphs[p]->Segments;
        FormattedTextSegment& s = *segments[i];
        // After this block i is the index at which the inserted segments go, with all text behind
        // the caret in segments from i on.
        if (at.offset > 0) {
            if (at.offset < s.Text.size()) {
                auto tail = std::make_unique<FormattedTextSegment>(s.Format);
                tail->Text = s.Text.substr(at.offset);
                s.Text.resize(at.offset);
                segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(i) + 1, std::move(tail));
            }
            ++i;
        }
    }
    std::int32_t caret = anchor_;
    for (std::size_t r = 0; r < inserted.Paragraphs.size(); ++r) {
        const FormattedTextParagraph& source = *inserted.Paragraphs[r];
        FormattedTextParagraph* target = document_.Paragraphs[p].get();
        if (r == 0) {
            // A single inserted paragraph is merely text within the target, which keeps its own
            // format; only a longer document brings its first paragraph's format along.
            if (inserted.Paragraphs.size() > 1) target->Format = source.Format;
        } else {
            auto next =
                std::make_unique<FormattedTextParagraph>(source.Format, source.Kinds.data(), DefaultCharFormat());
            next->Break = source.Break;
            next->SectionColumns = source.SectionColumns;
            next->ColumnGap = source.ColumnGap;
            next->Segments.clear();
            // Whatever stood behind the caret moves on into each new paragraph, and so ends up
            // after the last one. Inserting "X" and "Y" at the middle of "abcd" gives first
            // "abXcd", then "abX" and "Ycd", with the caret 3 further on, before "cd".
            for (std::size_t m = i; m < target->Segments.size(); ++m)
                next->Segments.push_back(std::move(target->Segments[m]));
            target->Segments.resize(i);
            if (target->Segments.empty())
                target->Segments.push_back(std::make_unique<FormattedTextSegment>(
                    source.Segments.empty() ? DefaultCharFormat() : source.Segments.front()->Format));
            document_.Paragraphs.insert(document_.Paragraphs.begin() + static_cast<std::ptrdiff_t>(p) + 1,
                                        std::move(next));
            ++p;
            target = document_.Paragraphs[p].get();
            i = 0;
            ++caret;
        }
        for (const auto& segment : source.Segments) {
            auto copy = std::make_unique<FormattedTextSegment>(segment->Format);
            copy->Text = segment->Text;
            caret += static_cast<std::int32_t>(copy->Text.size());
            target->Segments.insert(target->Segments.begin() + static_cast<std::ptrdiff_t>(i), std::move(copy));
            ++i;
        }
    }
    // A source paragraph may have no segments and nothing may have moved into it. Locate can
    // return a place only in a paragraph that has at least one.
    for (auto& paragraph : document_.Paragraphs)
        if (paragraph->Segments.empty())
            paragraph->Segments.push_back(std::make_unique<FormattedTextSegment>(DefaultCharFormat()));
    length_ += caret - anchor_;
    anchor_ = active_ = caret;
    ApplyEdit(expand_, label, nullptr);
}

void LayoutModel::DeleteKey(bool forward) {
    if (!ConfirmSchemaEdit()) return;
    SaveSelection();
    const bool empty = anchor_ == active_;
    if (empty) {
        const std::int32_t c = active_;
        const std::int32_t at = forward ? c + 1 : c;
        // The length counts the last paragraph's end too, so the last caret position is length_ -
        // 1: with "ab" the length is 3, and Delete at 2 does nothing.
        if (forward ? c + 1 >= length_ : c == 0) return;
        const LineIndex* line = FindLine(pages_, at);
        // At a paragraph start that carries a break or section columns, the key removes that first
        // and leaves the paragraphs apart; pressed again with neither left, it joins them.
        if (line != nullptr && line->IsParagraphStart(at)) {
            FormattedTextParagraph& paragraph = *document_.Paragraphs.at(static_cast<std::size_t>(line->paragraph));
            if (paragraph.Break != BreakNone || paragraph.SectionColumns > 0) {
                DeleteBreak(static_cast<std::size_t>(line->paragraph), at);
                return;
            }
        }
        // The key's one character is made a selection, so that snapping can widen it to a whole
        // field token before the common deletion runs.
        if (forward)
            active_ = c + 1;
        else
            anchor_ = c - 1;
    }
    SnapSelectionToTokens(anchor_, active_);
    DeleteSelection();
    ApplyEdit(expand_, empty ? labels::Typing : labels::Delete, nullptr);
}

// A break goes from the paragraph's format: the view's own paragraph while fields are not
// expanded, else the template paragraph that produced it.
void LayoutModel::DeleteBreak(std::size_t paragraph, std::int32_t position) {
    const auto clear = [](FormattedTextParagraph& p) {
        // One call removes one thing: a paragraph with both a break and section columns loses the
        // break first and the columns on the next call.
        if (p.Break != BreakNone)
            p.Break = BreakNone;
        else
            p.SectionColumns = 0;
    };
    if (!expand_) {
        clear(*document_.Paragraphs.at(paragraph));
        ApplyEdit(false, labels::DeleteBreak, nullptr);
        return;
    }
    FormattedTextDocument macro;
    std::int32_t s = position;
    std::int32_t e = position;
    MapToTemplate(macro, s, e);
    std::int32_t start = 0;
    for (auto& p : macro.Paragraphs) {
        const auto end = start + static_cast<std::int32_t>(p->TextLength());
        // The walk counts positions as Locate does, one extra for each paragraph end, but over the
        // template's paragraphs and with the mapped position. The changed template then goes to
        // ApplyEdit in place of the view's document.
        if (s <= end) {
            clear(*p);
            break;
        }
        start = end + 1;
    }
    ApplyEdit(false, labels::DeleteBreak, &macro);
}

}  // namespace layout
