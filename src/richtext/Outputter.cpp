/*
 * Converts RTF in one pass from left to right, with the current formatting held in one state that
 * an opening brace pushes and a closing brace pops. Control words become calls to small setters,
 * which compare the new value with that state and pass on only real changes, either as markup in
 * the output string or as paragraphs and segments of a document. Paragraph ends are held back
 * until something follows them, so markup for the next paragraph lands after the terminator. While
 * text is written, a counter tracks the output position and can be noted per source offset. After
 * the walk a closing step hands over the font and colour tables, moves the caller's ranges to
 * output positions and drops an empty last paragraph.
 */
#include "richtext/Outputter.h"

// The program's own RTF reader, which every clue, macro and layout text passes through on its way
// to plain text, HTML, RTF or a formatted document. It reads only the subset the program writes and
// stops at the first damage, keeping what it had, so that a hostile text can do no harm.

#include <algorithm>

#include "platform/Letters1252.h"
#include "platform/Numbers.h"
#include "richtext/RtfDialect.h"
#include "richtext/TextConversions.h"

namespace {

// Parameters beyond this are clamped: no real text needs more, and every sum and product the
// reader forms with them stays inside 32 bits.
constexpr std::int64_t ParameterLimit = 1000000000;

// Indexed by the character property number. The four on/off properties come first, and the "buis"
// letters and the effects array in the constructor follow the same order, so all three must change
// together.
constexpr std::string_view CharKeywords[] = {"b", "ul", "i", "strike", "f", "cf", "fs"};

bool IsLetter(char c) { return (c >= 'a' && c <= 'z') || (c >= 'A' && c <= 'Z'); }

// Within 32 bits, and above the value that marks a property as unset.
std::int32_t ClampSet(std::int64_t value) { return std::max(platform::Clamp32(value), Outputter::Unset + 1); }

// The decimal number after a colour word of a colour-table entry, taken modulo 256.
int ColourComponent(std::string_view entry, std::string_view word) {
    // A missing word counts as 0, so an entry that names only \red has no green or blue part.
    const std::size_t at = entry.find(word);
    if (at == std::string_view::npos) return 0;
    int value = 0;
    // Reducing after each digit keeps the value small however many digits follow, so it cannot
    // overflow. For 300 the steps are 3, 30, and 300 % 256 = 44.
    for (std::size_t k = at + word.size(); k < entry.size() && platform::IsDigit1252(entry[k]); ++k)
        value = (value * 10 + (entry[k] - '0')) % 256;
    return value;
}

ui::Colour ColourOfEntry(std::string_view entry) {
    return ui::Rgb(ColourComponent(entry, "\\red"), ColourComponent(entry, "\\green"),
                   ColourComponent(entry, "\\blue"));
}

// Finds the first listed offset at the given depth that is not before from, or none. The binary
// search relies on each list being ascending, which holds because FontEntryEnd fills them in one
// forward scan.
std::size_t FirstAtOrAfter(const std::map<std::int32_t, std::vector<std::size_t>>& offsets, std::int32_t depth,
                           std::size_t from, std::size_t none) {
    const auto found = offsets.find(depth);
    if (found == offsets.end()) return none;
    const auto at = std::lower_bound(found->second.begin(), found->second.end(), from);
    return at == found->second.end() ? none : *at;
}

// Used when the caller gives no default format. The height is in twips, so 240 is 12 points, the
// same size that \fs24 yields in MakeCharFormat.
CharFormat BuiltInDefaultFormat() {
    CharFormat format;
    format.Mask = CFM_SIZE | CFM_FACE | CFM_COLOR;
    format.Effects = CFE_AUTOCOLOR;
    format.Height = 240;
    format.SetFace("System");
    return format;
}

// A formatted document gets no terminator text, because there EndParagraph adds a paragraph object
// instead.
const char* Terminator(OutputMode mode) {
    switch (mode) {
        case OutputPlainText:
            return "\r\n";
        case OutputHtml:
            return "<br>";
        case OutputRtfGroup:
            return "\\par\r\n";
        default:
            return "";
    }
}

}  // namespace

std::string ConvertRtf(const std::string& text, OutputMode mode, int adoptTables, RTFMergeContext* merge,
                       FormattedTextDocument* document, const std::vector<TextRange*>* ranges, int noPlain,
                       const CharFormat* defaultFormat) {
    // Text that is not RTF comes back unchanged, and then the document, the ranges and the merge
    // context are left untouched as well.
    if (mode == OutputNone || !IsRtf(text)) return text;
    Outputter reader({text, mode, adoptTables, merge, document, ranges, noPlain, defaultFormat});
    return reader.Run();
}

