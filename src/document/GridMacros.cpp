#include <algorithm>
#include <array>

#include "document/FieldToken.h"
#include "document/Grid.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

// The document's named macros: the built-in ones that shape layouts and clue lists, with the
// texts they fall back on while empty, and the user's own. The grid character and literal braces
// are held as field markers, so layout does not read them, and turn back into characters on request.

namespace {
const char* const kEmptyRtf =
    "{\\rtf1 {\\fonttbl{\\f0\\fswiss\\fprq2\\fcharset0 Arial;}}{\\colortbl ;}\\f0\\fs24 \\par }";
const std::array<const char*, Grid::BuiltInMacroCount> kMacroDefaults{
    kEmptyRtf,
    kEmptyRtf,
    kEmptyRtf,
    " ({number})",
    "{number}\t{clue}{enumeration}\r\n",
    "{number}\t{answer}. {comment}\r\n\t{explanation}\r\n",
    "{number} {answer}. ",
};

// The fields that stand for one character while a text is laid out.
struct CharacterField {
    const char* name;
    char character;
};
constexpr std::array<CharacterField, 3> kCharacterFields{{{"Grid", '\x07'}, {"Lbrace", '\x1e'}, {"Rbrace", '\x1f'}}};

// Turns every marker of a character field back into its character; markers are found as the
// next opening brace and the first closing brace after it.
void RestoreFields(std::string& text, OutputMode mode) {
    std::size_t at = 0;
    while (const std::optional<FieldToken> token = FieldToken::Next(text, at, mode)) {
        const auto field = std::find_if(kCharacterFields.begin(), kCharacterFields.end(),
                                        [&](const CharacterField& f) { return token->name == f.name; });
        if (field == kCharacterFields.end()) {
            at = token->start + token->length;
            continue;
        }
        text.replace(token->start, token->length, 1, field->character);
        at = token->start + 1;
    }
}
}  // namespace

void Grid::AddMacro(const std::string& name) {
    const bool exists = std::any_of(macros_.begin(), macros_.end(), [&](const Macro& m) { return m.name == name; });
    if (!exists) macros_.push_back({name, ""});
}

void Grid::RemoveMacro(const std::string& name) {
    const auto found = std::find_if(macros_.begin() + BuiltInMacroCount, macros_.end(),
                                    [&](const Macro& m) { return m.name == name; });
    if (found != macros_.end()) macros_.erase(found);
}

bool Grid::TestMacroName(const std::string& name, bool userOnly) const {
    // A name with these characters would not read back from a saved document as the same macro.
    if (name.empty() || name.find_first_of("={}\r\n") != std::string::npos) return false;
    const auto first = macros_.begin() + (userOnly ? BuiltInMacroCount : 0);
    const bool found = std::any_of(first, macros_.end(), [&](const Macro& m) { return m.name == name; });
    return userOnly ? found : !found;
}

std::string Grid::MacroName(std::size_t index) const { return index < macros_.size() ? macros_[index].name : ""; }

std::string Grid::MacroNames(std::size_t first) const {
    std::string names;
    for (std::size_t index = first; index < macros_.size(); ++index)
        names += (index > first ? "\n" : "") + macros_[index].name;
    return names;
}

void Grid::SetMacro(const std::string& name, const std::string& value, bool append) {
    const auto macro = std::find_if(macros_.begin(), macros_.end(), [&](const Macro& m) { return m.name == name; });
    if (macro == macros_.end()) return;
    const OutputMode mode = IsRtf(value) ? OutputRtfGroup : OutputPlainText;
    std::string text;
    for (char c : value) {
        const auto field = std::find_if(kCharacterFields.begin(), kCharacterFields.end(),
                                        [&](const CharacterField& f) { return f.character == c; });
        text += field == kCharacterFields.end() ? std::string(1, c) : Grid::FieldMarker(field->name, mode);
    }
    if (!append) macro->value.clear();
    if (!macro->value.empty()) macro->value += "\r\n";
    macro->value += text;
}

std::string Grid::MacroText(const std::string& name, bool restore, OutputMode mode, int adopt,
                            RTFMergeContext* context) const {
    const auto found = std::find_if(macros_.begin(), macros_.end(), [&](const Macro& m) { return m.name == name; });
    if (found == macros_.end()) return "";
    const std::size_t index = static_cast<std::size_t>(found - macros_.begin());
    const std::string value =
        found->value.empty() && index < kMacroDefaults.size() ? kMacroDefaults[index] : found->value;
    const bool rtf = IsRtf(value);
    std::string result = rtf ? ConvertRtf(value, mode, adopt, context) : EscapeText(value, mode);
    if (restore) RestoreFields(result, mode != OutputNone ? mode : (rtf ? OutputRtfGroup : OutputPlainText));
    return result;
}
