#pragma once

#include <cstddef>
#include <cstdint>
#include <istream>
#include <map>
#include <set>
#include <string>
#include <utility>
#include <vector>

// WordNet's database files (data.* and index.* of one folder) read into memory: every synset
// with its words as written and its gloss, and for each lemma its senses in WordNet's order.
// Lines are read whole whatever their length; a line that does not parse is skipped and counted,
// and no field is read past its line.
class WordNet {
public:
    // The four parts of speech in the order their senses are numbered: noun, verb, adjective, adverb.
    static constexpr const char* kParts[4] = {"noun", "verb", "adj", "adv"};
    // The lexicographer files of WordNet 3.0 that the data tool tells apart.
    enum File : std::uint32_t {
        kAdjectivePertaining = 1,
        kNounTops = 3,
        kNounAct = 4,
        kNounAnimal = 5,
        kNounArtifact = 6,
        kNounAttribute = 7,
        kNounBody = 8,
        kNounCognition = 9,
        kNounCommunication = 10,
        kNounEvent = 11,
        kNounFeeling = 12,
        kNounFood = 13,
        kNounLocation = 15,
        kNounObject = 17,
        kNounPerson = 18,
        kNounPhenomenon = 19,
        kNounPlant = 20,
        kNounPossession = 21,
        kNounProcess = 22,
        kNounQuantity = 23,
        kNounRelation = 24,
        kNounShape = 25,
        kNounState = 26,
        kNounSubstance = 27,
        kNounTime = 28,
    };

    // A pointer to the synset of a usage term ("colloquialism", "ethnic slur"...) that marks
    // the synset's words, or only its word numbered source (from 1).
    struct UsageMark {
        int part = 0;
        std::uint32_t offset = 0;
        std::size_t source = 0;  // 0: every word of the synset
    };

    // A pointer from one word of the synset to a word of another that is made from it or that it
    // is made from (FIERY and FIRE, FLAUTIST and FLUTE); words numbered from 1.
    struct Derivation {
        std::size_t source = 0;
        int part = 0;
        std::uint32_t offset = 0;
        std::size_t target = 0;
    };

    struct Synset {
        int part = 0;                    // index into kParts
        std::uint32_t offset = 0;        // where the line starts in its data file
        std::uint32_t file = 0;          // the lexicographer file: what kind of thing it names
        std::vector<std::string> words;  // as written, blanks for WordNet's underscores
        std::vector<UsageMark> usages;
        std::vector<Derivation> derivations;
        bool hasHyponyms = false;  // other synsets are kinds or instances of it: HEAD COVERING, not HAT
        std::vector<std::pair<int, std::uint32_t>> hypernyms;  // (part, offset) of what it is a kind of
        std::vector<std::pair<int, std::uint32_t>> topics;     // (part, offset) of the fields it is a term of
        std::string gloss;
    };

    struct Sense {
        const Synset* synset = nullptr;
        int number = 0;       // counted from 1 over all parts of speech of the lemma
        bool tagged = false;  // the semantic concordance tagged the lemma in this sense
        int tags = 0;         // how often it did, where the count list says
    };

    // False when a file cannot be opened: the data, index and exception files and the count list.
    bool Read(const std::string& folder);
    // One file's lines; the data files of all parts come before the index files.
    void ReadData(std::istream& in, int part);
    void ReadIndex(std::istream& in, int part);
    // One exception list's lines: an irregular form, then its base forms ("mice mouse").
    void ReadExceptions(std::istream& in);
    // The count list's lines, "sense_key sense_number tag_count": how often the concordance tagged
    // each sense, the sense numbered within its lemma's part of speech. Read after the index.
    void ReadCounts(std::istream& in);

    const std::vector<Synset>& Synsets() const { return synsets_; }
    // The synset at an offset of a part's data file; null when none starts there.
    const Synset* At(int part, std::uint32_t offset) const;
    // The senses of a lemma (any letter case, blanks or underscores) in sense order.
    std::vector<Sense> Senses(const std::string& lemma) const;
    // The sense number the word has in the synset; 0 when the index does not list it.
    int SenseNumber(const std::string& word, const Synset& synset) const;
    // How many of the lemma's senses, over all parts of speech, the semantic concordance tagged in
    // running text: WordNet's own evidence that the lemma is in use.
    int TaggedSenses(const std::string& lemma) const;
    std::size_t SkippedLines() const { return skipped_; }
    // The irregular forms of a lower-case word and the bases of an irregular form: MICE for
    // MOUSE, MOUSE for MICE, SOLD for SELL.
    std::vector<std::string> IrregularForms(const std::string& word) const;
    // The single words WordNet derives from a lower-case word or the word from, over up to two
    // derivation pointers of any of its senses: one pointer away those that keep the word's first
    // letter (DIE for DEATH, TELL for TALE), two away those that keep its first two letters (FIERY
    // and FIRE for FIERINESS). Of a phrase, its words of four letters or more count (BORN of BE
    // BORN for BIRTH).
    std::vector<std::string> DerivedWords(const std::string& word) const;
    // The lemma keys that open with the lower-case text, the text itself among them, in order.
    std::vector<std::string> LemmasOpening(const std::string& text) const;

private:
    std::vector<Synset> synsets_;
    std::map<std::pair<int, std::uint32_t>, std::size_t> byOffset_;  // (part, offset) to synset
    std::map<std::string, std::vector<std::size_t>> senses_;         // lemma key to synsets in order
    std::map<std::string, int> taggedSenses_;                        // lemma key to its tagged senses
    std::map<std::string, std::set<std::size_t>> taggedSynsets_;     // lemma key to its tagged synsets
    std::map<std::pair<std::string, std::size_t>, int> tags_;        // (lemma key, synset) to its tag count
    std::map<std::pair<std::string, int>, std::vector<std::size_t>> partSenses_;  // a part's senses in order
    std::map<std::string, std::vector<std::string>> irregular_;                   // both ways
    std::size_t skipped_ = 0;
};

// The lemma key WordNet's index uses: lower case, underscores for blanks.
std::string WordNetLemmaKey(const std::string& word);

// WordNet has a sense of the word (any case) or of a base form of it for the part of speech the
// ending inflects.
bool WordNetKnows(const std::string& word, const WordNet& wordnet);
