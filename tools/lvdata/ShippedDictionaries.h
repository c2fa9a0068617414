#pragma once

#include "UsageEvidence.h"
#include "WordNet.h"
#include "WordRules.h"

#include <string>
#include <string_view>
#include <vector>

// The word collections of the shipped dictionaries and the builder records made of them.

// Adds the WordNet lemmas of several words (blank- or hyphen-joined) whose every word the list
// already holds; returns how many were added.
std::size_t AddPhrases(WordList& list, const WordNet& wordnet, bool keepCapitals);

// Adds the WordNet lemmas that a reviewed list of known words names, as WordNet writes them (a
// name with its capitals when keepCapitals): the sources' words that the lists leave out, such as
// phrases of names alone (ALFRED HITCHCOCK) and words the word lists lack; returns how many.
std::size_t AddKnownWords(WordList& list, const WordNet& wordnet, const std::vector<std::string>& known,
                          bool keepCapitals);

// Adds, as the reviewed list writes them, the known words and phrases that neither the list, in any
// case, nor WordNet holds: KOI, which only the largest American list has, and the everyday entries
// newer than WordNet (SUPER BOWL, TEXT MESSAGE, BLUE JEANS). Returns how many.
std::size_t AddUnheldKnownWords(WordList& list, const WordNet& wordnet, const std::vector<std::string>& known);

// Adds to the list the phrases (several words, blank- or hyphen-joined) of a list of British usage
// whose every word held holds in lower case and whose letters no entry of either has already (a
// held POSTBOX keeps out POST BOX), as the usage list writes them (CAR PARK, TEA TOWEL), for the
// evidence of use to judge; returns how many were added. Held may be the list itself.
std::size_t AddBritishPhrases(WordList& list, const std::vector<std::string>& usage, const WordList& held);

// The words of US Puzzle, those of the large list that the common list holds, WordNet knows (a
// lemma or a form of one) or the reviewed known words name, with the WordNet phrases made of its
// words, but those built from names alone.
bool ReadUsPuzzleWords(const std::string& largeList, const std::string& commonList, const WordNet& wordnet,
                       const std::vector<std::string>& known, WordList& list, std::size_t& phrases);

// The word may fill a grid: it shows evidence of use, and is neither a Roman numeral that is no
// word of its own (CLII; XI is a Greek letter and MIX a word), nor written in capitals (NBS, DDTs),
// nor an abbreviation, nor a word that WordNet writes only in capitals and people use no more than
// abbreviations (acc, est, Pfc; IT, US and WHO are words in common use too).
bool IsFillWord(const std::string& word, const WordNet& wordnet, const UsageEvidence& evidence);

// The word is one of those short forms and numerals that no fill or clue answer may be, whatever
// evidence of use it shows: mph, ct, rpm, CLII, NBS, a pair of letters without a vowel (lb, Dr, ll)
// and a title cut short that subtitles counted as a name (Gen, Bros).
bool IsShortForm(const std::string& word, const WordNet& wordnet, const UsageEvidence& evidence);

// Every synset of WordNet that holds the word as written also holds a longer word that the
// capitalised word begins (Dec for December, Neb for Nebraska) or a phrase whose initials it is
// (rpm), or that keeps its first letter and consonants (yr for year): an abbreviation, and so is a
// form of one that WordNet does not list (yrs). SUN stays, for one of its synsets is the star's;
// so do neb, a beak, beside Neb, skeet beside skeet shooting, and ad and gym, words cut short.
bool IsAbbreviation(const std::string& word, const WordNet& wordnet);

// WordNet writes the word, in whatever case, in capitals wherever it holds it (ACC, EST, PFC) and
// knows no base of it written otherwise (AIDS is a form of aid).
bool IsWrittenOnlyInCapitals(const std::string& word, const WordNet& wordnet);

// The key's letters stand in the longer word in their order, the first letter first: the shape of a
// short form (yr of year, ME of Maine).
bool KeepsFirstLetterInOrder(const std::string& key, const std::string& longer);

// The word is written as a Roman numeral (XIV, clii), in any case.
bool IsRomanNumeral(std::string_view word);

// The sense is the number a Roman numeral writes (XI: eleven), not a word of its own (XI: the
// Greek letter).
bool IsNumeralSense(const std::string& word, const WordNet::Synset& synset);

// The word is written in capitals, perhaps with a plural s: NBS, OTC, DDTs.
bool IsWrittenInCapitals(std::string_view word);

// The words and phrases of Core English: the common list without capitals, with its phrases.
WordList CoreEnglishWords(const std::string& commonList, const WordNet& wordnet);

// One builder record per word, no definitions.
std::vector<std::string> WordRecords(const std::vector<std::string>& words);

// One definition record per synset: its words that may ship, each with its sense number as the
// headword note ("bank++2"), then the part of speech and the gloss as the definition.
std::vector<std::string> DefinitionRecords(const WordNet& wordnet);