// Reading ends at the first NUL byte, if there is one. text_ is only a view, so the string behind
// arguments.Text must outlive the reader.
Outputter::Outputter(const Arguments& arguments)
    : text_(std::string_view(arguments.Text).substr(0, arguments.Text.find('\0'))),
      mode_(arguments.Mode),
      adoptTables_(arguments.AdoptTables),
      merge_(arguments.Merge),
      document_(arguments.Document),
      ranges_(arguments.Ranges),
      defaultFormat_(arguments.DefaultFormat ? *arguments.DefaultFormat : BuiltInDefaultFormat()),
      noPlain_(arguments.NoPlain) {
    // Font, colour and size start as unset, which lets WriteText and MakeCharFormat tell "never
    // given" from a real value. The four effects always hold 0 or 1, so a \b0 at the start changes
    // nothing and writes nothing.
    state_.Char.fill(Unset);
    const std::uint32_t effects[] = {CFE_BOLD, CFE_UNDERLINE, CFE_ITALIC, CFE_STRIKEOUT};
    // One constant serves as both mask bit and effect bit, since the CFM_ and CFE_ values of these
    // four effects are equal. An effect counts as on only when the default format both declares it
    // and sets it.
    for (int p = Bold; p <= Strike; ++p)
        state_.Char[static_cast<std::size_t>(p)] =
            (defaultFormat_.Mask & effects[p]) && (defaultFormat_.Effects & effects[p]) ? 1 : 0;
    // The document branches dereference document_ without a test, so this mode needs an object
    // even when the caller passed none.
    if (mode_ == OutputDocument && !document_) {
        scratch_ = std::make_unique<FormattedTextDocument>();
        document_ = scratch_.get();
    }
    // The value -1 marks a source byte that produced no output. Without ranges the map stays
    // empty, and MapPosition then only counts.
    if (ranges_) positionMap_.assign(text_.size(), -1);
}

// Good for one call, since the result is moved out. EndOfLife has to follow the walk because it
// needs the finished tables and the final counter.
std::string Outputter::Run() {
    if (mode_ == OutputRtfGroup) out_ += noPlain_ ? "{" : "{\\plain ";
    if (Walk() && mode_ == OutputRtfGroup) out_ += "}";
    EndOfLife();
    return std::move(out_);
}

// False on a stop: the first malformed construct ends the reading.
bool Outputter::Walk() {
    std::size_t i = 0;
    while (i < text_.size()) {
        const char c = text_[i];
        // Binary data is tested before anything else, so braces, backslashes and line ends inside
        // it are skipped as plain bytes. After \bin3 exactly three bytes are passed over.
        if (state_.Escape == 1) {
            ++i;
            if (--binaryLeft_ <= 0) state_.Escape = 0;
        } else if (c == '\r' || c == '\n') {
            // Raw line ends in the source carry no meaning in RTF; only words such as \par end a
            // paragraph.
            ++i;
        } else if (c == '\\') {
            // This escape bypasses ReadControlWord, so it works inside the font table too, where
            // the decoded byte reaches the font's name through WriteText.
            if (i + 1 < text_.size() && text_[i + 1] == '\'') {
                state_.Escape = 2;
                hexDigits_ = hexValue_ = 0;
                hexOffset_ = i + 1;
                i += 2;
            } else if (!ReadControlWord(i)) {
                return false;
            }
        } else if (c == '{') {
            if (!BeginGroup(i)) return false;
            ++i;
        } else if (c == '}') {
            // The destination is noted before EndGroup restores the outer one. The groups of
            // single fonts restore to the font table itself, so only the brace that really leaves
            // the table passes the test below.
            const int destination = state_.Destination;
            if (!EndGroup()) return false;
            ++i;
            if (destination == DestinationFontTable && state_.Destination != DestinationFontTable) {
                // Start and end are set together once the table is closed, so a table that breaks
                // off leaves neither. The end is one past the brace, as i has already moved on.
                fontTableStart_ = fontTableOpener_;
                fontTableEnd_ = static_cast<std::int32_t>(i);
            }
        } else if (state_.Escape == 2) {
            if (!ReadHexDigit(i)) return false;
            ++i;
        } else {
            i = ReadTextRun(i);
        }
    }
    return true;
}

// Gathers the two digits over two calls and writes the byte at the second. For \'e9 the value goes
// from 14 to 14 * 16 + 9 = 233. The byte is mapped to the offset of the apostrophe, and a
// character that is no hex digit stops the walk.
bool Outputter::ReadHexDigit(std::size_t i) {
    const int digit = platform::HexValue1252(text_[i]);
    if (digit < 0) return false;
    hexValue_ = hexValue_ * 16 + digit;
    if (++hexDigits_ == 2) {
        const char byte = static_cast<char>(hexValue_);
        WriteText(hexOffset_, std::string_view(&byte, 1));
        state_.Escape = 0;
    }
    return true;
}

// The byte at i is none of the stop characters, as Walk has dealt with those before, so a run
// holds at least one byte and the walk moves forward.
std::size_t Outputter::ReadTextRun(std::size_t i) {
    const std::size_t end = std::min(text_.find_first_of("\\{}\r\n", i), text_.size());
    WriteText(i, text_.substr(i, end - i));
    return end;
}

