#pragma once

#include <cstddef>
#include <optional>
#include <set>
#include <string>
#include <string_view>
#include <vector>

// The rules every shipped word and phrase keeps: 2 to 31 letters; only letters, blanks, hyphens
// and apostrophes; no possessives; text in code page 1252, so a word that page cannot hold is
// left out rather than shipped with a stand-in character. Accented letters are written plain, as a
// grid writes them and as the frequency list and WordNet, which show a word in use, do (CLICHE,
// FIANCE, ZURICH); the word lists write them with their accents.

inline constexpr std::size_t kShortestWord = 2;
inline constexpr std::size_t kLongestWord = 31;

// The word in code page 1252 when it may ship; none otherwise. Capitalised words ship only when
// keepCapitals is set.
std::optional<std::string> ShippedWord(std::string_view utf8, bool keepCapitals);

// Any letter of the 1252 text is a capital.
bool HasCapital(std::string_view text);

// The pieces of a phrase between its blanks and hyphens; a single word gives itself.
std::vector<std::string> PhraseParts(std::string_view text);

// The base forms English inflection rules give for a lower-case word when the base is the part of
// speech (WordNet's numbering: 0 noun, 1 verb, 2 adjective) or any: plurals, verb endings,
// comparatives, also with a doubled final consonant undone; at least two letters each, without
// repeats, the word itself not among them.
inline constexpr int kAnyPart = -1;
inline constexpr int kInflectedParts = 3;  // noun, verb, adjective
std::vector<std::string> BaseForms(std::string_view word, int part = kAnyPart);

// The words of a text in lower case: its runs of letters and digits (any byte of 1252 above
// ASCII counting as a letter).
std::vector<std::string> TextWords(std::string_view text);

// The word written as one builder entry: the builder's separators and escape character escaped.
std::string EscapedEntry(std::string_view word);

// One word list, a word a line, read under the rules in list order without repeats. Lines that
// cannot ship are counted in skipped.
struct WordList {
    std::vector<std::string> words;
    std::set<std::string> known;
    std::size_t skipped = 0;

    bool Add(const std::string& word);
};

// False when the file cannot be read.
bool ReadWordList(const std::string& path, bool keepCapitals, WordList& list);
