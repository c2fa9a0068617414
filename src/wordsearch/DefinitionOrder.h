#pragma once

#include <string>
#include <string_view>

#include "dictionary/Definition.h"

// The order in which definitions are shown: by dictionary, then by headword form and suffix,
// compared "naturally" (case, accents, blanks and punctuation ignored, digit runs by value).

// Negative, zero or positive (only the sign means anything); count receives the number of equal
// units passed before the result. A digit run counts as one unit.
int NaturalCompare(std::string_view a, std::string_view b, int& count);
int NaturalCompare(std::string_view a, std::string_view b);

// True when a comes before b in the display order.
bool DefinitionLess(const Definition& a, const Definition& b);

// What the definition's entry is called: its first form and suffix, or its headword.
std::string DefinitionLabel(const Definition& definition);

// Copies the headword pair that best matches key (the looked-up word and its key suffix) over
// pair 0. Among equally good pairs a form that equals the key wins, the last of them when several
// do.
void ChooseRepresentativePair(Definition& definition, std::string_view key);
