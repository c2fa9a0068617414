/*
 * Translates between the letters in a light's cells and the answer behind them. Dictionaries picks
 * the list the other methods ask, and WalkCells reads the cells as one dictionary's letter codes.
 * Cell changes are picked up late: Answer(true) finds textDirty_ set, rebuilds the grid text and
 * lets FindAnswerWord look for a fitting word. DeriveText goes the other way, from a given answer
 * to the grid text, with AnswerToText doing the conversion for coupled lights.
 */
#include "document/Light.h"

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionary.h"
#include "document/Gimmick.h"
#include "document/Grid.h"
#include "document/LightAlphabet.h"

#include <algorithm>
#include <string>
#include <string_view>
#include <vector>

// A light as its dictionaries see it: the cells' letters as each dictionary's letter codes, the
// answer found for a complete light (a dictionary word that fits its gimmick) and the grid text
// derived from an answer typed in. Apart from Light.cpp because it needs the dictionaries.

namespace {
// Marks a position whose letter is open: an empty cell or a '.'. Real letter codes have to stay
// below this value.
constexpr unsigned char kUnknownCode = 254;
// Ends the buffer of EncodeLetters and, as a word's first byte, the words of InputEngine. Answer
// also tests for it to detect letters the dictionary lacks, so kNoIndex has to narrow to this
// value.
constexpr unsigned char kNoCode = 255;
constexpr int kNoIndex = KZDictionaryList::Dictionary::kNoIndex;
// Characters an ipuz enumeration reads as lengths or markup; a literal one is escaped.
constexpr std::string_view kIpuzEscapes = "*^+=;`0123456789";
constexpr char kIpuzEscape = '`';

using light_alphabet::FirstValid;
using light_alphabet::SymbolCode;

// What the cells hold for one dictionary: the grid text, the answer (letters the dictionary does
// not know escaped) and the letter codes. Incomplete when a cell is empty, in conflict or unknown.
struct CellWalk {
    std::string grid;
    std::string answer;
    std::vector<unsigned char> codes;
    bool complete = true;
};

// The three results grow together, one code per grid character, while answer gains a backslash
// before each letter dictionary i does not know. With only the hyphen unknown, cells A, -, B give
// grid "A-B" and answer "A\-B".
CellWalk WalkCells(const std::vector<Cell*>& cells, const KZDictionaryList& list, int i) {
    CellWalk walk;
    for (const Cell* cell : cells) {
        const MaybeText& letters = cell->GetLetters();
        if (!letters || cell->LetterConflict() || letters->find('.') != std::string::npos) {
            walk.complete = false;
            return walk;
        }
        for (char c : *letters) {
            // Stops at the limit with complete still true; Answer compares the grid's size with
            // LetterCount and so passes over a light that was cut short.
            if (walk.grid.size() >= Light::MaxLetters) return walk;
            const int code = list.LetterIndex(i, static_cast<unsigned char>(c));
            walk.grid += c;
            if (code == kNoIndex) walk.answer += '\\';
            walk.answer += c;
            walk.codes.push_back(static_cast<unsigned char>(code));
        }
    }
    return walk;
}
}  // namespace

// The light's own list takes precedence over the grid's list for its direction. The pointer is
// borrowed, so do not keep it across SetDictionary, which replaces the own list.
KZDictionaryList* Light::Dictionaries() const {
    return dictionaries_ ? dictionaries_.get() : grid_->DictionaryList(IsAcross());
}

// Looks at the light's own list alone; null therefore says nothing about the state of the grid's
// list.
const std::string* Light::FirstInvalidDictionary() const {
    return dictionaries_ ? dictionaries_->FirstInvalid() : nullptr;
}

// Writes each run of known symbols as its length and copies what stands between. If the hyphen is
// unknown, "AB\-CDE" becomes "2-3", and "AB\*CDE" becomes "2`*3" because a bare '*' would be read
// as markup. Without an answer or a readable first dictionary the cell count is returned.
std::string Light::IpuzEnumeration() {
    const MaybeText& answer = Answer(true);
    const KZDictionaryList* list = Dictionaries();
    if (!answer || !FirstValid(list)) return std::to_string(CellCount());
    std::string text;
    const std::string& word = *answer;
    for (std::size_t k = 0; k < word.size();) {
        std::size_t run = 0;
        while (k < word.size() && SymbolCode(*list, 0, word[k]) != kNoIndex) ++run, ++k;
        if (run > 0) text += std::to_string(run);
        if (k < word.size() && word[k] == '\\') ++k;
        if (k >= word.size()) break;
        if (kIpuzEscapes.find(word[k]) != std::string_view::npos) text += kIpuzEscape;
        text += word[k++];
    }
    return text;
}

