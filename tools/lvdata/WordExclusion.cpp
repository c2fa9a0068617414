#include "WordExclusion.h"

// The leaving out of offensive words from what ships: WordNet's usage marks decide for a lemma and
// its forms, and a reviewed list covers what WordNet does not mark, so that no fill or clue offers
// such a word unasked.

#include "WordRules.h"

#include <algorithm>
#include <fstream>

namespace {

// The usage terms whose marks leave a word out; a synset naming one of them is such a term.
constexpr const char* kOffensiveUsages[] = {"vulgarism", "ethnic slur", "disparagement"};

bool NamesOffensiveUsage(const WordNet::Synset& synset) {
    return std::any_of(synset.words.begin(), synset.words.end(), [](const std::string& word) {
        const std::string key = WordNetLemmaKey(word);
        return std::any_of(std::begin(kOffensiveUsages), std::end(kOffensiveUsages),
                           [&](const char* usage) { return key == WordNetLemmaKey(usage); });
    });
}

std::vector<std::string> PartKeys(const std::string& key) {
    std::string spaced = key;
    std::replace(spaced.begin(), spaced.end(), '_', ' ');
    const std::vector<std::string> parts = PhraseParts(spaced);
    return parts.size() > 1 ? parts : std::vector<std::string>{};
}

}  // namespace

WordExclusion::WordExclusion(const WordNet& wordnet, const std::vector<std::string>& reviewed) : wordnet_(wordnet) {
    for (const std::string& word : reviewed) reviewed_.insert(WordNetLemmaKey(word));
    for (const WordNet::Synset& synset : wordnet.Synsets())
        for (const WordNet::UsageMark& mark : synset.usages)
            if (const WordNet::Synset* term = wordnet.At(mark.part, mark.offset); term && NamesOffensiveUsage(*term))
                terms_.insert(term);
    for (const WordNet::Synset& synset : wordnet.Synsets())
        for (const WordNet::UsageMark& mark : synset.usages) {
            if (!terms_.count(wordnet.At(mark.part, mark.offset))) continue;
            for (const std::string& word : synset.words) {
                const std::string key = WordNetLemmaKey(word);
                if (HasSense(key, kAnyPart, false) && !HasSense(key, kAnyPart, true)) allMarked_.insert(key);
            }
        }
}

bool WordExclusion::IsMarked(const WordNet::Sense& sense, const std::string& lemma) const {
    const std::string key = WordNetLemmaKey(lemma);
    const std::vector<std::string>& words = sense.synset->words;
    return std::any_of(sense.synset->usages.begin(), sense.synset->usages.end(), [&](const WordNet::UsageMark& mark) {
        if (!terms_.count(wordnet_.At(mark.part, mark.offset))) return false;
        return mark.source == 0 || (mark.source <= words.size() && WordNetLemmaKey(words[mark.source - 1]) == key);
    });
}

bool WordExclusion::HasSense(const std::string& key, int part, bool unmarked) const {
    const std::vector<WordNet::Sense> senses = wordnet_.Senses(key);
    return std::any_of(senses.begin(), senses.end(), [&](const WordNet::Sense& s) {
        return (part == kAnyPart || s.synset->part == part) && !(unmarked && IsMarked(s, key));
    });
}

bool WordExclusion::IsKept(const std::string& key) const {
    if (HasSense(key, kAnyPart, true)) return true;
    for (int part = 0; part < kInflectedParts; ++part)
        for (const std::string& base : BaseForms(key, part))
            if (!reviewed_.count(base) && HasSense(base, part, true)) return true;
    return false;
}

bool WordExclusion::IsReviewedForm(const std::string& key) const {
    if (reviewed_.count(key)) return true;
    const std::vector<std::string> bases = BaseForms(key);
    return std::any_of(bases.begin(), bases.end(), [&](const std::string& b) { return reviewed_.count(b) > 0; }) &&
           !IsKept(key);
}

bool WordExclusion::IsMarkedForm(const std::string& key) const {
    bool derived = allMarked_.count(key) > 0;
    for (int part = 0; part < kInflectedParts && !derived; ++part)
        for (const std::string& base : BaseForms(key, part))
            derived = derived || (allMarked_.count(base) && HasSense(base, part, false));
    return derived && !IsKept(key);
}

bool WordExclusion::Excludes(const std::string& word) const {
    const std::string key = WordNetLemmaKey(word);
    const std::vector<std::string> parts = PartKeys(key);
    const auto reviewed = [this](const std::string& k) { return IsReviewedForm(k); };
    if (IsReviewedForm(key) || std::any_of(parts.begin(), parts.end(), reviewed)) return true;
    const auto marked = [this](const std::string& k) { return IsMarkedForm(k); };
    return IsMarkedForm(key) || (std::any_of(parts.begin(), parts.end(), marked) && !IsKept(key));
}

bool WordExclusion::HoldsExcludedWord(const std::string& text) const {
    for (const std::string& word : TextWords(text)) {
        // Glosses repeat their words, so each word is judged once.
        auto verdict = glossWordVerdicts_.find(word);
        if (verdict == glossWordVerdicts_.end()) verdict = glossWordVerdicts_.emplace(word, Excludes(word)).first;
        if (verdict->second) return true;
    }
    return false;
}

bool ReadReviewedList(const std::string& path, std::vector<std::string>& words) {
    std::ifstream in(path, std::ios::binary);
    if (!in) return false;
    for (std::string line; std::getline(in, line);) {
        while (!line.empty() && (line.back() == '\r' || line.back() == ' ')) line.pop_back();
        if (!line.empty() && line[0] != '#') words.push_back(line);
    }
    return !in.bad();
}