// Scans the word after the backslash at i; i moves past the word, its parameter and its
// delimiting space. False when the text ends inside the word or its parameter.
bool Outputter::ScanControlWord(std::size_t& i, Word& word) const {
    std::size_t j = i + 1;
    if (j >= text_.size()) return false;
    // A control symbol is a single character without a parameter, and a space after it is text,
    // not a delimiter.
    if (!IsLetter(text_[j])) {
        word.Name = text_.substr(j, 1);
        i = j + 1;
        return true;
    }
    const std::size_t start = j;
    while (j < text_.size() && IsLetter(text_[j])) ++j;
    word.Name = text_.substr(start, j - start);
    if (j >= text_.size()) return false;
    const bool negative = text_[j] == '-';
    if (negative && ++j >= text_.size()) return false;
    if (platform::IsDigit1252(text_[j])) {
        std::int64_t value = 0;
        // Clamping at each digit keeps the 64-bit product small, while the loop still consumes all
        // the digits so that none of them leaks into the text.
        for (; j < text_.size() && platform::IsDigit1252(text_[j]); ++j)
            value = std::min(value * 10 + (text_[j] - '0'), ParameterLimit);
        if (j >= text_.size()) return false;
        word.HasParameter = true;
        word.Parameter = static_cast<std::int32_t>(negative ? -value : value);
    }
    // Just one space belongs to the word; a second one is text.
    if (text_[j] == ' ') ++j;
    i = j;
    return true;
}

bool Outputter::ReadControlWord(std::size_t& i) {
    // ScanControlWord moves i past the word, but positions are mapped to the backslash, so its
    // offset is kept here.
    const std::size_t offset = i;
    Word word;
    if (!ScanControlWord(i, word)) return false;
    // Inside the font table \f defines a font instead of choosing one, so its words must not reach
    // DoKeyword and change the formatting.
    if (state_.Destination == DestinationFontTable) {
        DoFontTableWord(word, i);
        return true;
    }
    const int keyword = LookUpRtfKeyword(word.Name);
    if (keyword != KwNone) DoKeyword(keyword, word, offset);
    // The colour table is consumed in one go, and i then stands on its closing brace, which Walk
    // handles like any other to restore the destination.
    if (state_.Destination == DestinationColourTable) i = ReadColourTable(i);
    return true;
}

// The raw source text after \f, up to the end of the definition, becomes the entry that the merge
// context later receives. An overlong one is replaced by an empty entry, but the font is still
// defined and its name is still collected by WriteText.
void Outputter::DoFontTableWord(const Word& word, std::size_t after) {
    if (word.Name == "f") {
        const std::size_t length = FontEntryEnd(after) - after;
        SetFontName(word.HasParameter ? word.Parameter : 0,
                    length > MaxFontEntryLength ? std::string_view() : text_.substr(after, length));
    } else if (word.Name == "*") {
        // Skipping lasts until the group closes, because EndGroup brings back the destination
        // saved at its opening brace.
        state_.Destination = DestinationSkipped;
    } else if (word.Name == "fcharset" && word.HasParameter) {
        SetFontCharset(word.Parameter);
    }
}

// Where a font definition that starts at from ends: the first ";" at which as many "{" as "}"
// have been read since from, or the end of the text. A definition also ends with the group that
// holds it, so that a missing ";" does not pull the fonts after it into it.
std::size_t Outputter::FontEntryEnd(std::size_t from) {
    // Built once, at the first font, so that many definitions do not each scan the text again. The
    // extra element makes from valid at the very end of the text.
    if (braceDepth_.empty()) {
        braceDepth_.resize(text_.size() + 1);
        std::int32_t depth = 0;
        for (std::size_t k = 0; k < text_.size(); ++k) {
            // The depth is the one before the character itself, so a closing brace is listed at
            // the depth of the content it closes. In "{\f0 Arial;}" the name, the semicolon and
            // the closing brace all have depth 1, and the search from the name finds the semicolon
            // first.
            braceDepth_[k] = depth;
            if (text_[k] == ';') semicolonsAtDepth_[depth].push_back(k);
            if (text_[k] == '}') closingBracesAtDepth_[depth].push_back(k);
            if (text_[k] == '{') ++depth;
            if (text_[k] == '}') --depth;
        }
        braceDepth_[text_.size()] = depth;
    }
    const std::int32_t depth = braceDepth_[from];
    return std::min(FirstAtOrAfter(semicolonsAtDepth_, depth, from, text_.size()),
                    FirstAtOrAfter(closingBracesAtDepth_, depth, from, text_.size()));
}

// The table's place in the source: the "{" of the group that holds it. A table written straight
// into the outermost group has no place of its own that could be replaced.
std::int32_t Outputter::TableOpener() const {
    if (groupOffsets_.size() < 2) return -1;
    return static_cast<std::int32_t>(groupOffsets_.back());
}

