#include "WordRules.h"

// The rules every shipped word keeps (length, characters, no possessives, 1252 text), with the
// inflected forms of a base word and the escaping of builder entries, so that the word lists and
// the clue database agree on what a word is.

#include "dictionary/KZDictionaryConvert.h"
#include "letters/LetterTable.h"
#include "platform/CodePage.h"
#include "platform/Letters1252.h"

#include <algorithm>
#include <cctype>
#include <fstream>

namespace {

bool IsLetter(unsigned char c) { return LetterTable[c] != 0; }

bool IsShippedCharacter(unsigned char c) { return IsLetter(c) || c == ' ' || c == '-' || c == '\''; }

bool IsPossessive(std::string_view word) { return word.size() > 2 && word.ends_with("'s"); }

// The letters that the letter table keeps as letters of their own, as a grid writes them: the
// ligatures, thorn and the sharp s.
struct PlainSpelling {
    unsigned char letter;
    std::string_view plain;
};
constexpr PlainSpelling kTwoLetterSpellings[] = {
    {0xC6, "AE"}, {0xE6, "ae"}, {0xDE, "TH"}, {0xFE, "th"}, {0xDF, "ss"}, {0x8C, "OE"}, {0x9C, "oe"},
};
constexpr unsigned char kFirstBeyondAscii = 0x80;

// The word as a grid and the word lists' evidence write it, each accented letter as the letter
// table folds it, in its own case: CLICHE, ZURICH, ENCYCLOPAEDIA.
std::string PlainLetters(std::string_view cp1252) {
    std::string plain;
    for (const char ch : cp1252) {
        const auto c = static_cast<unsigned char>(ch);
        const unsigned char letter = LetterTable[c];
        if (c < kFirstBeyondAscii || letter == 0) {
            plain += ch;
        } else if (letter < kFirstBeyondAscii) {
            plain += platform::IsLower1252(ch) ? platform::ToLower1252(static_cast<char>(letter))
                                               : static_cast<char>(letter);
        } else {
            const auto* spelling = std::find_if(std::begin(kTwoLetterSpellings), std::end(kTwoLetterSpellings),
                                                [&](const PlainSpelling& s) { return s.letter == c; });
            plain += spelling != std::end(kTwoLetterSpellings) ? spelling->plain : std::string_view(&ch, 1);
        }
    }
    return plain;
}

struct Inflection {
    int part;  // WordNet's part of speech the base is: 0 noun, 1 verb, 2 adjective
    std::string_view ending;
    std::string_view base;
    bool doubles = false;  // the ending may double a final consonant: stopped, bigger
};

// WordNet's own rules with a few it leaves to its exception lists (heroes, moodier).
constexpr Inflection kInflections[] = {
    {0, "s", ""},      {0, "ses", "s"},      {0, "xes", "x"},     {0, "zes", "z"},      {0, "ches", "ch"},
    {0, "shes", "sh"}, {0, "men", "man"},    {0, "ies", "y"},     {0, "oes", "o"},      {1, "s", ""},
    {1, "ies", "y"},   {1, "es", "e"},       {1, "es", ""},       {1, "ed", "e"},       {1, "ed", "", true},
    {1, "ing", "e"},   {1, "ing", "", true}, {2, "er", "", true}, {2, "est", "", true}, {2, "er", "e"},
    {2, "est", "e"},   {2, "ier", "y"},      {2, "iest", "y"},
};

constexpr std::size_t kShortestBase = 2;

bool IsVowel(char c) { return std::string_view("aeiouy").find(c) != std::string_view::npos; }

bool EndsInDoubledConsonant(std::string_view word) {
    const std::size_t n = word.size();
    return n >= 2 && word[n - 1] == word[n - 2] && !IsVowel(word[n - 1]);
}

}  // namespace

std::vector<std::string> BaseForms(std::string_view word, int part) {
    std::vector<std::string> bases;
    const auto add = [&](std::string base) {
        if (base.size() >= kShortestBase && base != word && std::find(bases.begin(), bases.end(), base) == bases.end())
            bases.push_back(std::move(base));
    };
    for (const Inflection& inflection : kInflections) {
        if ((part != kAnyPart && inflection.part != part) || !word.ends_with(inflection.ending)) continue;
        const std::string stem(word.substr(0, word.size() - inflection.ending.size()));
        add(stem + std::string(inflection.base));
        if (inflection.doubles && EndsInDoubledConsonant(stem)) add(stem.substr(0, stem.size() - 1));
    }
    return bases;
}

bool HasCapital(std::string_view text) {
    // The capitals of 1252: A-Z, the accented capitals from 0xC0 (less the multiplication sign
    // and the sharp s), and the four in the 0x80 row.
    return std::any_of(text.begin(), text.end(), [](char ch) {
        const auto c = static_cast<unsigned char>(ch);
        return (c >= 'A' && c <= 'Z') || (c >= 0xC0 && c <= 0xDE && c != 0xD7) || c == 0x8A || c == 0x8C || c == 0x8E ||
               c == 0x9F;
    });
}

std::optional<std::string> ShippedWord(std::string_view utf8, bool keepCapitals) {
    const std::string word = PlainLetters(platform::Cp1252FromUtf8(utf8, '?'));
    if (IsPossessive(word) || (!keepCapitals && HasCapital(word))) return std::nullopt;
    if (!std::all_of(word.begin(), word.end(),
                     [](char c) { return IsShippedCharacter(static_cast<unsigned char>(c)); }))
        return std::nullopt;
    const std::size_t letters = CountLetters(word.data(), word.size());
    if (letters < kShortestWord || letters > kLongestWord) return std::nullopt;
    if (word.front() == ' ' || word.back() == ' ' || word.find("  ") != std::string::npos) return std::nullopt;
    return word;
}

std::vector<std::string> TextWords(std::string_view text) {
    const auto isWordCharacter = [](char c) {
        const auto byte = static_cast<unsigned char>(c);
        return std::isalnum(byte) != 0 || byte >= 0x80;
    };
    std::vector<std::string> words;
    for (auto at = text.begin(); at != text.end();) {
        const auto start = std::find_if(at, text.end(), isWordCharacter);
        at = std::find_if_not(start, text.end(), isWordCharacter);
        if (start == at) continue;
        std::string word(start, at);
        for (char& c : word) c = static_cast<char>(std::tolower(static_cast<unsigned char>(c)));
        words.push_back(std::move(word));
    }
    return words;
}

std::vector<std::string> PhraseParts(std::string_view text) {
    std::vector<std::string> parts;
    std::string part;
    for (char c : text) {
        if (c == ' ' || c == '-') {
            if (!part.empty()) parts.push_back(part);
            part.clear();
        } else {
            part += c;
        }
    }
    if (!part.empty()) parts.push_back(part);
    return parts;
}

std::string EscapedEntry(std::string_view word) {
    std::string record = AnswerRecord(std::string(word), word.size() * 2 + 2);
    record.pop_back();  // the record's line feed
    return record;
}

bool WordList::Add(const std::string& word) {
    if (!known.insert(word).second) return false;
    words.push_back(word);
    return true;
}

bool ReadWordList(const std::string& path, bool keepCapitals, WordList& list) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        if (!line.empty() && line.back() == '\r') line.pop_back();
        const std::optional<std::string> word = ShippedWord(line, keepCapitals);
        if (word)
            list.Add(*word);
        else
            ++list.skipped;
    }
    return !in.bad();
}
