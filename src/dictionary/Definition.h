#pragma once

#include <cstdint>
#include <string>
#include <vector>

// One dictionary definition as the program shows it: where it came from, the headword pairs of
// its record, the headword that led to it, and its text (RTF or plain).
struct Definition {
    std::string Path;                       // the dictionary's path as the searched list names it
    std::int32_t DictionaryIndex = 0;       // that dictionary's position in the list
    std::vector<std::string> Forms;         // first string of each headword pair
    std::vector<std::string> FormSuffixes;  // second string of each pair, as many as Forms
    std::string Headword;                   // the headword whose lookup reached the record
    std::string Text;
    std::int32_t Offset = -1;  // of the record in the dictionary's data file
};