// Reads the colour table at once, up to the "}" that closes it, and returns where that brace
// stands (the end of the text when it is missing).
std::size_t Outputter::ReadColourTable(std::size_t from) {
    colourTableStart_ = TableOpener();
    const std::size_t close = std::min(text_.find('}', from), text_.size());
    std::string entry;
    for (std::size_t k = from; k < close; ++k) {
        // An empty entry is stored as well, which keeps the numbering right: in
        // "\colortbl;\red255;" entry 0 is empty and \cf1 finds the red.
        if (text_[k] == ';') {
            AddColour(std::move(entry));
            entry.clear();
        } else if (text_[k] != '\r' && text_[k] != '\n') {
            entry += text_[k];
        }
    }
    // A last colour without its semicolon still counts.
    if (!entry.empty()) AddColour(std::move(entry));
    // The recorded end includes the closing brace, while the returned position is the brace
    // itself, so that Walk still sees it and ends the group.
    colourTableEnd_ = static_cast<std::int32_t>(std::min(close + 1, text_.size()));
    return close;
}

// Sorts keywords by numeric range, so it depends on the order of the keyword constants; a new one
// must be placed within the range of its kind.
void Outputter::DoKeyword(int keyword, const Word& word, std::size_t offset) {
    if (keyword <= KwColour)
        DoCharacterKeyword(keyword, word);
    else if (keyword >= KwPar && keyword <= KwSectionColumnBreak)
        DoParagraphKeyword(keyword, word, offset);
    else if (keyword == KwFontTable) {
        state_.Destination = DestinationFontTable;
        // Only remembered here; Walk turns it into the table's start when the table closes.
        fontTableOpener_ = TableOpener();
    } else if (keyword == KwColourTable) {
        state_.Destination = DestinationColourTable;
    } else if (keyword == KwBinary) {
        if (word.HasParameter && word.Parameter > 0) {
            state_.Escape = 1;
            binaryLeft_ = word.Parameter;
        }
    } else if (keyword >= KwFirstDestination) {
        state_.Destination = DestinationSkipped;
    } else if (keyword >= KwBackslash && keyword <= KwCloseBrace) {
        // For an escaped backslash or brace the word's name is the character itself, so it can be
        // written as text. EscapeText escapes it again where the output needs that.
        WriteText(offset, word.Name);
    } else {
        const char byte = static_cast<char>(SpecialCharForKeyword(keyword));
        WriteText(offset, std::string_view(&byte, 1));
    }
}

void Outputter::DoCharacterKeyword(int keyword, const Word& word) {
    // A bare \b switches on, as does any parameter other than 0; \b0 switches off.
    const std::int32_t on = !word.HasParameter || word.Parameter != 0;
    const auto orDefault = [&word](std::int32_t fallback) { return word.HasParameter ? word.Parameter : fallback; };
    switch (keyword) {
        case KwBold:
            SetCharProperty(Bold, on);
            break;
        case KwStrike:
            SetCharProperty(Strike, on);
            break;
        case KwUnderline:
            SetCharProperty(Underline, on);
            break;
        case KwUnderlineNone:
            SetCharProperty(Underline, 0);
            break;
        case KwItalic:
            SetCharProperty(Italic, on);
            break;
        case KwPlain:
            // Font and colour keep their values here; only the effects and the size go back, the
            // size to 24 half-points, which is 12 points.
            for (int p : {Bold, Strike, Underline, Italic}) SetCharProperty(p, 0);
            SetCharProperty(Size, 24);
            break;
        case KwDefaultFont:
            // Writes nothing by itself. The default font takes effect when text arrives with no
            // font chosen, and in MakeCharFormat.
            defaultFont_ = orDefault(Unset);
            break;
        case KwFont:
            SetCharProperty(Font, orDefault(0));
            break;
        case KwFontSize:
            SetCharProperty(Size, orDefault(24));
            break;
        default:
            SetCharProperty(Colour, orDefault(0));
            break;
    }
}

void Outputter::DoParagraphKeyword(int keyword, const Word& word, std::size_t offset) {
    const auto orDefault = [&word](std::int32_t fallback) { return word.HasParameter ? word.Parameter : fallback; };
    switch (keyword) {
        case KwPar:
        case KwLine:
            EndParagraph(offset);
            break;
        case KwPage:
            PageOrColumnBreak(offset, BreakPage);
            break;
        case KwColumnBreak:
            PageOrColumnBreak(offset, BreakColumn);
            break;
        case KwAlignLeft:
            SetParaProperty(Alignment, PFA_LEFT);
            break;
        case KwAlignCentre:
            SetParaProperty(Alignment, PFA_CENTER);
            break;
        case KwAlignRight:
            SetParaProperty(Alignment, PFA_RIGHT);
            break;
        case KwFirstIndent:
            SetParaProperty(FirstIndent, orDefault(0));
            break;
        case KwLeftIndent:
            SetParaProperty(LeftIndent, orDefault(0));
            break;
        case KwRightIndent:
            SetParaProperty(RightIndent, orDefault(0));
            break;
        case KwTabStop:
            if (word.HasParameter && word.Parameter != 0) AddTab(word.Parameter);
            break;
        case KwTabCentre:
        case KwTabRight:
            // The kind word comes before its \tx, so it is stored at the index the next stop will
            // take. With two stops set, \tqc marks entry 2 and the following \tx fills position 2.
            if (state_.TabCount < MaxTabStops)
                state_.Kinds[static_cast<std::size_t>(state_.TabCount)] = keyword == KwTabCentre ? TabCentre : TabRight;
            break;
        case KwParagraphDefaults:
            // ResetParagraph clears only the tab stops from the state; alignment and indents are
            // reset by the setters after it, which write just what differs.
            ResetParagraph();
            SetParaProperty(Alignment, PFA_LEFT);
            for (int p : {FirstIndent, LeftIndent, RightIndent}) SetParaProperty(p, 0);
            break;
        case KwSection:
            SectionBreak(offset);
            break;
        case KwColumns:
            SetColumns(orDefault(1));
            break;
        case KwColumnGap:
            SetColumnGap(orDefault(720));
            break;
        case KwSectionNoBreak:
            SectionBreakKind(BreakNone);
            break;
        case KwSectionPageBreak:
            SectionBreakKind(BreakPage);
            break;
        default:
            SectionBreakKind(BreakColumn);
            break;
    }
}

