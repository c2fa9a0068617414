#pragma once

#include <array>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

// One input record of the dictionary builder: entries separated by ':', ';', '|' or the line feed,
// each "word[+annotation[+note]]", and after the first '|' the definition text.

using CharacterMap = std::array<unsigned char, 256>;

struct DictionaryEntry {
    std::string word;    // escapes resolved, blanks kept
    std::string stored;  // trimmed word, then a line feed and the annotation when there is one
    std::string key;     // canonical letters of the word
    std::string note;
    bool headword = false;
};

struct DictionaryRecord {
    std::vector<DictionaryEntry> entries;
    std::string definition;  // verbatim, without its final line feed
    int kind = 0;            // 0 no definition, 1 shared text, 2 with the headword list
    std::vector<std::pair<std::string, std::string>> headwordList;

    bool IsOwnHeadwordKey(std::string_view key) const;
};

// An entry this long or longer ends the reading of its record.
constexpr std::size_t kLongestEntry = 2039;

DictionaryRecord ParseDictionaryRecord(std::string_view text, const CharacterMap& map, int shortest, int longest);
