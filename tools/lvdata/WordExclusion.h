#pragma once

#include "WordNet.h"

#include <set>
#include <string>
#include <unordered_map>
#include <vector>

// Which words stay out of the shipped fill dictionaries and clues: the slurs and obscenities.
//
// WordNet marks senses with the usage domains of vulgarisms, ethnic slurs and disparagement; a
// lemma all of whose senses of one part of speech carry such a mark is left out (SHEENY, whose
// only noun sense is a slur, though an old adjective means shiny), with its inflections and the
// phrases made from it, unless the form or phrase is a word of its own that WordNet gives an
// unmarked sense (CRAPS, JERRY-BUILT) or a form of an ordinary word (SCREWING is SCREW's).
//
// The offensive lists (our reviewed list and a second, independent one) add what WordNet does not
// mark: their words, their inflections (SHITTING), phrases holding one, phrases written closed as
// one (COCK SUCKING) and closed compounds made from one (SHITWORK) are left out whatever else they
// mean; only a form of an ordinary word stays (SPICES is SPICE's, not SPIC's).
//
// A gloss that calls its words offensive, a slur, disparaging, derogatory, vulgar or obscene
// ("offensive term for", "(ethnic slur)") puts them among the offensive words, as a list would.
// Derivatives of an offensive word by a suffix (SLUTTY, SLUTTISH, BULLSHITTERS, BOLLOCKING) leave
// with it unless they are also made from an ordinary word (SPICY is SPICE's), and so do the forms
// of a compound made from one (WHOREHOUSES), though WordNet knows the compound unmarked.
//
// A struck word takes its learned forms with it, and theirs: the words that open as it does and
// that WordNet gives only as made from it, as it in its main sense or as defined by it (TESTICULAR,
// SPERMATOZOON, SPERMICIDE). Terms of abuse of SCUMBAG's kind, a word for filth or sleaze joined to
// BAG or BALL (SLEAZEBAG, DIRTBALL), leave with their plurals.
//
// The keep list names the words that are mainly ordinary words though a list, a gloss or
// WordNet's marks take them out (COCK, JERRY): they stay with their inflections. An entry marked
// "(name)" stays only written as that name, with its capital: MICK stays, micks and MICKS, like
// JERRIES, are the slur.
class WordExclusion {
public:
    // offensive: the words of the reviewed list and a well-kept one, whose compounds and derivatives
    // leave too; named: words of a further list, which leave with their forms and phrases, but
    // whose compounds and derivatives stay, for such a list names fragments (HORE, PRON) that
    // ordinary words hold (SEASHORE, PRONOUNCE).
    WordExclusion(const WordNet& wordnet, const std::vector<std::string>& offensive,
                  const std::vector<std::string>& kept = {}, const std::vector<std::string>& named = {});