// Refuses nesting beyond the limit, which stops the walk and bounds the saved states. groups_ and
// groupOffsets_ grow and shrink together, as TableOpener reads the latter for the innermost open
// group.
bool Outputter::BeginGroup(std::size_t offset) {
    if (groups_.size() >= MaxGroupDepth) return false;
    if (Writes(OutputRtfGroup)) out_ += "{";
    groups_.push_back(state_);
    groupOffsets_.push_back(offset);
    state_.Escape = 0;
    return true;
}

bool Outputter::EndGroup() {
    if (groups_.empty()) return false;
    // This must run before state_ is replaced, since the setters find out what to write by
    // comparing with the inner state. The outermost group needs it only for HTML, where tags still
    // open have to be closed.
    if (groups_.size() > 1 || mode_ == OutputHtml) RestoreOutput(groups_.back());
    state_ = groups_.back();
    groups_.pop_back();
    groupOffsets_.pop_back();
    if (Writes(OutputRtfGroup)) out_ += "}";
    return true;
}

// Brings the output back to the formatting of the group around the one that ends.
void Outputter::RestoreOutput(const State& saved) {
    for (int p = 0; p < CharPropertyCount; ++p) SetCharProperty(p, saved.Char[static_cast<std::size_t>(p)]);
    // Only the stops that both states have are compared, because a different count already settles
    // the matter.
    const auto count = static_cast<std::size_t>(std::min(state_.TabCount, saved.TabCount));
    bool tabsDiffer = state_.TabCount != saved.TabCount;
    for (std::size_t t = 0; t < count && !tabsDiffer; ++t)
        tabsDiffer = state_.TabPositions[t] != saved.TabPositions[t] || state_.Kinds[t] != saved.Kinds[t];
    if (tabsDiffer) {
        ResetParagraph();
        // The kinds go first so that every stop added again keeps its own.
        state_.Kinds = saved.Kinds;
        for (std::size_t t = 0; t < static_cast<std::size_t>(saved.TabCount); ++t) AddTab(saved.TabPositions[t]);
        state_.Align = PFA_LEFT;
        state_.Indents.fill(0);
    }
    SetParaProperty(Alignment, saved.Align);
    SetParaProperty(FirstIndent, saved.Indents[0]);
    SetParaProperty(LeftIndent, saved.Indents[1]);
    SetParaProperty(RightIndent, saved.Indents[2]);
}

// The counter follows the document's own positions: one per text byte and one per paragraph end.
// Neither the length of a terminator nor that of an HTML or RTF escape affects it.
void Outputter::MapPosition(std::size_t offset) {
    if (!positionMap_.empty()) positionMap_[offset] = counter_;
    ++counter_;
}

void Outputter::WriteText(std::size_t offset, std::string_view bytes) {
    if (state_.Destination == DestinationFontTable) {
        // A name can arrive in several pieces, for instance around a hex escape, so the pieces are
        // appended, and the semicolon that ends the definition is cut off. With no valid font open
        // the text is dropped.
        if (fontBeingDefined_ >= 0) {
            if (bytes.ends_with(';')) bytes.remove_suffix(1);
            fontNames_[static_cast<std::size_t>(fontBeingDefined_)].append(bytes);
        }
        return;
    }
    if (state_.Destination != DestinationText) return;
    // The held-back terminator goes out first, and the font and colour words next, so that they
    // stand in front of the text they apply to.
    FlushParagraphEnd();
    // The default font and colour 0 are settled only when real text appears, so a group without
    // text does not write them.
    if (state_.Char[Font] == Unset && defaultFont_ != Unset) SetCharProperty(Font, defaultFont_);
    if (state_.Char[Colour] == Unset && !noPlain_) SetCharProperty(Colour, 0);
    if (mode_ >= OutputPlainText && mode_ <= OutputRtfGroup) out_ += EscapeText(std::string(bytes), mode_);
    for (std::size_t k = 0; k < bytes.size(); ++k) MapPosition(offset + k);
    if (mode_ == OutputDocument) CurrentSegment().Text.append(bytes);
}

