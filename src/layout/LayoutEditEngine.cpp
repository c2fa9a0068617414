// The layout's edit engine. The view's document is generated from the crossword, so an edit made
// in it is carried back, through the records of where each piece came from, into the layout's
// own macro, the schemas and user fields, or the lights' clues and items; then the layout is
// generated again and the selection put back on the same place.
#include <algorithm>
#include <climits>
#include <cstring>
#include <map>

#include "document/GridViewAppearance.h"
#include "document/Light.h"
#include "layout/LayoutCommands.h"
#include "layout/LayoutModel.h"
#include "layout/LayoutText.h"
#include "richtext/DocumentRtfWriter.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

namespace layout {

namespace {

// The starting value of a range's first. Real offsets are lower, so finding it later means that no
// piece of the field was reached.
constexpr std::int64_t kUntouched = INT32_MAX;
constexpr std::int64_t kNoEnd = INT32_MIN;
// A field range's end at or above this wraps round: it also covers the field's text from 0 to
// (end - kWrapped).
constexpr std::int64_t kWrapped = 1000000000;
// One below kWrapped, so an end of this value reaches past the text without counting as wrapped.
// Testing for an end above it is the same as testing for at least kWrapped.
constexpr std::int64_t kWholeField = 999999999;
// The distance from a user field's Insert Field command to its macro index.
constexpr int kFieldCommandToMacro = layoutcmd::FirstUserField - Instance::FirstUserField;

// Indexed by kind_, so the order must follow the LayoutKind values.
const char* const kDocumentMacros[LayoutKindCount] = {"_puzzle", "_publication", "_solution"};

bool IsLabel(const char* label, const char* name) { return label != nullptr && std::strcmp(label, name) == 0; }

// A macro's text, formatted or plain, as a document. Formatted text written over a base format
// lists only what differs from it, so it is read over that same base.
void ReadDocument(const std::string& text, FormattedTextDocument& document, const CharFormat* base = nullptr) {
    document.Clear();
    ConvertRtf(IsRtf(text) ? text : TextToRtf(text), OutputDocument, 0, nullptr, &document, nullptr, 0, base);
}

std::string PlainText(const std::string& rtf) { return ConvertRtf(rtf, OutputPlainText); }

}  // namespace

// Per macro index: where in the field's own text the change begins and ends, and how much of
// that text the view shows.
struct LayoutModel::FieldRanges {
    // A half-open span of offsets in the field's text. With its starting values first lies above
    // last, so an untouched range also reads as empty.
    struct Range {
        std::int64_t first = kUntouched;
        std::int64_t last = kNoEnd;
        std::int64_t total = kNoEnd;
    };
    // Keyed by macro index. A field with a piece in the view gets an entry even when the edit
    // missed it, so first has to be tested before a range is used.
    std::map<std::int32_t, Range> fields;
};

std::string LayoutModel::DocumentMacroName() const { return kDocumentMacros[kind_]; }

// Must run before document_ changes: ApplyEdit finds what was removed by setting this selection
// and length against the current ones.
void LayoutModel::SaveSelection() { saved_ = {SelectionStart(), SelectionEnd(), length_}; }

// The records in instances_ are not adjusted here, so they go on holding the positions from before
// the removal. The caret collapses to the start even when nothing was selected.
void LayoutModel::DeleteSelection() {
    const std::int32_t s = SelectionStart();
    const std::int32_t e = SelectionEnd();
    if (s < e) length_ += document_.Splice(static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(e), nullptr, 0, 0);
    anchor_ = active_ = s;
}

// Takes an undo checkpoint. The first Typing edit records one and later ones return early, until
// an edit with another label ends the run. A null label leaves the run as it is and passes the
// current selection; a named one passes the selection saved before the edit.
void LayoutModel::BeginEdit(const char* label) {
    if (IsLabel(label, labels::Typing)) {
        if (typingMerge_) return;
        typingMerge_ = true;
    } else if (label != nullptr) {
        typingMerge_ = false;
    }
    if (host_ == nullptr) return;
    if (label != nullptr)
        host_->CheckpointUndo(label, saved_.start, saved_.end);
    else
        host_->CheckpointUndo(nullptr, SelectionStart(), SelectionEnd());
}

// Asks the host only when the edit lies wholly in schema text: with a caret, its own item must be
// a schema piece, and with a selection, each touched piece must be. With no host the edit goes
// ahead.
bool LayoutModel::ConfirmSchemaEdit() {
    if (source_.GetIntSetting(SchemaChangeWarnings) == 0 || touched_.empty()) return true;
    if (SelectionStart() == SelectionEnd()) {
        if (!caretItem_.IsSchemaPiece()) return true;
    } else {
        for (std::size_t k : touched_)
            if (!instances_[k]->IsSchemaPiece()) return true;
    }
    return host_ == nullptr || host_->ConfirmSchemaChange();
}

// Works on unexpanded text only, where fields stand as tokens. The lower end snaps towards a
// token's start and the upper towards its end, so a selection grows outwards; a plain caret sends
// anchor to the start and active to the end.
void LayoutModel::SnapSelectionToTokens(std::int32_t& anchor, std::int32_t& active) const {
    if (expand_) return;
    const std::string names =
        "\n" + grid_.MacroNames(Instance::FirstUserField) + "\nAcross\nDown\nGrid\nLbrace\nRbrace\n";
    // The tests use these copies, so an end already moved is not snapped again by a later segment,
    // nor does its direction change.
    const std::int32_t a = anchor;
    const std::int32_t b = active;
    std::int32_t position = 0;
    for (const auto& paragraph : document_.Paragraphs) {
        for (const auto& segment : paragraph->Segments) {
            const auto end = position + static_cast<std::int32_t>(segment->Text.size());
            const auto snap = [&](std::int32_t& end_, std::int32_t original, bool toStart) {
                if (original <= position || original >= end) return;
                end_ = position + static_cast<std::int32_t>(SnapToFieldToken(
                                      segment->Text, static_cast<std::size_t>(original - position), toStart, names));
            };
            snap(anchor, a, b >= a);
            snap(active, b, b < a);
            position = end;
        }
        // A paragraph break takes one position in the document.
        ++position;
    }
}

// Turns view positions into offsets in the document macro's own text, through the pieces that came
// from it. A position in generated text moves to the nearest such piece: with a piece at view 40
// to 60 and offset 12, a start of 35 gives 12 and an end of 70 gives 32.
std::int32_t LayoutModel::MapToTemplate(FormattedTextDocument& templateDocument, std::int32_t& start,
                                        std::int32_t& end) const {
    const auto isMacroPiece = [](const Instance& q) {
        return q.kind == Instance::Field && q.item >= 0 && q.item < Instance::FirstSchema;
    };
    for (const auto& q : instances_)
        if (isMacroPiece(*q) && static_cast<std::int32_t>(q->end) >= start) {
            start = std::max<std::int32_t>(start, static_cast<std::int32_t>(q->start)) -
                    static_cast<std::int32_t>(q->start) + static_cast<std::int32_t>(q->TotalLength());
            break;
        }
    for (auto q = instances_.rbegin(); q != instances_.rend(); ++q)
        if (isMacroPiece(**q) && static_cast<std::int32_t>((*q)->start) <= end) {
            end = std::min<std::int32_t>(end, static_cast<std::int32_t>((*q)->end)) -
                  static_cast<std::int32_t>((*q)->start) + static_cast<std::int32_t>((*q)->TotalLength());
            break;
        }
    ReadDocument(grid_.MacroText(DocumentMacroName(), true, OutputNone), templateDocument);
    const auto length = static_cast<std::int32_t>(SplitSpecialSegments(templateDocument));
    // Inside one expanded field the ends cross. If template pieces lie at view 0 to 10 and 30 to
    // 40, the second at offset 11, then 15 to 20 maps to 11 and 10. Collapsing it tells the caller
    // that no template text was covered, while 10 to 30 maps to 10 and 11 and takes the field.
    if (end < start) start = end;
    return length;
}

// caretItem_ is a copy, so its entry is found by comparison. Null means that no current record
// equals it.
const Instance* LayoutModel::ListedCaretItem() const {
    for (const auto& q : instances_)
        if (*q == caretItem_) return q.get();
    return nullptr;
}

// Takes c and d as view positions from before the edit, matching the records, and turns them into
// offsets in each schema or user field.
LayoutModel::FieldRanges LayoutModel::CollectFieldRanges(std::int32_t c, std::int32_t d) const {
    FieldRanges ranges;
    // An edit within a single clue or explanation belongs to the light alone, so no field range is
    // gathered.
    const bool insideOneText = touched_.size() == 1 && caretItem_.kind == Instance::LightItem &&
                               (caretItem_.item == Instance::Clue || caretItem_.item == Instance::Explanation);
    if (insideOneText) return ranges;
    for (const auto& piece : instances_) {
        const Instance& q = *piece;
        if (q.kind != Instance::Field || q.item < Instance::FirstSchema) continue;
        FieldRanges::Range& r = ranges.fields[q.item];
        const std::int64_t o = q.TotalLength();
        // Measured before the reach tests, so that pieces outside the edit also count towards the
        // length shown.
        r.total = std::max<std::int64_t>(r.total, o + q.end - q.start);
        if (static_cast<std::int32_t>(q.end) < c || static_cast<std::int32_t>(q.start) > d) continue;
        // An empty range may touch two neighbouring pieces, and only the caret's own takes the
        // insertion.
        if (c == d && !(q == caretItem_)) continue;
        const std::int64_t h = o + std::max<std::int64_t>(c - static_cast<std::int64_t>(q.start), 0);
        std::int64_t l = o + std::min<std::int64_t>(q.end, d) - q.start;
        // The same field can be generated several times, so a later piece may end before the first
        // offset. For a change from offset 6 of a ten-character text to offset 2 of its next
        // showing, first stays 6 and last becomes kWrapped + 2. A further piece that ends at or
        // after first then makes the range the whole field.
        if (l < r.first && r.first != kUntouched) {
            l += kWrapped;
        } else if (r.last >= kWrapped) {
            r.first = 0;
            r.last = kWholeField;
        } else {
            r.first = std::min(r.first, h);
        }
        r.last = std::max(r.last, l);
    }
    return ranges;
}

// The lights whose every listed piece the removal took leave the layout's list. A light with a
// piece on either side of the removal keeps its place; the empty pieces a schema leaves at a
// line's ends hold no text to keep, so the neighbours looked at are the nearest pieces with text.
void LayoutModel::RemoveWholeLights(bool across, bool down) {
    // The front and back of touched_ are read below, so it must not be empty.
    if (touched_.empty()) return;
    const auto holdsText = [](const Instance& q) { return q.end > q.start; };
    const Light* before = nullptr;
    for (std::size_t k = touched_.front(); k-- > 0;)
        if (holdsText(*instances_[k])) {
            before = instances_[k]->owner;
            break;
        }
    const Light* after = nullptr;
    for (std::size_t k = touched_.back() + 1; k < instances_.size(); ++k)
        if (holdsText(*instances_[k])) {
            after = instances_[k]->owner;
            break;
        }
    const Light* previous = nullptr;
    for (std::size_t k : touched_) {
        Light* owner = instances_[k]->owner;
        if (owner == nullptr || owner == previous) continue;
        previous = owner;
        if (owner == before || owner == after) continue;
        // A list that has left the template altogether hides its lights, but they keep their
        // texts.
        if (!(owner->IsAcross() ? across : down)) continue;
        if (kind_ == Puzzle)
            owner->SetClue(std::nullopt, false);
        else
            owner->SetExplanation(std::nullopt, false);
    }
}

// The records give positions from before the edit, while document_ already holds the text after
// it. The result says whether the edit reached a light's item, even if nothing was stored, and
// WriteFields uses it to leave the schemas alone.
bool LayoutModel::WriteLightItems(std::int32_t c, std::int32_t d, bool across, bool down) {
    bool written = false;
    for (std::size_t k : touched_) {
        const Instance& p = *instances_[k];
        const bool caret = p == caretItem_;
        const auto start = static_cast<std::int32_t>(p.start);
        const auto end = static_cast<std::int32_t>(p.end);
        if (p.kind != Instance::LightItem || !(caret || (start < d && c < end))) continue;
        written = true;
        Light* light = p.owner;
        if (light == nullptr || !(light->IsAcross() ? across : down)) continue;
        // An unlisted light's empty place takes what is typed there as its first clue or explanation.
        const bool typedHere = caret && anchor_ > saved_.start;
        // RemoveWholeLights has already cleared the clue or explanation of lights taken whole.
        // Skipping them here keeps their numbers, answers and other items from being emptied too.
        if (!typedHere && !(kind_ == Puzzle ? light->Clue() : light->Explanation())) continue;
        CharFormat base;
        // The character before the piece supplies the base format, against which the piece's own
        // formatting is written.
        document_.CharFormatAt(base, static_cast<std::uint32_t>(std::max(start - 1, 0)));
        std::int32_t from = 0;
        std::int32_t to = 0;
        // The caret's piece runs from its old start, through the typed text, to what was left
        // after d. For a piece at 10 to 20 with 14 to 16 replaced by one character, anchor_ is 15
        // and the new text is 10 to 19.
        if (caret) {
            from = start;
            to = anchor_ + end - std::min(end, d);
        } else if (end > d) {
            // The tail of a piece that outlasts the removal now starts at the caret: 20 to 30 cut
            // up to 24 leaves six characters there. Other pieces get empty text.
            from = anchor_;
            to = anchor_ + end - d;
        }
        const std::string text = from < to ? WriteDocumentRangeRtf(document_, base, static_cast<std::uint32_t>(from),
                                                                   static_cast<std::uint32_t>(to))
                                           : std::string();
        // Clues and explanations keep their formatting; the other items are stored as plain text.
        switch (p.item) {
            case Instance::Clue:
                light->SetClue(text, false);
                break;
            case Instance::Explanation:
                light->SetExplanation(text, false);
                break;
            case Instance::Number:
                light->SetNumberText(1, PlainText(text));
                break;
            case Instance::Enumeration:
                light->SetEnumeration(PlainText(text));
                break;
            case Instance::Answer:
                light->SetAnswerText(PlainText(text));
                break;
            case Instance::Text:
                light->ReplaceText(PlainText(text), RenewBoth);
                break;
            default:
                break;
        }
        grid_.Update();
    }
    return written;
}

// Copies the caret's whole piece from the view over its old text in the macro. ApplyEdit calls it
// only when no replacement template has been made.
void LayoutModel::WriteTemplateUnderCaret() {
    const Instance* listed = ListedCaretItem();
    if (listed == nullptr) return;
    FormattedTextDocument macro;
    ReadDocument(grid_.MacroText(DocumentMacroName(), true, OutputNone), macro);
    const std::uint32_t o = listed->TotalLength();
    // The record holds the old end, so the document's growth is added: one character typed in a
    // piece ending at 10 gives 11.
    const std::uint32_t viewEnd = listed->end + static_cast<std::uint32_t>(length_ - saved_.length);
    macro.Splice(o, o + (listed->end - listed->start), &document_, listed->start, viewEnd);
    grid_.SetMacro(DocumentMacroName(), WriteDocumentRtf(macro, 1, 0, 0, FormattedTextDocument::ToEnd));
}

// Removes each field's range from its value and puts typed text into the caret's field alone.
// Schemas are passed over when a light's item was in the edit, since the change then belongs to
// the light.
void LayoutModel::WriteFields(const FieldRanges& ranges, std::int32_t c, bool lightWritten) {
    const std::int32_t from = lightWritten ? Instance::FirstUserField : Instance::FirstSchema;
    const bool inserted = saved_.start < anchor_;
    for (const auto& [index, r] : ranges.fields) {
        if (index < from || r.first == kUntouched) continue;
        // A field removed whole with nothing typed keeps its value, as only its use in the layout
        // goes.
        if (r.first == 0 && r.last >= r.total && anchor_ == c) continue;
        const std::string name = grid_.MacroName(static_cast<std::size_t>(index));
        std::string value = grid_.MacroText(name, true, OutputNone);
        const bool here = inserted && caretItem_.kind == Instance::Field && caretItem_.item == index;
        if (IsRtf(value)) {
            FormattedTextDocument field;
            ReadDocument(value, field);
            const auto a = static_cast<std::uint32_t>(r.first);
            // Capping at the shown length brings the wrapped and whole-field ends back to a real
            // offset.
            const auto b = static_cast<std::uint32_t>(std::min(r.last, r.total));
            if (here)
                field.Splice(a, b, &document_, static_cast<std::uint32_t>(saved_.start),
                             static_cast<std::uint32_t>(anchor_));
            else
                field.Splice(a, b, nullptr, 0, 0);
            // The wrapped part lies before a, so it is removed last and a stays valid until then.
            // With first 6 and last kWrapped + 2, "ABCDEFGHIJ" loses 6 to 10, then 0 to 2, and
            // "CDEF" is left.
            if (r.last > kWholeField) field.Splice(0, static_cast<std::uint32_t>(r.last - kWrapped), nullptr, 0, 0);
            value = WriteDocumentRtf(field, 0, 0, 0, FormattedTextDocument::ToEnd);
        } else {
            // Offsets count document positions, so they are converted to positions in the plain
            // string before it is cut.
            const std::size_t a = PositionWithLineBreaks(value, static_cast<std::size_t>(r.first));
            const std::size_t b = std::min(
                PositionWithLineBreaks(value, static_cast<std::size_t>(std::min(r.last, kWrapped))), value.size());
            if (a < b) value.erase(a, b - a);
            if (here) {
                const std::string typed = PlainText(WriteDocumentRtf(
                    document_, 0, 0, static_cast<std::uint32_t>(saved_.start), static_cast<std::uint32_t>(anchor_)));
                // Inserted before the wrapped head is erased, because a was measured with the head
                // still in place.
                value.insert(std::min(a, value.size()), typed);
            }
            if (r.last > kWholeField)
                value.erase(0, PositionWithLineBreaks(value, static_cast<std::size_t>(r.last - kWrapped)));
        }
        grid_.SetMacro(name, value);
    }
}

// A character format given to generated text goes into the texts it came from: the fields'
// values and the lights' clues and explanations.
void LayoutModel::FormatSourceTexts(const FieldRanges& ranges, std::int32_t c, std::int32_t d) {
    for (const auto& [index, r] : ranges.fields) {
        // Skips empty ranges and, by their starting values, fields the selection missed.
        if (r.first >= r.last) continue;
        const std::string name = grid_.MacroName(static_cast<std::size_t>(index));
        const std::string value = grid_.MacroText(name, true, OutputNone);
        const bool formatted = IsRtf(value);
        FormattedTextDocument field;
        ReadDocument(formatted ? value : FieldTextAsRtf(index), field);
        field.ApplyCharFormat(charFormat_, static_cast<std::uint32_t>(r.first),
                              static_cast<std::uint32_t>(std::min(r.last, kWholeField)));
        if (r.last > kWholeField) field.ApplyCharFormat(charFormat_, 0, static_cast<std::uint32_t>(r.last - kWrapped));
        // A plain value formatted from end to end is not rewritten here. With ten characters
        // shown, 0 to 10 leaves it plain, while 0 to 4 stores it as formatted text.
        if (formatted || r.first > 0 || r.last < r.total)
            grid_.SetMacro(name, WriteDocumentRtf(field, 0, 0, 0, FormattedTextDocument::ToEnd));
    }
    for (const auto& piece : instances_) {
        const Instance& p = *piece;
        const bool clue = p.item == Instance::Clue;
        if (p.kind != Instance::LightItem || !(clue || p.item == Instance::Explanation) || p.owner == nullptr) continue;
        if (!(c < static_cast<std::int32_t>(p.end) && static_cast<std::int32_t>(p.start) < d)) continue;
        Light& light = *p.owner;
        if (!(clue ? light.Clue() : light.Explanation())) continue;
        const std::string text =
            clue ? light.FormattedClue(OutputNone, 0, nullptr) : light.FormattedExplanation(OutputNone, 0, nullptr);
        if (text.empty()) continue;
        // The same base serves for reading and for writing back, so what is stored differs from
        // the surrounding text only where the light's own text does.
        CharFormat base;
        document_.CharFormatAt(base, p.start > 0 ? p.start - 1 : 0);
        FormattedTextDocument texts;
        ReadDocument(IsRtf(text) ? text : PlainTextToRtf(text, base, nullptr, nullptr), texts, &base);
        // A text may be shown in several pieces, so this piece's offset is added: for a piece at
        // view 40 with offset 12, a selection of 45 to 50 formats 17 to 22.
        const std::uint32_t o = p.TotalLength();
        texts.ApplyCharFormat(charFormat_, o + static_cast<std::uint32_t>(std::max<std::int32_t>(c - p.start, 0)),
                              o + static_cast<std::uint32_t>(std::min<std::int32_t>(p.end, d) - p.start));
        const std::string written = WriteDocumentRangeRtf(texts, base, 0, texts.Length() - 1);
        if (clue)
            light.SetClue(written, false);
        else
            light.SetExplanation(written, false);
    }
}

// Runs after the document is generated again. kept is the record from before, and occurrence its
// zero-based place among the records of the same item; at -1 the selection is only clamped.
void LayoutModel::PlaceSelectionAfterEdit(const char* label, const Instance& kept, int occurrence) {
    if (IsLabel(label, labels::InsertField) && expand_) {
        // {Grid}, {Lbrace} and {Rbrace} are one character each: the caret goes after it.
        if (lastCommand_ >= layoutcmd::GridField && lastCommand_ <= layoutcmd::RightBrace) {
            anchor_ = active_ = saved_.start + 1;
        } else {
            anchor_ = active_ = saved_.start;
            caretItem_ = Instance{};
            // The new field's place among the records at the caret, for the status refresh to keep.
            caretItemIndex_ = 0;
            for (const auto& q : instances_) {
                if (static_cast<std::int32_t>(q->start) == saved_.start && q->kind == Instance::Field &&
                    q->item == lastCommand_ - kFieldCommandToMacro) {
                    caretItem_ = *q;
                    break;
                }
                if (static_cast<std::int32_t>(q->start) <= saved_.start &&
                    static_cast<std::int32_t>(q->end) >= saved_.start)
                    ++caretItemIndex_;
            }
        }
    } else if (occurrence >= 0) {
        // Counts down through the matching records, so an occurrence of 2 stops at the third.
        int n = occurrence;
        const Instance* found = nullptr;
        for (const auto& q : instances_)
            if (Instance::IsSameItem(kept, *q) && n-- == 0) {
                found = q.get();
                break;
            }
        // The selection moves as far as its record did: from a start of 120 to 95, an anchor at
        // 130 goes to 105. If the record is gone, the selection goes to 0.
        const std::int32_t shift =
            found != nullptr ? static_cast<std::int32_t>(found->start) - static_cast<std::int32_t>(kept.start) : 0;
        anchor_ = found != nullptr ? anchor_ + shift : 0;
        active_ = found != nullptr ? active_ + shift : 0;
    }
    // The inner max keeps the upper bound from falling below 0, for which std::clamp is undefined.
    anchor_ = std::clamp(anchor_, 0, std::max(0, length_ - 1));
    active_ = std::clamp(active_, 0, std::max(0, length_ - 1));
    lastCommand_ = 0;
}

// Carries a finished edit back to its sources, then regenerates. A null label stores nothing and
// only refreshes the layout. The caller must have saved the selection before editing;
// templateDocument, if given, is the new macro unless a removal mapped from the view replaces it.
void LayoutModel::ApplyEdit(bool expanded, const char* label, FormattedTextDocument* templateDocument) {
    if (label != nullptr) {
        BeginEdit(label);
        // c and d bound the removed text in old positions. If one character replaces 5 to 8 in a
        // document of 100, the caret is at 6 and the length 98, so c is 5 and d is 6 + 2 = 8. Pure
        // typing gives c equal to d.
        std::int32_t c = std::min(SelectionStart(), saved_.start);
        std::int32_t d = SelectionStart() + (saved_.length - length_);
        if (IsLabel(label, labels::CharacterFormatting)) {
            c = SelectionStart();
            d = SelectionEnd();
        } else if (IsLabel(label, labels::UnlinkField)) {
            c = saved_.start;
            d = saved_.end;
        }
        // Gathered while the records still describe the document before the edit.
        const FieldRanges ranges = CollectFieldRanges(c, d);
        Instance kept = caretItem_;
        int occurrence = -1;
        FormattedTextDocument made;
        FormattedTextDocument* replacement = templateDocument;
        if (expanded) {
            if (c < d) {
                // Text typed into a light needs the template field that shows it. Starting one
                // further on passes a template piece that ends at c, so replacing a field's whole
                // text does not also remove the field.
                std::int32_t s = anchor_ > c && caretItem_.IsLightPiece() ? c + 1 : c;
                std::int32_t e = d;
                MapToTemplate(made, s, e);
                if (s < e) {
                    // Text typed outside a light's piece goes into the template in place of what
                    // was removed; otherwise the range is just cut.
                    const bool insertedHere = !caretItem_.IsLightPiece() && anchor_ > saved_.start;
                    made.Splice(static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(e),
                                insertedHere ? &document_ : nullptr, static_cast<std::uint32_t>(saved_.start),
                                static_cast<std::uint32_t>(anchor_));
                    replacement = &made;
                }
            }
            const Instance* listed = ListedCaretItem();
            // The caret's field is removed whole and may not come back, so the record before it
            // becomes the one to find again.
            if (c < d && anchor_ == c && listed != nullptr && caretItem_.kind == Instance::Field &&
                caretItem_.IsLightPiece() && static_cast<std::int32_t>(caretItem_.start) >= c &&
                static_cast<std::int32_t>(caretItem_.end) <= d) {
                for (std::size_t k = 1; k < instances_.size(); ++k)
                    if (instances_[k].get() == listed) kept = *instances_[k - 1];
            }
            // Counts the records of the same item up to kept, since one item can appear many times
            // in the generated document.
            for (const auto& x : instances_) {
                if (!Instance::IsSameItem(kept, *x)) continue;
                ++occurrence;
                if (kept == *x) break;
            }
            const bool across = replacement == nullptr || replacement->HoldsAcrossList != 0;
            const bool down = replacement == nullptr || replacement->HoldsDownList != 0;
            // Must come before WriteLightItems, which passes over the lights cleared here.
            if (c < d) RemoveWholeLights(across, down);
            const bool lightWritten = WriteLightItems(c, d, across, down);
            if (caretItem_.kind == Instance::Field && caretItem_.item >= 0 && caretItem_.item < Instance::FirstSchema &&
                replacement == nullptr)
                WriteTemplateUnderCaret();
            WriteFields(ranges, c, lightWritten);
        }
        // In the unexpanded view the document is itself the macro's text.
        if (!expanded && replacement == nullptr) replacement = &document_;
        if (replacement != nullptr)
            grid_.SetMacro(DocumentMacroName(), WriteDocumentRtf(*replacement, 1, 0, 0, FormattedTextDocument::ToEnd));
        if (IsLabel(label, labels::CharacterFormatting) && expand_) FormatSourceTexts(ranges, c, d);
        // kept outlives the regeneration, so it must not carry a pointer from the old records.
        kept.continuation = nullptr;
        RegenerateDocument(expand_);
        PlaceSelectionAfterEdit(label, kept, occurrence);
        BeginEdit(nullptr);
    }
    Relayout();
    ForgetGridRect();
    RefreshTouched();
    // The paragraphs may have moved under the kept indices.
    sectionParagraphs_ = SelectedSections();
}

}  // namespace layout
