// The layout view's commands that need no window: their enablers, field and break insertion,
// Expand Fields, unlinking, formatted fields, character effects, the clipboard texts and the
// status texts.
#include "layout/LayoutCommands.h"

#include <algorithm>
#include <charconv>
#include <cstdio>
#include <sstream>

#include "document/GridViewAppearance.h"
#include "document/Light.h"
#include "layout/LayoutModel.h"
#include "layout/LayoutText.h"
#include "richtext/DocumentRtfWriter.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

namespace layout {

namespace {

namespace cmd = layoutcmd;

// Decides which layout commands are available or ticked, and carries out those that need no
// dialog. CommandEnabled passes an id to four state functions until one knows it; Command sends an
// id to an insertion, a formatting change, a field operation or a switch. Much of the work depends
// on expand_, which tells whether document_ holds generated text or the layout's own text with
// tokens such as {Down}. In the expanded view, positions and formatting therefore go through
// MapToTemplate first. Edits typically call SaveSelection before they change the text and
// ApplyEdit after it.
std::uint16_t AlignmentOf(int id) {
    return id == cmd::AlignCentre ? PFA_CENTER : id == cmd::AlignRight ? PFA_RIGHT : PFA_LEFT;
}

// Literal braces stand in the generated text as these two characters, so that they are not
// confused with the braces around a field's name. Each replaces exactly one character, so changing
// them back with WithBraces moves no position.
constexpr char kLeftBracePlaceholder = '\x1e';
constexpr char kRightBracePlaceholder = '\x1f';
constexpr std::size_t kAnswerRoom = 1000;
constexpr int kAnswerStyle = 0;

struct SpecialCharacter {
    int id;
    char character;
};
// Single-byte codes of the Windows-1252 character set. Both InsertCommandState and Command search
// this table, so a new character needs a row here and no case in either switch.
constexpr SpecialCharacter kSpecialCharacters[] = {
    {cmd::EmDash, '\x97'},           {cmd::EnDash, '\x96'},           {cmd::Bullet, '\x95'},
    {cmd::OpenSingleQuote, '\x91'},  {cmd::CloseSingleQuote, '\x92'}, {cmd::OpenDoubleQuote, '\x93'},
    {cmd::CloseDoubleQuote, '\x94'}, {cmd::CopyrightSymbol, '\xa9'},  {cmd::StraightSingleQuote, '\''},
    {cmd::StraightDoubleQuote, '"'},
};

// The order matters: Command uses id - AcrossClues as the index, so the ids from AcrossClues to
// RightBrace must follow each other without a gap in this order. AcrossClues + 2, for example,
// inserts Grid.
const char* const kFieldNames[] = {"Across", "Down", "Grid", "Lbrace", "Rbrace"};
// Indexed by kind_ in Status, so the order has to follow the numbering of the layout kinds.
const char* const kLayoutNames[LayoutKindCount] = {"Puzzle", "Solution", "Full Solution"};
// Indexed by the item number of a light's piece. The names are in lower case because Status raises
// the first letter itself.
const char* const kItemNames[Instance::ItemCount] = {"number", "clue", "explanation", "enumeration",
                                                     "answer", "text", "comment"};
constexpr const char* kFormattedText = "Formatted";
constexpr const char* kPlainText = "Unformatted";
constexpr const char* kFieldFormatted = "Field Formatted";
constexpr const char* kFieldUnformatted = "Field Unformatted";

// An empty line in the middle is kept, so that later lines keep their index, while a newline at
// the very end adds no entry: "a\n\nb\n" gives "a", "" and "b".
std::vector<std::string> Lines(const std::string& text) {
    std::vector<std::string> lines;
    std::istringstream in(text);
    for (std::string line; std::getline(in, line);) lines.push_back(line);
    return lines;
}

// Picks the pieces numbered below FirstSchema and leaves out the fields from FirstSchema up. The
// position mapping in ToggleExpandFields relies on these pieces having one character in the view
// for each one in the layout's own text.
bool IsMacroPiece(const Instance& q) {
    return q.kind == Instance::Field && q.item >= 0 && q.item < Instance::FirstSchema;
}

// Literal braces written as braces.
std::string WithBraces(std::string text) {
    std::replace(text.begin(), text.end(), kLeftBracePlaceholder, '{');
    std::replace(text.begin(), text.end(), kRightBracePlaceholder, '}');
    return text;
}

}  // namespace

// Here j counts from 0 within the grid's list of user field names. Outside the list the result is
// empty, which InsertCommandState takes as unavailable and InsertField as nothing to insert. With
// the names "One\nTwo", 1 gives "Two" and 2 gives "".
std::string LayoutModel::UserFieldName(int j) const {
    const std::vector<std::string> names = Lines(grid_.MacroNames(Instance::FirstUserField));
    return j >= 0 && static_cast<std::size_t>(j) < names.size() ? names[static_cast<std::size_t>(j)] : std::string();
}

// The state of the grid picture is tested before the caret, so it wins whatever caretItem_ holds.
// Plain text and fields numbered below FirstSchema fall through to the menu for inserting fields.
int LayoutModel::ContextMenuId() const {
    if (gridSelection_ == 2) return cmd::GridPictureMenu;
    if (caretItem_.kind == Instance::LightItem) return cmd::LightItemMenu;
    if (caretItem_.kind == Instance::Field && caretItem_.item >= Instance::FirstSchema) return cmd::FieldMenu;
    return cmd::InsertFieldMenu;
}

// Whether the selection has the effect throughout; at the caret, whether the format typing
// continues with has it.
bool LayoutModel::SelectionHasEffect(std::uint32_t effect) const {
    // One constant can test both members because the CFE_ bits of bold, italic and underline equal
    // their CFM_ mask bits. An effect whose mask bit is clear counts as off, even if its bit in
    // Effects is set: with Mask 1 and Effects 3, bold is on and italic is off.
    return (charFormat_.Mask & charFormat_.Effects & effect) != 0;
}

// An empty optional means that a group does not know the id, which differs from a known command
// that is disabled: only the first lets the search go on. An id that no group knows is reported as
// disabled.
bool LayoutModel::CommandEnabled(int id, bool* checked) const {
    static constexpr CommandGroup kGroups[] = {
        &LayoutModel::CheckedCommandState,
        &LayoutModel::InsertCommandState,
        &LayoutModel::FieldCommandState,
        &LayoutModel::EditCommandState,
    };
    for (const CommandGroup group : kGroups) {
        if (const std::optional<CommandAnswer> answer = (this->*group)(id)) {
            // Written only for a command that has a tick state. For the others the caller's
            // variable keeps its value, so it has to be initialised before the call.
            if (checked != nullptr && answer->checked) *checked = *answer->checked;
            return answer->enabled;
        }
    }
    return false;
}

bool LayoutModel::CaretOnField() const {
    return caretItem_.kind == Instance::Field && caretItem_.item >= Instance::FirstSchema;
}

// Character effects, alignment and the view's switches: always available, ticked as they stand.
std::optional<LayoutModel::CommandAnswer> LayoutModel::CheckedCommandState(int id) const {
    switch (id) {
        case cmd::Bold:
            return CommandAnswer{true, SelectionHasEffect(CFE_BOLD)};
        case cmd::Italics:
            return CommandAnswer{true, SelectionHasEffect(CFE_ITALIC)};
        case cmd::Underline:
            return CommandAnswer{true, SelectionHasEffect(CFE_UNDERLINE)};
        case cmd::ExpandFields:
            return CommandAnswer{true, expand_};
        case cmd::SmartQuotes:
            return CommandAnswer{true, source_.GetIntSetting(::SmartQuotes) != 0};
        case cmd::ShowAnswers:
            return CommandAnswer{true, showAnswers_};
        case cmd::AlignLeft:
        case cmd::AlignCentre:
        case cmd::AlignRight:
            return CommandAnswer{true, SelectionAligned(AlignmentOf(id))};
        default:
            return std::nullopt;
    }
}

// Breaks, fields and characters typed in: never inside a light's piece of text, the clue lists
// and the grid once each.
std::optional<LayoutModel::CommandAnswer> LayoutModel::InsertCommandState(int id) const {
    const bool lightPiece = caretItem_.IsLightPiece();
    switch (id) {
        case cmd::PageBreak:
        case cmd::SectionBreak:
            return CommandAnswer{!lightPiece};
        case cmd::ColumnBreak:
            return CommandAnswer{!lightPiece && ColumnBreakAllowed()};
        case cmd::AcrossClues:
            return CommandAnswer{document_.HoldsAcrossList == 0 && !lightPiece};
        case cmd::DownClues:
            return CommandAnswer{document_.HoldsDownList == 0 && !lightPiece};
        case cmd::GridField:
            return CommandAnswer{document_.HoldsGridPicture == 0 && !lightPiece};
        case cmd::LeftBrace:
        case cmd::RightBrace:
            return CommandAnswer{caretItem_.kind != Instance::LightItem};
        default:
            break;
    }
    if (id >= cmd::FirstUserField && id <= cmd::LastUserField) {
        const std::string name = UserFieldName(id - cmd::FirstUserField);
        // An empty name means that the grid has no field for this id. A field cannot be inserted
        // into itself: with the caret on the third user field, the third command is off while the
        // second stays available.
        return CommandAnswer{
            !name.empty() && caretItem_.kind != Instance::LightItem &&
            !(CaretOnField() && caretItem_.item == Instance::FirstUserField + id - cmd::FirstUserField)};
    }
    if (std::any_of(std::begin(kSpecialCharacters), std::end(kSpecialCharacters),
                    [&](const SpecialCharacter& c) { return c.id == id; }))
        return CommandAnswer{};
    return std::nullopt;
}

// A column break only in a section of more than one column.
bool LayoutModel::ColumnBreakAllowed() const {
    // The section's first paragraph carries the column count for all of it. The test for an empty
    // list has to come first, because front() must not be called on an empty container.
    return !sectionParagraphs_.empty() &&
           document_.Paragraphs.at(static_cast<std::size_t>(sectionParagraphs_.front()))->SectionColumns > 1;
}

// The field at the caret, the fields in the selection and the light the caret's text came from.
std::optional<LayoutModel::CommandAnswer> LayoutModel::FieldCommandState(int id) const {
    switch (id) {
        case cmd::FormattedField: {
            // The field's text is looked up only when the caret is on a field, since && stops
            // before it otherwise; caretItem_.item would not be a usable index for MacroName in
            // other cases. The tick tells whether the stored value is RTF.
            const bool fieldPiece = CaretOnField();
            return CommandAnswer{
                fieldPiece,
                fieldPiece && IsRtf(grid_.MacroText(grid_.MacroName(static_cast<std::size_t>(caretItem_.item)), false,
                                                    OutputNone))};
        }
        case cmd::UnlinkField:
            // The two forms of the view need different tests. The expanded text shows values
            // instead of tokens, so the pieces listed in touched_ are asked; in the layout's own
            // text the selected characters are searched for a token.
            return CommandAnswer{expand_ ? std::any_of(touched_.begin(), touched_.end(),
                                                       [&](std::size_t k) { return instances_[k]->IsLightPiece(); })
                                         : SelectionHoldsFieldName()};
        case cmd::LightProperties:
            return CommandAnswer{caretItem_.kind != Instance::None && caretItem_.owner != nullptr};
        default:
            return std::nullopt;
    }
}

// Whether the selection names a field between braces on the anchor's line: a macro of the grid or
// one of the fields every layout knows, the grid picture aside. Each segment is searched on its
// own, so a token split by a change of format does not count, and whole, so a segment that runs on
// from the anchor's line into the next is searched in both.
bool LayoutModel::SelectionHoldsFieldName() const {
    const LineIndex* line = FindLine(pages_, anchor_);
    if (line == nullptr) return false;
    const FormattedTextParagraph& paragraph = *document_.Paragraphs.at(static_cast<std::size_t>(line->paragraph));
    const std::int32_t s = SelectionStart();
    const std::int32_t e = SelectionEnd();
    // The position in the whole text at which the line's first segment begins, which may lie
    // before the line itself. If the line starts at 120, 20 characters into that segment, the
    // segment starts at 100.
    std::int32_t segmentStart = line->startPos - line->firstChar;
    const std::size_t end = std::min(line->SegmentsEnd(), paragraph.Segments.size());
    for (auto k = static_cast<std::size_t>(line->firstSegment); k < end; ++k) {
        const std::string& text = paragraph.Segments[k]->Text;
        // Clips the selection to this segment. A selection from 105 to 130 over a segment from 100
        // to 120 leaves 105 to 120, which is substr(5, 15). An empty selection leaves from at or
        // beyond to, so it finds nothing.
        const std::int32_t from = std::max(s, segmentStart);
        const std::int32_t to = std::min(e, segmentStart + static_cast<std::int32_t>(text.size()));
        if (from < to && TextNamesField(text.substr(std::size_t(from - segmentStart), std::size_t(to - from))))
            return true;
        segmentStart += static_cast<std::int32_t>(text.size());
    }
    return false;
}

bool LayoutModel::TextNamesField(const std::string& text) const {
    // A name runs from an open brace to the next close brace, and the search goes on behind that.
    // In "{Grid} {Down}" the first token is passed over, the next brace is found at 7, and Down
    // gives true. An open brace with no close brace after it ends the search, because no later one
    // could have a partner either.
    for (std::size_t open = text.find('{'); open != std::string::npos; open = text.find('{', open + 1)) {
        const std::size_t close = text.find('}', open);
        if (close == std::string::npos) break;
        const std::string name = text.substr(open + 1, close - open - 1);
        if (name != "Grid" && !name.empty() &&
            (grid_.TestMacroName(name, true) ||
             std::find(std::begin(kFieldNames), std::end(kFieldNames), name) != std::end(kFieldNames)))
            return true;
        open = close;
    }
    return false;
}

// Dialogs, lookups, the clipboard and selecting: available but for a cut or copy of nothing and
// a grid too small to scale.
std::optional<LayoutModel::CommandAnswer> LayoutModel::EditCommandState(int id) const {
    switch (id) {
        case cmd::Properties:
        case cmd::FieldProperties:
        case cmd::Paragraph:
        case cmd::AnyCharacter:
        case cmd::Lookup:
        case cmd::LookupNewWindow:
        case cmd::DefaultExternalLookup:
        case cmd::WordSearch:
        case cmd::ClueWorkshop:
        case cmd::Font:
        case cmd::SelectAll:
        case cmd::UnlinkAllFields:
        case cmd::Paste:
            return CommandAnswer{};
        case cmd::GridScaling:
            return CommandAnswer{maxGridSize_.width >= 1 && maxGridSize_.height >= 1};
        case cmd::Cut:
        case cmd::Copy:
            return CommandAnswer{SelectionStart() < SelectionEnd()};
        default:
            break;
    }
    if (id >= cmd::FirstExternalLookup && id <= cmd::LastExternalLookup) return CommandAnswer{};
    return std::nullopt;
}

// Positions count every character plus one for the end of each paragraph, and end itself is left
// out. With the paragraphs "ab" and "cd", the newline is at 2 and c at 3, so Flatten(1, 4) gives
// "b\nc". Other code that walks the document has to count in the same way.
std::string LayoutModel::Flatten(std::int32_t start, std::int32_t end) const {
    std::string text;
    std::int32_t position = 0;
    for (const auto& paragraph : document_.Paragraphs) {
        for (const auto& segment : paragraph->Segments)
            for (char c : segment->Text) {
                if (position >= start && position < end) text += c;
                ++position;
            }
        if (position >= start && position < end) text += '\n';
        ++position;
    }
    return text;
}

// Returns false for an id that it does not carry out, with lastCommand_ back at 0. The number is
// stored before the work starts, so it is in place while the command runs. Availability is not
// tested here in general, so ask CommandEnabled first.
bool LayoutModel::Command(int id) {
    lastCommand_ = id;
    for (const SpecialCharacter& c : kSpecialCharacters)
        if (c.id == id) {
            TypeCharacter(c.character, false);
            return true;
        }
    if (id >= cmd::FirstUserField && id <= cmd::LastUserField) {
        InsertField(UserFieldName(id - cmd::FirstUserField));
        return true;
    }
    if (id >= cmd::AcrossClues && id <= cmd::RightBrace) {
        InsertField(kFieldNames[id - cmd::AcrossClues]);
        return true;
    }
    switch (id) {
        case cmd::Bold:
            ToggleEffect(CFE_BOLD);
            return true;
        case cmd::AlignLeft:
        case cmd::AlignCentre:
        case cmd::AlignRight:
            Align(AlignmentOf(id));
            return true;
        case cmd::Italics:
            ToggleEffect(CFE_ITALIC);
            return true;
        case cmd::Underline:
            ToggleEffect(CFE_UNDERLINE);
            return true;
        case cmd::ExpandFields:
            ToggleExpandFields();
            return true;
        case cmd::PageBreak:
        case cmd::ColumnBreak:
        case cmd::SectionBreak:
            InsertBreak(id);
            return true;
        case cmd::SelectAll:
            Select(0, length_ - 1);
            return true;
        case cmd::UnlinkField:
            UnlinkFieldsInSelection();
            return true;
        case cmd::UnlinkAllFields:
            UnlinkAll();
            return true;
        case cmd::FormattedField:
            ToggleFormattedField();
            return true;
        case cmd::ShowAnswers:
            // Just the flag is flipped. Unlike SmartQuotes below, this switch neither saves the
            // selection nor begins an edit.
            showAnswers_ = !showAnswers_;
            return true;
        case cmd::SmartQuotes:
            // The setting is read through source_ but written through host_, which may be null.
            // Any value other than 0 counts as on and becomes 0.
            SaveSelection();
            BeginEdit(labels::ViewPropertyChange);
            if (host_ != nullptr)
                host_->SetViewSetting(::SmartQuotes, source_.GetIntSetting(::SmartQuotes) != 0 ? 0 : 1);
            return true;
        case cmd::Cut:
            CutSelection();
            return true;
        default:
            lastCommand_ = 0;
            return false;
    }
}

// Inserts the token, not the value: the name Down puts in the text "{Down}". The test for an empty
// name keeps a bare "{}" out of the layout when an id has no user field.
void LayoutModel::InsertField(const std::string& name) {
    if (name.empty()) return;
    InsertText("{" + name + "}", labels::InsertField);
}

void LayoutModel::InsertBreak(int id) {
    const int kind = id == cmd::PageBreak ? BreakPage : (id == cmd::ColumnBreak ? BreakColumn : BreakNone);
    const LineIndex* line = FindLine(pages_, SelectionStart());
    if (line == nullptr) return;
    const FormattedTextParagraph& at = *document_.Paragraphs.at(static_cast<std::size_t>(line->paragraph));
    // A section break has no kind of its own: it gets BreakNone and is told apart by its column
    // count, which is 0 for the other breaks. The new section takes over the columns of the
    // paragraph, with at least one: 3 stays 3, and 0 becomes 1.
    const int columns = id == cmd::SectionBreak ? std::max(at.SectionColumns, 1) : 0;
    // At the very start of a paragraph the paragraph itself takes the break: no empty one is left.
    if (SelectionStart() == SelectionEnd() && line->IsParagraphStart(SelectionStart())) {
        FormattedTextParagraph marked(at.Format, at.Kinds.data(), charFormat_);
        marked.Break = kind;
        marked.SectionColumns = columns;
        marked.ColumnGap = at.ColumnGap;
        SetParagraphFormat(at.Format, labels::InsertBreak, {nullptr, nullptr, &marked, &marked, false});
        return;
    }
    FormattedTextDocument inserted;
    // Two paragraphs are needed to divide the text at the caret. Only the second carries the
    // break, so that it belongs to what follows the caret and not to what stands before it.
    for (int k = 0; k < 2; ++k) {
        auto paragraph = std::make_unique<FormattedTextParagraph>(at.Format, at.Kinds.data(), TypedFormat());
        if (k == 1) {
            paragraph->Break = kind;
            paragraph->SectionColumns = columns;
        }
        inserted.Paragraphs.push_back(std::move(paragraph));
    }
    InsertDocument(inserted, labels::InsertBreak);
}

// The view switches between the generated text and the layout's own; the selection keeps its
// place, a one-character placeholder standing for a whole token in the other form.
void LayoutModel::ToggleExpandFields() {
    std::int32_t s = SelectionStart();
    std::int32_t e = SelectionEnd();
    const char* const characterFields[] = {"Grid", "Lbrace", "Rbrace"};
    const char placeholders[] = {Grid::kGridCharacter, kLeftBracePlaceholder, kRightBracePlaceholder};
    if (expand_) {
        FormattedTextDocument macro;
        MapToTemplate(macro, s, e);
        int grow1 = 0;
        int grow2 = 0;
        for (std::size_t k = 0; k < std::size(characterFields); ++k) {
            int c1 = 0;
            int c2 = 0;
            macro.CountOccurrences(std::string(1, placeholders[k]), static_cast<std::uint32_t>(s),
                                   static_cast<std::uint32_t>(e), c1, c2);
            // A token is its name plus two braces, and it replaces one placeholder, so the text
            // grows by the name's length plus one. {Grid} has 6 characters for 1, which is 4 + 1 =
            // 5; with one grid before it, a start of 10 becomes 15.
            const auto each = static_cast<int>(std::string(characterFields[k]).size()) + 1;
            grow1 += each * c1;
            grow2 += each * c2;
        }
        // Has to be switched before the next call, because SetLayoutSelection rebuilds the
        // document in the form that expand_ names.
        expand_ = false;
        SetLayoutSelection(s + grow1, e + grow2);
        return;
    }
    for (const char* name : characterFields) {
        int c1 = 0;
        int c2 = 0;
        document_.CountOccurrences("{" + std::string(name) + "}", static_cast<std::uint32_t>(s),
                                   static_cast<std::uint32_t>(e), c1, c2);
        const auto each = static_cast<int>(std::string(name).size()) + 1;
        s -= each * c1;
        e -= each * c2;
    }
    expand_ = true;
    RegenerateDocument(true);
    // Maps an offset in the layout's own text to the view. TotalLength is where the piece begins
    // in the layout's text, and start is where it begins in the view: with start 40, end 50 and
    // TotalLength 12, offset 15 becomes 43. Both ends of a piece count, the first match wins, and
    // -1 means that no piece holds the offset.
    const auto place = [&](std::int32_t offset) -> std::int32_t {
        for (const auto& q : instances_) {
            const auto total = static_cast<std::int32_t>(q->TotalLength());
            if (IsMacroPiece(*q) && offset >= total && offset <= total + static_cast<std::int32_t>(q->end - q->start))
                return static_cast<std::int32_t>(q->start) + offset - total;
        }
        return -1;
    };
    const std::int32_t a = place(s);
    const std::int32_t b = place(e);
    // If either end has no place in the new text, both go to 0, so the selection collapses at the
    // start instead of joining a mapped end to an unmapped one.
    SetLayoutSelection(a < 0 || b < 0 ? 0 : a, a < 0 || b < 0 ? 0 : b);
}

// The document is rebuilt first, and the members are set before ApplyEdit so that it works with
// the new ends. The last call uses the arguments, which are copies, so the final selection does
// not depend on what happened to anchor_ and active_ in between.
void LayoutModel::SetLayoutSelection(std::int32_t anchor, std::int32_t active) {
    RegenerateDocument(expand_);
    anchor_ = anchor;
    active_ = active;
    ApplyEdit(false, nullptr, nullptr);
    Select(anchor, active);
}

// No token is searched for here: generating the expanded text, whatever form the view is in, puts
// all the values in place at once, and ApplyEdit then works on that text. The selection has to be
// saved before document_ is replaced.
void LayoutModel::UnlinkAll() {
    SaveSelection();
    RegenerateDocument(true);
    ApplyEdit(false, labels::UnlinkAllFields, nullptr);
}

// Replaces the tokens of user fields and literal braces inside the selection, in the layout's
// own text, by their values.
void LayoutModel::UnlinkFieldsInSelection() {
    if (!CommandEnabled(cmd::UnlinkField)) return;
    SaveSelection();
    std::int32_t s = SelectionStart();
    std::int32_t e = SelectionEnd();
    if (expand_) {
        for (const auto& q : instances_) {
            if (!IsMacroPiece(*q)) continue;
            if (s >= static_cast<std::int32_t>(q->start)) s = std::min(s, static_cast<std::int32_t>(q->end));
            if (static_cast<std::int32_t>(q->end) >= e) {
                // An end that falls between two of these pieces moves on to the start of the next
                // one, so that the whole field counts as selected. With pieces from 0 to 10 and
                // from 25 to 40, an end of 18 becomes 25, while 30 lies inside a piece and stays.
                if (static_cast<std::int32_t>(q->start) >= e) e = static_cast<std::int32_t>(q->start);
                break;
            }
        }
        FormattedTextDocument macro;
        MapToTemplate(macro, s, e);
        document_.Clear();
        // The template is written as RTF and read back into the emptied document_, so that the
        // scan below finds tokens instead of values. The length is taken anew, because the old one
        // counted the generated text.
        ConvertRtf(WriteDocumentRtf(macro, 1, 0, 0, FormattedTextDocument::ToEnd), OutputDocument, 0, nullptr,
                   &document_);
        length_ = static_cast<std::int32_t>(SplitSpecialSegments(document_));
    }
    // A scan that returns true has lowered e to the start of the token it replaced, so every
    // further scan covers less text and the loop has to end. Text behind e is finished and is not
    // searched again.
    while (s < e && UnlinkTokens(s, e)) {}
    ApplyEdit(false, labels::UnlinkField, nullptr);
}

// One scan backwards through the view document for the field tokens inside [s, e). A value with
// paragraphs or formats is spliced in as a document, which moves the segments: the scan ends
// there, e becomes the token's start and true asks for another scan.
bool LayoutModel::UnlinkTokens(std::int32_t s, std::int32_t& e) {
    struct Place {
        FormattedTextParagraph* paragraph;
        FormattedTextSegment* segment;
        std::int32_t start;
    };
    // The starts are noted before anything is replaced, with one position for each paragraph end
    // as in Flatten. They stay right because the scan runs backwards: a replacement moves only
    // what lies behind it, and that has been dealt with.
    std::vector<Place> places;
    std::int32_t position = 0;
    for (const auto& paragraph : document_.Paragraphs) {
        for (const auto& segment : paragraph->Segments) {
            places.push_back({paragraph.get(), segment.get(), position});
            position += static_cast<std::int32_t>(segment->Text.size());
        }
        ++position;
    }
    for (auto place = places.rbegin(); place != places.rend(); ++place) {
        std::string& text = place->segment->Text;
        // The next search starts before the token just handled, so braces within an inserted value
        // are not taken for new tokens. The test for 0 is needed because open - 1 would wrap round
        // to npos and start again from the end of the text.
        for (std::size_t open = text.rfind('{'); open != std::string::npos;
             open = open == 0 ? std::string::npos : text.rfind('{', open - 1)) {
            const std::size_t close = text.find('}', open);
            const std::int32_t at = place->start + static_cast<std::int32_t>(open);
            // Both braces have to lie inside the range. With s 4 and e 12, a token from 5 to 10 is
            // replaced; one whose close brace is at 12 stays.
            if (close == std::string::npos || at < s || place->start + static_cast<std::int32_t>(close) >= e) continue;
            const std::string token = text.substr(open, close - open + 1);
            const std::string name = token.substr(1, token.size() - 2);
            const auto tokenLength = static_cast<std::int32_t>(token.size());
            std::string value;
            if (name == "Lbrace" || name == "Rbrace") {
                value = name == "Lbrace" ? "{" : "}";
            } else if (name == "Across" || name == "Down") {
                // The lists are asked for with the token itself as RTF, in the character and
                // paragraph format of its place, so the format found there is passed on with the
                // request.
                const FormattedTextParagraph& paragraph = *place->paragraph;
                value = grid_.ClueListsInRtf(
                    PlainTextToRtf(token, place->segment->Format, &paragraph.Format, paragraph.Kinds.data()), kind_);
            } else if (grid_.TestMacroName(name, true)) {
                value = grid_.MacroText(name, true, OutputNone);
                // A value with line breaks needs several paragraphs, which a replacement inside
                // one segment cannot give. Turning it into RTF sends it down the splice path
                // below.
                if (!IsRtf(value) && value.find_first_of("\r\n") != std::string::npos)
                    value = PlainTextToRtf(value, place->segment->Format, nullptr, nullptr);
            } else {
                continue;  // {Grid} and unknown names stay
            }
            std::int32_t delta = 0;
            if (IsRtf(value)) {
                FormattedTextDocument inserted;
                ConvertRtf(value, OutputDocument, 0, nullptr, &inserted);
                delta = document_.Splice(static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(at + tokenLength),
                                         &inserted, 0, FormattedTextDocument::ToEnd);
            } else {
                text.replace(open, token.size(), WithBraces(value));
                // The size of value can be used although WithBraces has changed the text, because
                // it swaps one character for one. Replacing {Lbrace} by a brace gives 1 - 8 = -7.
                delta = static_cast<std::int32_t>(value.size()) - tokenLength;
            }
            length_ += delta;
            if (!expand_) active_ += delta;
            if (IsRtf(value)) {
                e = at;
                return true;
            }
        }
    }
    return false;
}

// The value takes the character format of the place where the field is shown: a piece of the field
// in touched_ if there is one, otherwise its first piece in the document, otherwise position 0. An
// empty value goes back unchanged, without being wrapped in RTF.
std::string LayoutModel::FieldTextAsRtf(std::int32_t index) const {
    std::string value = grid_.MacroText(grid_.MacroName(static_cast<std::size_t>(index)), true, OutputNone);
    if (value.empty()) return value;
    std::uint32_t p = 0;
    bool found = false;
    for (std::size_t k : touched_)
        if (instances_[k]->kind == Instance::Field && instances_[k]->item == index) {
            p = instances_[k]->start;
            found = true;
            break;
        }
    if (!found)
        for (const auto& q : instances_)
            if (q->kind == Instance::Field && q->item == index) {
                p = q->start;
                break;
            }
    CharFormat base;
    document_.CharFormatAt(base, p);
    return PlainTextToRtf(value, base, nullptr, nullptr);
}

// The form of the stored value decides the direction, and going to plain text drops its
// formatting. What changes is the field in the grid, not the characters at the caret, so the
// document has to be generated again at the end for the new value to show.
void LayoutModel::ToggleFormattedField() {
    if (caretItem_.kind != Instance::Field || caretItem_.item < Instance::FirstSchema) return;
    const std::string name = grid_.MacroName(static_cast<std::size_t>(caretItem_.item));
    std::string value = grid_.MacroText(name, false, OutputNone);
    SaveSelection();
    if (IsRtf(value)) {
        BeginEdit(kFieldUnformatted);
        value = ConvertRtf(value, OutputPlainText);
    } else {
        BeginEdit(kFieldFormatted);
        value = FieldTextAsRtf(caretItem_.item);
    }
    grid_.SetMacro(name, value);
    SetLayoutSelection(SelectionStart(), SelectionEnd());
}

// A selection that has the effect only in part counts as off, so the first call sets it throughout
// and the next one removes it. The mask bit is set in both cases, because without it the change of
// Effects would not be marked as meant. With bold on, Effects 3 becomes 2 and italic is kept.
void LayoutModel::ToggleEffect(std::uint32_t effect) {
    CharFormat format = charFormat_;
    const bool on = SelectionHasEffect(effect);
    format.Mask |= effect;
    format.Effects = on ? format.Effects & ~effect : format.Effects | effect;
    SetCharacterFormat(format);
}

// The format is stored before the selection is tested, so with nothing selected it still holds for
// the text typed next. In the expanded view it is applied to the template copy at the mapped
// positions, and that copy is handed to ApplyEdit in place of document_.
void LayoutModel::SetCharacterFormat(const CharFormat& format) {
    charFormat_ = format;
    const std::int32_t s = SelectionStart();
    const std::int32_t e = SelectionEnd();
    if (s >= e) return;
    FormattedTextDocument macro;
    std::int32_t ms = s;
    std::int32_t me = e;
    FormattedTextDocument* target = &document_;
    if (expand_) {
        MapToTemplate(macro, ms, me);
        target = &macro;
    }
    SaveSelection();
    target->ApplyCharFormat(format, static_cast<std::uint32_t>(ms), static_cast<std::uint32_t>(me));
    ApplyEdit(false, labels::CharacterFormatting, target);
}

// A list entry may carry an addition in brackets, which is cut off: "Courier New (Western)" gives
// "Courier New". Without " (" the whole entry is the name. A name that is too long is refused
// before anything changes.
bool LayoutModel::FontNameChosen(const std::string& entry, int charSet) {
    const std::string name = entry.substr(0, entry.find(" ("));
    if (name.size() > static_cast<std::size_t>(MaxFaceNameLength)) return false;
    CharFormat format = charFormat_;
    format.FaceName = name;
    format.CharSet = static_cast<std::uint8_t>(charSet);
    format.Mask |= CFM_FACE;
    SetCharacterFormat(format);
    return true;
}

// The number the text starts with, read the same in every locale.
bool LayoutModel::FontSizeEntered(const std::string& text) {
    constexpr double kSmallest = 0.05;
    constexpr double kLargest = 500;
    constexpr double kTwipsPerPoint = 20;
    // Leading blanks are skipped here because from_chars does not accept them. It stops at the
    // first character that does not belong to the number, so "12pt" is read as 12.
    const std::size_t first = text.find_first_not_of(" \t");
    double points = 0;
    if (first == std::string::npos ||
        std::from_chars(text.data() + first, text.data() + text.size(), points).ec != std::errc() ||
        points < kSmallest || points > kLargest)
        return false;
    // Adding a half makes the cast, which cuts off decimals, round to the nearest twip: 10.5
    // points give 210.5 and so 210. The smallest size, 0.05 points, is just 1 twip.
    const auto height = static_cast<std::int32_t>(points * kTwipsPerPoint + 0.5);
    // A size that is already set makes no new edit, but the entry was valid and so gives true. The
    // mask is tested as well, because Height says nothing about the whole selection when its bit
    // is clear.
    if ((charFormat_.Mask & CFM_SIZE) != 0 && charFormat_.Height == height) return true;
    CharFormat format = charFormat_;
    format.Height = height;
    format.Mask |= CFM_SIZE;
    SetCharacterFormat(format);
    return true;
}

std::string LayoutModel::SelectionRtf() const {
    const std::int32_t s = SelectionStart();
    const std::int32_t e = SelectionEnd();
    if (s >= e) return {};
    // The copy's first paragraph is formatted as the one the selection starts in, as an export's
    // is: the splice gives only the paragraphs after it their own formats.
    const FormattedTextParagraph& from = *document_.Paragraphs.at(Locate(s).paragraph);
    FormattedTextDocument copy;
    auto first = std::make_unique<FormattedTextParagraph>(from.Format, from.Kinds.data(), DefaultCharFormat());
    first->SectionColumns = from.SectionColumns;
    first->ColumnGap = from.ColumnGap;
    copy.Paragraphs.push_back(std::move(first));
    copy.Splice(0, 0, &document_, static_cast<std::uint32_t>(s), static_cast<std::uint32_t>(e));
    // The braces are restored in the copy only; document_ keeps its placeholders, which the
    // mapping between the two forms of the view needs.
    for (auto& paragraph : copy.Paragraphs)
        for (auto& segment : paragraph->Segments) segment->Text = WithBraces(segment->Text);
    return WriteDocumentRtf(copy, 1, 0, 0, FormattedTextDocument::ToEnd);
}

std::string LayoutModel::LookupText() const {
    std::int32_t s = SelectionStart();
    std::int32_t e = SelectionEnd();
    if (s == e) {
        s = WordBoundary(s, WordStart);
        e = WordBoundary(e, WordEnd);
    }
    std::string text = Flatten(s, e);
    // Only the first line is looked up. Without a newline find returns npos, for which erase would
    // throw; taking the smaller of it and the size makes erase remove nothing.
    text.erase(std::min(text.find('\n'), text.size()));
    return RestoreBraces(text);
}

// Starts from the present paragraph format and alters only the alignment. When there is no
// paragraph to read, nothing happens.
void LayoutModel::Align(std::uint16_t alignment) {
    ParaFormat format;
    if (GetParagraphFormat(format) == nullptr) return;
    format.Alignment = alignment;
    format.Mask |= PFM_ALIGNMENT;
    SetParagraphFormat(format, labels::ParagraphFormatting, {nullptr, nullptr, nullptr, nullptr, true});
}

bool LayoutModel::SelectionAligned(std::uint16_t alignment) const {
    ParaFormat format;
    // Only reads: the paragraph it hands back for editing is not touched here.
    if (const_cast<LayoutModel*>(this)->GetParagraphFormat(format) == nullptr) return false;
    // The alignment counts only when its mask bit is set; otherwise no alignment command is
    // ticked.
    return (format.Mask & PFM_ALIGNMENT) != 0 && format.Alignment == alignment;
}

// Goes through SelectionRtf so that the plain text covers the same range and has its braces
// restored in the same way. An empty selection gives an empty string without a conversion.
std::string LayoutModel::SelectionText() const {
    const std::string rtf = SelectionRtf();
    return rtf.empty() ? rtf : ConvertRtf(rtf, OutputPlainText);
}

// The RTF form is preferred, but only if it really is RTF; otherwise the plain text is used. If
// neither can be used, the layout stays as it is and no edit is made.
void LayoutModel::Paste(const std::string& rtf, const std::string& plain) {
    if (!rtf.empty() && IsRtf(rtf)) {
        FormattedTextDocument pasted;
        ConvertRtf(rtf, OutputDocument, 0, nullptr, &pasted);
        InsertDocument(pasted, labels::Paste);
    } else if (!plain.empty()) {
        InsertText(plain, labels::Paste);
    }
}

// Only deletes: text wanted for the clipboard has to be read with SelectionRtf or SelectionText
// before this call. The emptiness test comes first, so no confirmation is asked for when there is
// nothing to cut, and a refusal leaves the layout unchanged.
void LayoutModel::CutSelection() {
    if (SelectionStart() >= SelectionEnd() || !ConfirmSchemaEdit()) return;
    SaveSelection();
    DeleteSelection();
    ApplyEdit(expand_, labels::Cut, nullptr);
}

// A light or a field is named only in the expanded view. In all other cases the message stays
// empty and is filled with the layout's name further down.
LayoutStatus LayoutModel::Status() const {
    LayoutStatus status;
    if (expand_ && caretItem_.kind == Instance::LightItem && caretItem_.owner != nullptr) {
        status.message = "Light: " + caretItem_.owner->Label(false);
        std::string answer;
        if (caretItem_.owner->AnswerText(answer, kAnswerRoom, kAnswerStyle) != 0 && !answer.empty())
            status.message += " " + answer;
        if (caretItem_.item >= 0 && caretItem_.item < Instance::ItemCount) status.mode = kItemNames[caretItem_.item];
    } else if (expand_ && caretItem_.kind == Instance::Field && caretItem_.item >= Instance::FirstSchema) {
        const std::string name = grid_.MacroName(static_cast<std::size_t>(caretItem_.item));
        status.message = "Field: " + name;
        status.mode = IsRtf(grid_.MacroText(name, false, OutputNone)) ? kFormattedText : kPlainText;
    }
    if (status.message.empty()) status.message = kLayoutNames[kind_];
    // The test for an empty mode has to come first, because front() needs a character. Only a
    // small letter is changed: "clue" becomes "Clue", and "Formatted" stays as it is.
    if (!status.mode.empty() && status.mode.front() >= 'a' && status.mode.front() <= 'z')
        status.mode.front() = static_cast<char>(status.mode.front() - 'a' + 'A');
    // Pages are numbered from 0 inside and from 1 for the reader, so page 0 of three reads "Page 1
    // of 3". If no line holds active_, the page text stays empty.
    if (const LineIndex* line = FindLine(pages_, active_)) {
        char page[64];
        std::snprintf(page, sizeof page, "Page %d of %d", line->page + 1, static_cast<int>(pages_.size()));
        status.page = page;
    }
    return status;
}

}  // namespace layout
