#include "ShippedDictionaries.h"

// The word collections of the shipped dictionaries, with WordNet's phrases added where the list
// holds all their words, and the builder records made of them, with definitions for the one
// dictionary that carries them.

#include "platform/CodePage.h"

#include <algorithm>
#include <optional>

std::size_t AddPhrases(WordList& list, const WordNet& wordnet, bool keepCapitals) {
    std::size_t added = 0;
    const std::set<std::string> words = list.known;
    for (const WordNet::Synset& synset : wordnet.Synsets()) {
        for (const std::string& lemma : synset.words) {
            if (lemma.find_first_of(" -") == std::string::npos) continue;
            const std::optional<std::string> phrase = ShippedWord(lemma, keepCapitals);
            if (!phrase) continue;
            const std::vector<std::string> parts = PhraseParts(*phrase);
            const bool known =
                std::all_of(parts.begin(), parts.end(), [&](const std::string& p) { return words.count(p); });
            if (known && list.Add(*phrase)) ++added;
        }
    }
    return added;
}

WordList CoreEnglishWords(const std::string& commonList, const WordNet& wordnet) {
    WordList list;
    if (ReadWordList(commonList, false, list)) AddPhrases(list, wordnet, false);
    return list;
}

std::vector<std::string> WordRecords(const std::vector<std::string>& words) {
    std::vector<std::string> records;
    records.reserve(words.size());
    for (const std::string& word : words) records.push_back(EscapedEntry(word) + '\n');
    return records;
}

std::vector<std::string> DefinitionRecords(const WordNet& wordnet) {
    std::vector<std::string> records;
    for (const WordNet::Synset& synset : wordnet.Synsets()) {
        std::string entries;
        for (const std::string& lemma : synset.words) {
            const std::optional<std::string> word = ShippedWord(lemma, true);
            if (!word) continue;
            const int sense = wordnet.SenseNumber(lemma, synset);
            entries += EscapedEntry(*word) + (sense > 0 ? "++" + std::to_string(sense) : "") + ':';
        }
        if (entries.empty()) continue;
        std::string gloss = platform::Cp1252FromUtf8(synset.gloss, '?');
        std::replace(gloss.begin(), gloss.end(), '\n', ' ');
        records.push_back(entries + "|(" + WordNet::kParts[synset.part] + ") " + gloss + '\n');
    }
    return records;
}