void Outputter::EndParagraph(std::size_t offset) {
    if (state_.Destination != DestinationText) return;
    if (mode_ == OutputDocument) {
        // The paragraph that this end closes must exist even when nothing was written into it.
        CurrentParagraph();
        // The new paragraph takes over the current paragraph and character formats, as RTF
        // formatting carries on past a paragraph end.
        document_->Paragraphs.push_back(NewParagraph());
    }
    MapPosition(offset);
    // Writes the terminator of the paragraph before, then holds back this one. In plain text
    // "a\par\par b" gives two line ends between a and b, while the terminator after "a\par" at the
    // end of the text stays unwritten.
    FlushParagraphEnd();
    pending_ = true;
    pendingTerminator_ = Terminator(mode_);
}

void Outputter::FlushParagraphEnd() {
    if (!pending_) return;
    out_ += pendingTerminator_;
    pendingTerminator_.clear();
    pending_ = false;
}

void Outputter::PageOrColumnBreak(std::size_t offset, int kind) {
    // A break needs a paragraph end before it. When \par has just been read that end already
    // exists, so "\par\page" makes one paragraph end, not two.
    if (!pending_) EndParagraph(offset);
    FlushParagraphEnd();
    if (state_.Destination != DestinationText) return;
    if (mode_ == OutputRtfGroup) out_ += kind == BreakPage ? "\\page " : "\\column ";
    // The break is stored with the paragraph that starts after it, which EndParagraph has already
    // appended.
    if (mode_ == OutputDocument) CurrentParagraph().Break = kind;
}

void Outputter::SectionBreak(std::size_t offset) {
    if (!pending_) EndParagraph(offset);
    FlushParagraphEnd();
    if (state_.Destination != DestinationText) return;
    if (mode_ == OutputRtfGroup) out_ += "\\sect\\sectd ";
    if (mode_ == OutputDocument) {
        // These are the values of a section that says nothing more; \cols and the break-kind words
        // that follow \sect overwrite them in the same paragraph.
        CurrentParagraph().SectionColumns = 1;
        CurrentParagraph().Break = BreakPage;
    }
}

void Outputter::SectionBreakKind(int kind) {
    if (state_.Destination != DestinationText) return;
    // Indexed by the break kind, so the words must stay in the order of the constants BreakNone,
    // BreakPage and BreakColumn.
    static constexpr const char* Words[] = {"\\sbknone ", "\\sbkpage ", "\\sbkcol "};
    if (mode_ == OutputRtfGroup) out_ += Words[kind];
    if (mode_ == OutputDocument) CurrentParagraph().Break = kind;
}

void Outputter::SetColumns(int count) {
    if (state_.Destination != DestinationText) return;
    if (mode_ == OutputRtfGroup) out_ += "\\cols" + std::to_string(count) + " ";
    if (mode_ == OutputDocument) CurrentParagraph().SectionColumns = count;
}

void Outputter::SetColumnGap(int gap) {
    if (state_.Destination != DestinationText) return;
    if (mode_ == OutputRtfGroup) out_ += "\\colsx" + std::to_string(gap) + " ";
    if (mode_ == OutputDocument) CurrentParagraph().ColumnGap = gap;
}

// Records the value even in a skipped destination, where it writes nothing; EndGroup puts the old
// state back. Text modes get a tag or a word, a document gets a segment with the new format.
void Outputter::SetCharProperty(int property, std::int32_t value) {
    std::int32_t& current = state_.Char[static_cast<std::size_t>(property)];
    if (current == value) return;
    current = value;
    if (state_.Destination != DestinationText) return;
    if (mode_ == OutputHtml && property <= Strike) {
        out_ += value == 1 ? "<" : "</";
        out_ += "buis"[property];
        out_ += ">";
    } else if (mode_ == OutputRtfGroup && value != Unset) {
        // Going back to unset writes no RTF, as there is no word for it.
        out_ += "\\";
        out_ += CharKeywords[property];
        if (property <= Strike && value == 0) out_ += "0";
        // The source's font number means nothing in the merged output, so the font's raw entry is
        // exchanged for its number in the merge context. Colours below work the same way, with an
        // empty entry standing in for a number outside the table.
        if (property == Font && merge_ && value >= 0 && static_cast<std::size_t>(value) < fontEntries_.size())
            out_ += std::to_string(merge_->FontIndex(fontEntries_[static_cast<std::size_t>(value)]));
        if (property == Colour && merge_) {
            const bool inside = value >= 0 && static_cast<std::size_t>(value) < colourEntries_.size();
            out_ += std::to_string(merge_->ColourIndex(inside ? colourEntries_[static_cast<std::size_t>(value)] : ""));
        }
        if (property == Size) out_ += std::to_string(value);
        out_ += " ";
    } else if (mode_ == OutputDocument) {
        FormattedTextSegment& segment = CurrentSegment();
        // A segment without text is given the new format in place, so "\b\i x" makes one segment
        // instead of leaving empty ones behind.
        if (segment.Text.empty())
            segment.Format = MakeCharFormat();
        else
            CurrentParagraph().Segments.push_back(std::make_unique<FormattedTextSegment>(MakeCharFormat()));
    }
}

