// The texts of a light as printed and exported: the clue and explanation in an output format, the
// answer in the document's AnswerStyle, and whole list lines built from the schema macros.
#include "document/Light.h"

#include <algorithm>
#include <array>

#include "document/FieldToken.h"
#include "document/Grid.h"
#include "document/LightAlphabet.h"
#include "richtext/TextConversions.h"

namespace {
// The schema fields, in the order of their item numbers.
constexpr std::array<const char*, Instance::ItemCount> kFieldNames{"number", "clue", "explanation", "enumeration",
                                                                   "answer", "text", "comment"};
constexpr const char* kEnumerationSchema = "Enumeration Schema";
constexpr std::size_t kNumberNameLength = 6;  // "number"
// The longest answer a list line shows.
constexpr std::size_t kAnswerRoom = 1000;
// NumberToken casts 0 to 4 to OutputMode, so this has to grow with that enumeration; a higher mode
// would get the last token.
constexpr int kOutputModes = 5;

// Absent text gives an empty string without calling the converter.
std::string Formatted(const MaybeText& text, OutputMode mode, int adopt, RTFMergeContext* context) {
    if (!text) return "";
    constexpr int kNoPlain = 1;
    return ConvertRtf(*text, mode, adopt, context, nullptr, nullptr, kNoPlain);
}

// A plain clue inside an RTF line is escaped like any other value, so its braces and
// backslashes cannot end the line's groups.
std::string FormattedForLine(const MaybeText& text, OutputMode mode, int adopt, RTFMergeContext* context) {
    if (text && !IsRtf(*text)) return EscapeText(*text, mode);
    return Formatted(text, mode, adopt, context);
}

// "{number}" as each output mode writes it; the enumeration schema is searched for it on every
// layout refresh.
const std::string& NumberToken(OutputMode mode) {
    // Built once, on the first call, and shared by later ones, so the returned reference stays
    // valid.
    static const std::array<std::string, kOutputModes> tokens = [] {
        std::array<std::string, kOutputModes> made;
        for (int m = 0; m < kOutputModes; ++m) made[m] = EscapeText("{number}", static_cast<OutputMode>(m));
        return made;
    }();
    // The clamp keeps at() from throwing for a mode out of range: 7 would give the token at index
    // 4.
    return tokens.at(static_cast<std::size_t>(std::clamp(static_cast<int>(mode), 0, kOutputModes - 1)));
}

// The range is half-open, with end one past the last character. The records are held by pointer,
// so the returned reference survives later additions to the list.
Instance& Append(InstanceList& records, std::size_t start, std::size_t end, int kind, int item, Light* owner) {
    auto record = std::make_unique<Instance>();
    record->start = static_cast<std::uint32_t>(start);
    record->end = static_cast<std::uint32_t>(end);
    record->kind = kind;
    record->item = item;
    record->owner = owner;
    records.push_back(std::move(record));
    return *records.back();
}

// A word starts at the first letter, even behind characters the dictionary does not know, and after
// a blank or a hyphen.
bool StartsWord(const std::string& out, int letters) { return letters == 0 || out.back() == ' ' || out.back() == '-'; }
}  // namespace

// Plain text goes through the converter here too, whereas ClueLine escapes it.
std::string Light::FormattedClue(OutputMode mode, int adopt, RTFMergeContext* context) const {
    return Formatted(clue_, mode, adopt, context);
}

std::string Light::FormattedExplanation(OutputMode mode, int adopt, RTFMergeContext* context) const {
    return Formatted(explanation_, mode, adopt, context);
}