// Undoes the escapes and turns a bare blank into a comma: "3 4" becomes "3,4" and "2`*3" becomes
// "2*3". An escape mark at the very end has nothing to protect and is dropped.
void Light::SetIpuzEnumeration(const std::string& text) {
    std::string enumeration;
    for (std::size_t k = 0; k < text.size(); ++k) {
        if (text[k] == kIpuzEscape) {
            if (++k < text.size()) enumeration += text[k];
        } else {
            enumeration += text[k] == ' ' ? ',' : text[k];
        }
    }
    SetEnumeration(enumeration);
}

// Without a spec the own list becomes null, so the light falls back to the grid's list and the
// result is true.
bool Light::SetDictionary(const MaybeText& spec, SettingChange change) {
    dictionarySpec_ = spec;
    KZDictionaryList::Handle fresh = spec ? KZDictionaryList::Create(*spec) : nullptr;
    dictionaries_ = std::move(fresh);
    SettingsChanged(change);
    return FirstInvalidDictionary() == nullptr;
}

char Light::MapLetterCode(char character) const {
    const KZDictionaryList* list = Dictionaries();
    if (!FirstValid(list)) return character;
    return static_cast<char>(list->CanonicalChar(0, static_cast<unsigned char>(character)));
}

// Builds plain text and codes side by side: a backslash keeps the next character literally, '.'
// stays open, and other characters the dictionary does not know are dropped. With a gimmick, the
// codes are then matched to find what is entered in the grid.
std::string Light::AnswerToText(const std::string& answer) const {
    const KZDictionaryList* list = Dictionaries();
    if (!FirstValid(list)) return answer.substr(0, MaxLetters);
    const KZDictionaryList::Dictionary& dictionary = list->DictionaryAt(0);
    std::string text;
    std::vector<unsigned char> codes;
    for (std::size_t k = 0; k < answer.size() && text.size() < MaxLetters; ++k) {
        const char c = answer[k];
        if (c == '\\' && k + 1 < answer.size()) {
            const char literal = answer[++k];
            if (literal == '.') continue;
            text += literal;
            codes.push_back(static_cast<unsigned char>(SymbolCode(*list, 0, literal)));
        } else if (c == '.') {
            text += '.';
            codes.push_back(kUnknownCode);
        } else if (const int code = SymbolCode(*list, 0, c); code != kNoIndex) {
            text += static_cast<char>(dictionary.Letter(code));
            codes.push_back(static_cast<unsigned char>(code));
        }
    }
    const int count = LetterCount();
    if (Gimmick(nullptr) == 0 || count > MaxCodedLetters || codes.empty()) return text;
    // An all-open pattern accepts any letters, so the match is used for its entry rather than as a
    // test against the cells. If the answer does not fit the gimmick, the plain text is returned.
    const std::vector<unsigned char> unknown(static_cast<std::size_t>(count), kUnknownCode);
    std::vector<unsigned char> entry(static_cast<std::size_t>(count), kUnknownCode);
    ::Gimmick gimmick(unknown.data(), count, *this, 0);
    if (gimmick.Match(codes.data(), static_cast<int>(codes.size()), entry.data()) != ::Gimmick::kFits) return text;
    text.clear();
    for (unsigned char code : entry)
        text += code < dictionary.SymbolCount() ? static_cast<char>(dictionary.Letter(code)) : '.';
    return text;
}

// For a decoupled light only the text changes and the stored answer stays. Otherwise the answer is
// stored, the text derived from it, and the fills are cleared.
void Light::DeriveText(const MaybeText& answer, int renewal) {
    if (textDecoupled_) {
        const KZDictionaryList* list = Dictionaries();
        if (!answer || !FirstValid(list)) {
            SetText(answer ? MaybeText(answer->substr(0, MaxLetters)) : MaybeText());
            return;
        }
        std::string text;
        for (char c : *answer) {
            if (text.size() >= MaxLetters) break;
            if (const int code = SymbolCode(*list, 0, c); code != kNoIndex)
                text += static_cast<char>(list->Letter(0, code));
        }
        SetText(text);
        return;
    }
    SetAnswer(answer);
    std::string text = AnswerToText(answer.value_or(""));
    const int count = LetterCount();
    // Cuts surplus letters, so a 7-letter text in a 5-letter light keeps 5; a shorter text is not
    // padded.
    if (count <= static_cast<int>(MaxLetters) && static_cast<int>(text.size()) > count) text.resize(count);
    SetText(text);
    MarkDirty(renewal);
    ClearFills();
}