void Outputter::SetParaProperty(int property, std::int32_t value) {
    // The indents follow the alignment in the property numbers, hence the minus 1: first, left and
    // right use entries 0, 1 and 2, and the letters "flr" below give \fi, \li and \ri in that
    // order.
    std::int32_t& current =
        property == Alignment ? state_.Align : state_.Indents[static_cast<std::size_t>(property - 1)];
    if (current == value) return;
    current = value;
    // A paragraph property belongs to the next paragraph, so the terminator of the last one has to
    // be written before it.
    FlushParagraphEnd();
    if (state_.Destination != DestinationText) return;
    if (mode_ == OutputRtfGroup) {
        if (property == Alignment) {
            out_ += "\\q";
            out_ += value == PFA_RIGHT ? 'r' : value == PFA_CENTER ? 'c' : 'l';
        } else {
            out_ += "\\";
            out_ += "flr"[property - 1];
            out_ += 'i';
            out_ += std::to_string(value);
        }
        out_ += " ";
    }
    if (mode_ == OutputDocument) CurrentParagraph().Format = MakeParaFormat();
}

void Outputter::AddTab(std::int32_t position) {
    // Stops beyond the limit are dropped, which keeps the index within the fixed arrays.
    if (state_.TabCount >= MaxTabStops) return;
    const auto index = static_cast<std::size_t>(state_.TabCount++);
    state_.TabPositions[index] = position;
    FlushParagraphEnd();
    if (state_.Destination != DestinationText) return;
    if (mode_ == OutputRtfGroup) {
        // The kind travels with the stop, so that a centred or right stop stays one.
        if (state_.Kinds[index] == TabCentre) out_ += "\\tqc";
        if (state_.Kinds[index] == TabRight) out_ += "\\tqr";
        out_ += "\\tx" + std::to_string(position);
    }
    if (mode_ == OutputDocument) {
        FormattedTextParagraph& paragraph = CurrentParagraph();
        paragraph.Format = MakeParaFormat();
        // The paragraph format carries only the positions, so the kinds are copied to the
        // paragraph separately, and both have to be updated together.
        std::copy_n(state_.Kinds.begin(), state_.TabCount, paragraph.Kinds.begin());
    }
}

void Outputter::ResetParagraph() {
    // With no stops set there is nothing to clear, and no \pard is written.
    if (state_.TabCount == 0) return;
    state_.TabCount = 0;
    state_.Kinds.fill(TabLeft);
    FlushParagraphEnd();
    if (state_.Destination != DestinationText) return;
    if (mode_ == OutputRtfGroup) out_ += "\\pard ";
    if (mode_ == OutputDocument) {
        FormattedTextParagraph& paragraph = CurrentParagraph();
        paragraph.Format = MakeParaFormat();
        paragraph.Kinds.fill(TabLeft);
    }
}

std::unique_ptr<FormattedTextParagraph> Outputter::NewParagraph() const {
    return std::make_unique<FormattedTextParagraph>(MakeParaFormat(), state_.Kinds.data(), MakeCharFormat());
}

// For document output only. An empty document gets its first paragraph on demand; one that already
// holds paragraphs is continued in its last.
FormattedTextParagraph& Outputter::CurrentParagraph() {
    if (document_->Paragraphs.empty()) document_->Paragraphs.push_back(NewParagraph());
    return *document_->Paragraphs.back();
}

FormattedTextSegment& Outputter::CurrentSegment() {
    FormattedTextParagraph& paragraph = CurrentParagraph();
    if (paragraph.Segments.empty())
        paragraph.Segments.push_back(std::make_unique<FormattedTextSegment>(MakeCharFormat()));
    return *paragraph.Segments.back();
}