    bool Excludes(const std::string& word) const;
    // The sense carries one of the marks for the lemma.
    bool IsMarked(const WordNet::Sense& sense, const std::string& lemma) const;
    // The text holds a word that is left out.
    bool HoldsExcludedWord(const std::string& text) const;

private:
    // The lemma has a sense of the part of speech (or any), one without a mark when unmarked.
    bool HasSense(const std::string& key, int part, bool unmarked) const;
    // The keep list names the word or a base form of it; a form a list names is given back only as
    // the plural.
    bool IsKeptByList(const std::string& key) const;
    // The keep list names the word as a name, kept only with its capital and not in its forms.
    bool IsKeptName(const std::string& key) const;
    // An inflection of a word that no list names and WordNet gives an unmarked sense.
    bool IsOrdinaryForm(const std::string& key) const;
    // One word of the set or an inflection of one that is no ordinary form.
    bool IsFormOf(const std::set<std::string>& words, const std::string& key) const;
    // One offensive word, an inflection of one that is no ordinary form, or a derivative of one
    // unless the word is a name.
    bool IsOffensiveWord(const std::string& key, bool name) const;
    // The word is a root of four letters or more with a suffix, and no ordinary word with that
    // suffix.
    bool IsOffensiveDerivative(const std::string& key) const;
    void AddOffensive(const std::string& word);
    // A closed compound of an offensive word and a word WordNet knows, each of four letters or more.
    bool IsOffensiveCompound(const std::string& key) const;
    // A lemma marked in every sense of a part of speech, or a form of one, that is not kept.
    bool IsMarkedForm(const std::string& key) const;
    // Adds to the roots their learned forms and those of each form added (see IsLearnedForm).
    void AddLearnedForms();
    // The lemma, no form of an ordinary word, opens as words of the family do, less their last two
    // letters, and WordNet gives it in every sense as made from one or, when it holds one whole, as
    // one of them in its main sense or defined by the family: TESTICULAR of TESTICLE, SPERMATOZOON
    // and SPERMICIDE of SPERM; not SPERMACETI, the wax of the sperm whale the keep list keeps,
    // TESTOSTERONE, made by the testes, BEANBALL, the slur's synonym, nor ERECTING, a form of ERECT.
    bool IsLearnedForm(const std::string& lemma, const std::set<std::string>& family) const;
    // WordNet makes the lemma in the synset from one of the words (TESTICULAR from TESTICLE).
    bool IsMadeFrom(const std::string& lemma, const WordNet::Synset& synset, const std::set<std::string>& words) const;
    // The synset is the first sense of one of the words, the one that struck it: BOOGEYMAN shares
    // BOOGER's later sense only.
    bool IsMainSenseOf(const WordNet::Synset& synset, const std::set<std::string>& words) const;
    // The definition names a word of the family that has the opening, or a form of one that WordNet
    // lists no sense of, other than as a kept phrase's first word.
    bool DefinesBy(const std::string& gloss, const std::set<std::string>& family, const std::string& opening) const;
    // A closed compound, or a form of one, of a noun WordNet defines as filth, impurities or vulgar and
    // BAG or BALL: a term of abuse of SCUMBAG's kind (SLEAZEBAG, DIRTBALL).
    bool IsFoulTermOfAbuse(const std::string& key) const;
    // The phrase holds an offensive phrase of several words.
    bool HoldsOffensivePhrase(const std::vector<std::string>& parts) const;

    const WordNet& wordnet_;
    std::set<const WordNet::Synset*> terms_;                  // the usage terms that mark
    std::set<std::string> offensive_;                         // lemma keys, and phrases written closed
    std::set<std::string> roots_;                             // lemma keys that make compounds and derivatives
    std::vector<std::vector<std::string>> offensivePhrases_;  // the parts of those of several words
    std::set<std::string> kept_;                              // lemma keys
    std::set<std::string> keptNames_;                         // lemma keys kept only with a capital
    std::set<std::string> allMarked_;                         // lemma keys
    mutable std::unordered_map<std::string, bool> glossWordVerdicts_;
};

// Glosses that call their words offensive, a slur, disparaging, derogatory, vulgar or obscene.
bool GlossCallsOffensive(const std::string& gloss);

// Which variety of English a list serves: a word kept for one variety alone (FAG, a cigarette in
// British English and a slur in American) leaves the lists of the other.
enum class Variety { American, British, Any };

// The entries of a reviewed list that hold for the lists of the variety: an entry marked
// "(British)" or "(American)" holds only for that variety's lists; Any takes every entry.
std::vector<std::string> EntriesFor(const std::vector<std::string>& reviewedList, Variety variety);

// A reviewed list: one word or phrase a line, anything after a colon being the reason it is
// there; blank lines and lines opening with '#' are skipped. False when the file cannot be read.
bool ReadReviewedList(const std::string& path, std::vector<std::string>& words);

// A list of words in JSON, an array of strings, as the other offensive lists ship it, alone or as
// what a JavaScript module exports ("module.exports = [...];"); false when the file cannot be read
// or holds no such array. Other values in the array are passed over.
bool ReadJsonWordList(const std::string& path, std::vector<std::string>& words);
bool ParseJsonWordList(const std::string& text, std::vector<std::string>& words);