// With refresh set, tries the dictionaries in order and stops when the text already matches the
// answer or a word is found.
const MaybeText& Light::Answer(bool refresh) {
    if (!refresh || !textDirty_) return answer_;
    // Cleared before the early returns, so the search is not repeated until the flag is set again.
    textDirty_ = false;
    KZDictionaryList* list = Dictionaries();
    if (textDecoupled_ || !IsComplete() || list == nullptr) return answer_;
    const int count = LetterCount();
    for (int i = 0; i < list->Count(); ++i) {
        if (!list->Refresh(i)) continue;
        CellWalk walk = WalkCells(cells_, *list, i);
        if (!walk.complete || static_cast<int>(walk.grid.size()) != count) continue;
        SetText(walk.grid);
        if (TextMatchesAnswer()) break;
        if (Gimmick(nullptr) != 0) walk.answer = std::string(static_cast<std::size_t>(count), '?');
        // Stored before the last dictionary is searched, so a word found there replaces it. With a
        // gimmick it is a row of '?', since the grid letters need not be those of the answer.
        if (i == list->Count() - 1) SetAnswer(walk.answer);
        if (count > MaxCodedLetters || walk.codes.empty()) continue;
        bool lettersKnown = true;
        for (unsigned char code : walk.codes) lettersKnown = lettersKnown && code != kNoCode;
        if (lettersKnown && FindAnswerWord(*list, i, walk.codes)) break;
    }
    return answer_;
}

// Tries the lengths the gimmick allows, shortest first, and stores the first fitting word in its
// raw spelling. The cells' codes act as the pattern here.
bool Light::FindAnswerWord(KZDictionaryList& list, int i, const std::vector<unsigned char>& codes) {
    ::Gimmick gimmick(codes.data(), static_cast<int>(codes.size()), *this, i);
    InputEngine engine(&list, i);
    int shortest = 0;
    int longest = 0;
    AnswerLengthRange(&shortest, &longest);
    for (int length = shortest; length <= longest; ++length) {
        if (!engine.Start(length)) continue;
        for (const unsigned char* word = engine.Next(); word != nullptr && word[0] != kNoCode; word = engine.Next())
            if (gimmick.Match(word, length, nullptr) == ::Gimmick::kFits) {
                SetAnswer(std::string(engine.RawText()));
                return true;
            }
    }
    return false;
}

// Returns 0 on success, 1 for several '.' in a crossed cell, 2 for an unusable dictionary or
// unknown letter, and 3 for lack of room. One byte of size is kept for the end mark, so 5 letters
// need a size of 6. After a failure the buffer may be partly written and has no end mark.
int Light::EncodeLetters(int index, unsigned char* buffer, int size) const {
    if (size - 1 < LetterCount()) return 3;
    const KZDictionaryList* list = Dictionaries();
    if (list == nullptr || index < 0 || index >= list->Count() || !list->Refresh(index)) return 2;
    int out = 0;
    for (const Cell* cell : cells_) {
        const MaybeText& letters = cell->GetLetters();
        if (!letters) {
            if (out >= size - 1) return 3;
            buffer[out++] = kUnknownCode;
            continue;
        }
        if (cell->LightCount() > 1 && std::count(letters->begin(), letters->end(), '.') > 1) return 1;
        for (char c : *letters) {
            const int code = c == '.' ? kUnknownCode : SymbolCode(*list, index, c);
            if (code == kNoIndex) return 2;
            if (out >= size - 1) return 3;
            buffer[out++] = static_cast<unsigned char>(code);
        }
    }
    buffer[out] = kNoCode;
    return 0;
}

int Light::CheckLetters(std::string& message) const {
    unsigned char codes[MaxCodedLetters + 1];
    const int result = EncodeLetters(0, codes, MaxCodedLetters + 1);
    if (result == 1)
        message += " (more than one match-all in a cell)";
    else if (result == 2)
        message += " (non-alphabetic characters in light)";
    else if (result == 3)
        message += " (too many characters in light)";
    return result;
}

// Open cells are looked up as '.'. The first dictionary in which the pattern can occur decides the
// score; *index is written only then, so callers must not read it after NoWordScore.
std::int32_t Light::LookupWord(int* index) const {
    std::string letters;
    for (const Cell* cell : cells_) letters += cell->GetLetters() ? *cell->GetLetters() : std::string(".");
    const KZDictionaryList* list = Dictionaries();
    if (letters.size() > 999 || list == nullptr) return NoWordScore;
    for (int i = 0; i < list->Count(); ++i) {
        if (!list->Refresh(i)) continue;
        const std::int32_t score = list->Commonality(i, letters);
        if (score == KZDictionaryList::kCannotOccur) continue;
        *index = i;
        return score;
    }
    return NoWordScore;
}