// Lays the current state over the default format, so whatever was never set keeps the default's
// value.
CharFormat Outputter::MakeCharFormat() const {
    CharFormat format = defaultFormat_;
    const auto& c = state_.Char;
    if (c[Size] != Unset) {
        // \fs counts half-points and the height is in twips, so \fs24 gives 240. The product is
        // formed in 64 bits because a clamped parameter times 10 does not fit into 32.
        format.Height = ClampSet(static_cast<std::int64_t>(c[Size]) * 10);
        format.Mask |= CFM_SIZE;
    }
    format.SetEffect(CFM_BOLD, CFE_BOLD, c[Bold] == 1);
    format.SetEffect(CFM_STRIKEOUT, CFE_STRIKEOUT, c[Strike] == 1);
    format.SetEffect(CFM_UNDERLINE, CFE_UNDERLINE, c[Underline] == 1);
    format.SetEffect(CFM_ITALIC, CFE_ITALIC, c[Italic] == 1);
    const std::int32_t font = c[Font] != Unset ? c[Font] : defaultFont_;
    // A number outside the table leaves the default face. fontCharsets_ is read under the same
    // test, which holds because SetFontName resizes the font vectors together.
    if (font != Unset && font >= 0 && static_cast<std::size_t>(font) < fontNames_.size()) {
        format.SetFace(fontNames_[static_cast<std::size_t>(font)]);
        format.CharSet = fontCharsets_[static_cast<std::size_t>(font)];
        format.Mask |= CFM_FACE | CFM_CHARSET;
    }
    // An empty entry, such as the usual first one, stands for the automatic colour and leaves the
    // default's colour alone.
    const std::int32_t colour = c[Colour];
    if (colour != Unset && colour >= 0 && static_cast<std::size_t>(colour) < colourEntries_.size() &&
        !colourEntries_[static_cast<std::size_t>(colour)].empty()) {
        format.TextColour = ColourOfEntry(colourEntries_[static_cast<std::size_t>(colour)]);
        format.Mask |= CFM_COLOR;
        // A colour of its own is not the automatic one.
        format.Effects &= ~CFE_AUTOCOLOR;
    }
    return format;
}

ParaFormat Outputter::MakeParaFormat() const {
    ParaFormat format;
    format.Alignment = static_cast<std::uint16_t>(state_.Align);
    // RTF measures the first line from the left indent, whereas here the start indent is the first
    // line's and the offset shifts the later lines from it. With \li720 and \fi-360 the start is
    // 360 and the offset 360, which puts the later lines at 720.
    format.StartIndent = ClampSet(static_cast<std::int64_t>(state_.Indents[1]) + state_.Indents[0]);
    format.RightIndent = state_.Indents[2];
    format.Offset = ClampSet(-static_cast<std::int64_t>(state_.Indents[0]));
    format.TabCount = static_cast<std::int16_t>(state_.TabCount);
    std::copy_n(state_.TabPositions.begin(), state_.TabCount, format.Tabs.begin());
    format.Mask = PFM_ALIGNMENT | PFM_STARTINDENT | PFM_RIGHTINDENT | PFM_OFFSET | PFM_TABSTOPS;
    return format;
}

void Outputter::AddColour(std::string entry) { colourEntries_.push_back(std::move(entry)); }

void Outputter::SetFontName(std::int32_t font, std::string_view rawEntry) {
    // With no font open, the name and charset that follow are dropped instead of landing on the
    // previous font. The upper bound also limits how far one number can enlarge the vectors.
    if (font < 0 || font > 65535) {
        fontBeingDefined_ = -1;
        return;
    }
    fontBeingDefined_ = font;
    const auto index = static_cast<std::size_t>(font);
    // Fonts may be numbered with gaps, and the numbers between stay as empty entries.
    if (fontEntries_.size() <= index) {
        fontEntries_.resize(index + 1);
        fontNames_.resize(index + 1);
        fontCharsets_.resize(index + 1, 0);
    }
    fontEntries_[index] = rawEntry;
    // A font defined again takes its new name, not the old one with the new one appended.
    fontNames_[index].clear();
    fontCharsets_[index] = 0;
}

void Outputter::SetFontCharset(std::int32_t charset) {
    if (fontBeingDefined_ >= 0)
        fontCharsets_[static_cast<std::size_t>(fontBeingDefined_)] = static_cast<std::uint8_t>(charset);
}

void Outputter::EndOfLife() {
    if (adoptTables_ == 1 && merge_)
        merge_->AdoptTables(colourTableStart_, colourTableEnd_, fontTableStart_, fontTableEnd_, colourEntries_,
                            fontEntries_);
    if (ranges_) {
        // Each offset maps to the first output position at or after it.
        std::int64_t next = counter_;
        // Walking backwards lets each gap take the position that follows it. With a final count of
        // 2, the map -1, -1, 0, -1, 1 becomes 0, 0, 0, 1, 1.
        for (std::size_t k = positionMap_.size(); k-- > 0;) {
            if (positionMap_[k] >= 0) next = positionMap_[k];
            positionMap_[k] = next;
        }
        const auto remap = [this](int& offset) {
            // A negative offset counts as 0, and one at or past the end of the text becomes the
            // end of the output.
            const auto at = static_cast<std::size_t>(std::max(offset, 0));
            offset = static_cast<int>(at < positionMap_.size() ? positionMap_[at] : counter_);
        };
        for (TextRange* range : *ranges_) {
            if (!range) continue;
            remap(range->Start);
            remap(range->End);
        }
    }
    if (mode_ == OutputDocument) {
        auto& paragraphs = document_->Paragraphs;
        // The last \par has already opened a paragraph that received no text. Removing it makes
        // "a\par" a single paragraph; a lone empty paragraph stays.
        if (paragraphs.size() >= 2 && paragraphs.back()->Segments.size() == 1 &&
            paragraphs.back()->Segments.front()->Text.empty())
            paragraphs.pop_back();
    }
}
