#pragma once

#include "WordNet.h"

#include <cstddef>
#include <set>
#include <string>
#include <unordered_map>
#include <unordered_set>
#include <vector>

// Whether a fill word or phrase shows that people use it; a word list holding it is no such sign,
// for the lists hold abbreviations, computing terms and inflections nobody writes.
//
// A word shows use when the frequency list of real usage counts it (a word in lower case that the
// list has only with a capital, as at the start of a line, a few times at least), when WordNet's
// concordance tagged it in running text, or when it is a regular form of a word the list counts
// often enough: the plural of a noun that is no number (not SIXTEENS), a form of a verb, the adverb
// in -ly of an adjective (NUTMEGS, TOGGLED, PEEVISHLY), of a base of four letters or more, so that
// SISES and UTS do not pass as SIS's and UT's. A comparative needs its own evidence (UNIQUEST has
// none), and so do a noun in -ness (DISPARATENESS) and a form of a form (DISPARATENESSES). A word
// of three letters or fewer in lower case needs WordNet to know it and the list to write it so a
// few times: ERG and NIT, not ACC, ETC or BPS. A British spelling in -ise or -our shows use when
// its American one does.
//
// A phrase shows use when the concordance tagged it, or when it is two words that people use often
// and WordNet uses it as a name: it has several senses or another synset's gloss says it. So is a
// noun or verb phrase of up to three everyday words, none of grammar, that WordNet files only under
// kinds of things people name rather than describe (SOAP OPERA, COLD SORE, DRUM UP; not the plants,
// animals, parts of the body, substances and places). Descriptions (CAPITAL OF CAMEROON, FIRST
// VISUAL AREA, EDIBLE-PODDED PEA, VARIOLA VACCINIA) have none of these. A noun phrase that labels a
// category (TOILET FACILITY, a kind of facility with kinds of its own) is a description too.
//
// The reviewed list of known words adds what the sources miss, each with its reason, and their
// inflections.
// How often words are used, each under its lower case: those the frequency list writes in lower
// case and those it writes with a capital.
struct WordCounts {
    std::unordered_map<std::string, long> lowerCase;
    std::unordered_map<std::string, long> capitalised;
};

class UsageEvidence {
public:
    UsageEvidence(const WordNet& wordnet, WordCounts counts, const std::vector<std::string>& known = {});

    bool Shows(const std::string& word) const;
    // The frequency list counts the word, in either case, as often as the commonest abbreviations
    // are not: IT, US and WHO are words as well.
    bool IsCommon(const std::string& word) const;

private:
    // key is in lower case; lowerCase tells whether the word is written so.
    bool IsCounted(const std::string& key, bool lowerCase) const;
    bool IsRegularForm(const std::string& key, bool lowerCase) const;
    bool IsBritishSpelling(const std::string& key, bool lowerCase) const;
    bool ShowsWordUse(const std::string& key, bool lowerCase) const;
    long Count(const std::string& key) const;
    bool ShowsPhraseUse(const std::string& key, const std::vector<std::string>& parts) const;
    bool HasPart(const std::string& key, int part) const;
    // A sense of the lemma is a number, written in digits too: SIXTEEN; its plural is no word in use.
    bool IsNumber(const std::string& key) const;
    bool WritesInLowerCase(const std::string& key) const;
    bool IsName(const std::string& key, const std::vector<std::string>& parts) const;
    // A noun phrase each of whose senses is a kind with kinds of its own, named as a kind of what
    // its last word names: HEAD COVERING, a covering; TOILET FACILITY, a facility. Such a label
    // of a category is a description a solver never says; ICE CREAM, a frozen dessert, and SEA
    // LION, an eared seal, are names.
    bool IsCategoryLabel(const std::string& key, const std::vector<std::string>& parts) const;

    const WordNet& wordnet_;
    WordCounts counts_;
    std::set<std::string> known_;                       // lemma keys
    std::unordered_set<std::string> phrasesInGlosses_;  // lemma keys, hyphens as underscores
};

// A frequency list in JSON, an array of objects each with a "word" and its "count". False when the
// file cannot be read or is no such array; other values in the array are passed over.
bool ParseJsonWordCounts(const std::string& text, WordCounts& counts);
bool ReadJsonWordCounts(const std::string& path, WordCounts& counts);