// Returns 2 for a complete answer and 0 otherwise. Suppose the dictionary gives capitals and does
// not know the blank: "ice age" becomes "ICEAGE" in style 0, "ICE AGE" in 1, "ice age" in 2, "Ice
// Age" in 3 and "Ice age" in 4. With plain set, backslash and '.' lose their special meaning.
int Light::FormatAnswer(const std::string& text, std::string& out, std::size_t size, bool plain, int style) const {
    out.clear();
    // The size counts like a character buffer with a terminator, so at most size - 1 characters
    // are written and a size of 1 leaves no room.
    if (size <= 1) return 0;
    bool complete = true;
    int letters = 0;
    const KZDictionaryList* list = Dictionaries();
    std::optional<bool> known;  // asked once, at the first character that needs the dictionary
    for (std::size_t k = 0; k < text.size() && out.size() + 1 < size; ++k) {
        const char c = text[k];
        // An escaped character is copied in any style and counts as a letter, so in style 4 a
        // letter after it is no longer the first.
        if (!plain && c == '\\' && k + 1 < text.size()) {
            out += text[++k];
            ++letters;
            continue;
        }
        if (!plain && c == '.') {
            out += '.';
            complete = false;
            continue;
        }
        if (!known) known = light_alphabet::FirstValid(list);
        // Without a readable dictionary the code only has to differ from kNoIndex; it is not
        // looked up, because unchanged is then true.
        const int code = *known ? light_alphabet::SymbolCode(*list, 0, c) : 0;
        if (code == KZDictionaryList::Dictionary::kNoIndex) {
            if (style != 0) out += c;
            continue;
        }
        const bool unchanged =
            !*known || style == 2 || (style == 3 && !StartsWord(out, letters)) || (style == 4 && letters > 0);
        out += unchanged ? c : static_cast<char>(list->Letter(0, code));
        ++letters;
    }
    // Too few letters make the answer incomplete only while the light has no text of its own.
    if (letters < LetterCount() && !text_) complete = false;
    return complete ? 2 : 0;
}

// Prefers the shown fill, then the stored answer, then the letters in the cells. 0 means
// incomplete; a complete fill gives 1 and a complete stored answer 2. For cell letters Status
// decides between 1 and 2.
int Light::AnswerText(std::string& out, std::size_t size, int style) {
    const int slot = grid_->CurrentFill();
    if (slot >= 0 && slot < FillSlots && fills_[slot].answer)
        return FormatAnswer(*fills_[slot].answer, out, size, true, style) == 0 ? 0 : 1;
    if (const MaybeText& answer = Answer(true)) return FormatAnswer(*answer, out, size, false, style);
    if (FormatAnswer(Letters(), out, size, false, style) == 0) return 0;
    return Status() == 2 ? 1 : 2;
}

// Puts the enumeration into its schema in place of each number token. Record positions count from
// the start of this field, and ClueLine shifts them to the line.
std::string Light::EnumerationField(OutputMode mode, int adopt, RTFMergeContext* context, InstanceList* records) {
    std::string enumeration = EnumerationText();
    // Cut before escaping, since a cut in the escaped text could fall inside an escape sequence.
    if (enumeration.size() > kAnswerRoom) enumeration.resize(kAnswerRoom);
    if (enumeration.empty()) {
        // An empty enumeration still gets a record of zero length, so the field keeps its place in
        // the line; the schema is not written.
        if (records) Append(*records, 0, 0, Instance::LightItem, Instance::Enumeration, this);
        return "";
    }
    std::string text = grid_->MacroText(kEnumerationSchema, true, mode, adopt, context);
    const std::string escaped = EscapeText(enumeration, mode);
    Instance* whole =
        records ? &Append(*records, 0, text.size(), Instance::Field, Instance::FirstSchema, this) : nullptr;
    const std::string& token = NumberToken(mode);
    // The search resumes behind the inserted value, so an enumeration that itself contains the
    // token is not expanded again.
    for (std::size_t at = text.find(token); at != std::string::npos; at = text.find(token, at + escaped.size())) {
        text.replace(at, token.size(), escaped);
        if (!records) continue;
        Append(*records, at, at + escaped.size(), Instance::LightItem, Instance::Enumeration, this);
        // Signed, because the value is often shorter than the token: "5" for an 8-character
        // "{number}" gives -7.
        const auto delta = static_cast<std::int64_t>(escaped.size()) - static_cast<std::int64_t>(token.size());
        records->push_back(whole->Split(static_cast<std::uint32_t>(at), static_cast<std::uint32_t>(token.size()),
                                        kNumberNameLength, delta));
    }
    return text;
}

// Apart from the enumeration, whose records come from EnumerationField, a value adds no records
// here; ClueLine does that.
std::string Light::FieldValue(int item, OutputMode mode, int adopt, RTFMergeContext* context, InstanceList* records) {
    switch (item) {
        case Instance::Number:
            return EscapeText(NumberText(true, nullptr), mode);
        case Instance::Clue:
            return FormattedForLine(clue_, mode, adopt, context);
        case Instance::Explanation:
            return FormattedForLine(explanation_, mode, adopt, context);
        case Instance::Enumeration:
            return EnumerationField(mode, adopt, context, records);
        case Instance::Answer: {
            std::string answer;
            // The extra 1 is the place FormatAnswer holds back, so kAnswerRoom characters can be
            // shown. The result is ignored, as incomplete answers are printed too.
            FormatAnswer(Answer(true).value_or(""), answer, kAnswerRoom + 1, false,
                         grid_->SettingValue(GridSetting::AnswerStyle));
            return EscapeText(answer, mode);
        }
        case Instance::Text:
            return EscapeText(text_.value_or(""), mode);
        default:
            return EscapeText(comment_.value_or(""), mode);
    }
}

// Replaces the known field tokens from left to right and, when records are wanted, notes where
// each value ends up.
std::string Light::ClueLine(const std::string& schema, OutputMode mode, int adopt, RTFMergeContext* context,
                            InstanceList* records) {
    // The caller must have appended the line's own record last, because that is the one split at
    // each field. With an empty list the fields are still recorded but nothing is split.
    Instance* line = records && !records->empty() ? records->back().get() : nullptr;
    std::string text = schema;
    std::size_t at = 0;
    while (const std::optional<FieldToken> token = FieldToken::Next(text, at, mode)) {
        const auto field = std::find(kFieldNames.begin(), kFieldNames.end(), token->name);
        const std::size_t start = token->start;
        const std::size_t tokenLength = token->length;
        if (field == kFieldNames.end()) {
            // An unknown name stays in the text as written; moving past it keeps the loop from
            // finding it again.
            at = start + tokenLength;
            continue;
        }
        const int item = static_cast<int>(field - kFieldNames.begin());
        // Marks where this field's records begin. Those FieldValue adds count from the value's
        // start, so a record at 0 to 3 in a value placed at 10 moves to 10 to 13.
        const std::size_t before = records ? records->size() : 0;
        const std::string value = FieldValue(item, mode, adopt, context, records);
        text.replace(start, tokenLength, value);
        if (records) {
            for (std::size_t k = before; k < records->size(); ++k) {
                (*records)[k]->start += static_cast<std::uint32_t>(start);
                (*records)[k]->end += static_cast<std::uint32_t>(start);
            }
            // The enumeration has already added its own records, even when empty, so a second one
            // here would be a duplicate.
            if (item != Instance::Enumeration)
                Append(*records, start, start + value.size(), Instance::LightItem, item, this);
            if (line) {
                // A 6-character token replaced by a 20-character value gives 14.
                const auto delta = static_cast<std::int64_t>(value.size()) - static_cast<std::int64_t>(tokenLength);
                records->push_back(line->Split(static_cast<std::uint32_t>(start),
                                               static_cast<std::uint32_t>(tokenLength),
                                               static_cast<std::uint32_t>(token->name.size()), delta));
            }
        }
        // Continues behind the value, so braces inside a clue are not taken for fields.
        at = start + value.size();
    }
    return text;
}
