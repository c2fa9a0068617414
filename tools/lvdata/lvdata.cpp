// lvdata: makes the data that ships beside the programs from Debian's word lists and WordNet.
//
//   lvdata us-puzzle OUTPUT.kzd WORD_LIST WORDNET_FOLDER
//   lvdata core-english OUTPUT.kzd WORD_LIST WORDNET_FOLDER
//   lvdata edited-english OUTPUT.kzd LARGE_WORD_LIST CORE_WORD_LIST
//   lvdata english-definitions OUTPUT.kzd WORDNET_FOLDER
//   lvdata definition-clues OUTPUT.lvc CORE_WORD_LIST WORDNET_FOLDER
//
// Each run writes one file whole (or none) and prints what it holds: words, phrases and the
// input lines it left out. Exit status: 0 written, 1 unreadable input or failed output, 2 usage.

#include "DefinitionClues.h"
#include "ShippedDictionaries.h"

#include "dictionary/DictionaryMaintainer.h"
#include "letters/LetterTable.h"

#include <cstdio>
#include <cstring>
#include <filesystem>
#include <functional>
#include <iostream>
#include <map>
#include <string>
#include <vector>

namespace {

// Builder records held in memory; the builder's messages go to standard error.
class RecordListSource : public DictionaryMaintainer {
public:
    explicit RecordListSource(const std::vector<std::string>& records) : records_(records) {}

    int ReadRecord(char* buffer, int capacity, int, int, int) override {
        if (!buffer) return kRecord;
        if (next_ >= records_.size() || capacity < 2) return kEndOfInput;
        const std::string& record = records_[next_++];
        const std::size_t kept = std::min(record.size(), static_cast<std::size_t>(capacity) - 2);
        std::memcpy(buffer, record.data(), kept);
        buffer[kept] = '\n';
        buffer[kept + 1] = '\0';
        return kRecord;
    }
    void Rewind() override { next_ = 0; }
    void Message(const std::string& format, const std::string& argument) override {
        std::cerr << "lvdata: " << FormatLine(format, argument);
    }

private:
    const std::vector<std::string>& records_;
    std::size_t next_ = 0;
};

using Arguments = std::vector<std::string>;

bool Fail(const std::string& text) {
    std::cerr << "lvdata: " << text << '\n';
    return false;
}

bool BuildDictionary(const std::string& path, const std::string& description, const std::vector<std::string>& records) {
    std::filesystem::create_directories(std::filesystem::path(path).parent_path());
    RecordListSource source(records);
    return source.Build(LetterTable, path, description, static_cast<int>(kShortestWord), static_cast<int>(kLongestWord),
                        100, true) ||
           Fail("cannot write " + path);
}

bool ReadWordNet(const std::string& folder, WordNet& wordnet) {
    return wordnet.Read(folder) || Fail("cannot read WordNet's files in " + folder);
}

void Report(const std::string& path, std::size_t words, std::size_t phrases, std::size_t skipped) {
    std::printf("lvdata: %s: %zu words and phrases (%zu phrases), %zu input lines left out\n",
                std::filesystem::path(path).filename().c_str(), words, phrases, skipped);
}

// A word list with the WordNet phrases of its words.
bool ListWithPhrases(const Arguments& a, bool keepCapitals, const char* description) {
    WordNet wordnet;
    WordList list;
    if (!ReadWordNet(a[3], wordnet)) return false;
    if (!ReadWordList(a[2], keepCapitals, list)) return Fail("cannot read " + a[2]);
    const std::size_t phrases = AddPhrases(list, wordnet, keepCapitals);
    Report(a[1], list.words.size(), phrases, list.skipped + wordnet.SkippedLines());
    return BuildDictionary(a[1], description, WordRecords(list.words));
}

bool UsPuzzle(const Arguments& a) {
    return ListWithPhrases(a, true, "US Puzzle: American English words and names with WordNet phrases");
}

bool CoreEnglish(const Arguments& a) {
    return ListWithPhrases(a, false, "Core English: common British English words with WordNet phrases");
}

bool EditedEnglish(const Arguments& a) {
    WordList large;
    WordList core;
    if (!ReadWordList(a[2], false, large)) return Fail("cannot read " + a[2]);
    if (!ReadWordList(a[3], false, core)) return Fail("cannot read " + a[3]);
    std::vector<std::string> rarer;
    for (const std::string& word : large.words)
        if (!core.known.count(word)) rarer.push_back(word);
    Report(a[1], rarer.size(), 0, large.skipped);
    return BuildDictionary(a[1], "Edited English: rarer British English words", WordRecords(rarer));
}

bool EnglishDefinitions(const Arguments& a) {
    WordNet wordnet;
    if (!ReadWordNet(a[2], wordnet)) return false;
    const std::vector<std::string> records = DefinitionRecords(wordnet);
    std::printf("lvdata: %s: %zu definitions, %zu input lines left out\n",
                std::filesystem::path(a[1]).filename().c_str(), records.size(), wordnet.SkippedLines());
    return BuildDictionary(a[1], "English Definitions: the glosses of WordNet 3.0", records);
}

bool DefinitionClueDatabase(const Arguments& a) {
    WordNet wordnet;
    if (!ReadWordNet(a[3], wordnet)) return false;
    const WordList core = CoreEnglishWords(a[2], wordnet);
    if (core.words.empty()) return Fail("cannot read " + a[2]);
    std::filesystem::create_directories(std::filesystem::path(a[1]).parent_path());
    ClueDatabaseCounts counts;
    std::string error;
    if (!WriteDefinitionClues(a[1], core.words, wordnet, counts, error)) return Fail(error);
    std::printf("lvdata: %s: %zu clues for %zu answers\n", std::filesystem::path(a[1]).filename().c_str(), counts.clues,
                counts.answers);
    return true;
}

struct Recipe {
    std::size_t arguments;  // with the recipe's name
    std::function<bool(const Arguments&)> run;
};

const std::map<std::string, Recipe>& Recipes() {
    static const std::map<std::string, Recipe> recipes = {
        {"us-puzzle", {4, UsPuzzle}},
        {"core-english", {4, CoreEnglish}},
        {"edited-english", {4, EditedEnglish}},
        {"english-definitions", {3, EnglishDefinitions}},
        {"definition-clues", {4, DefinitionClueDatabase}},
    };
    return recipes;
}

}  // namespace

int main(int argc, char** argv) {
    const Arguments arguments(argv + 1, argv + argc);
    const auto recipe = arguments.empty() ? Recipes().end() : Recipes().find(arguments[0]);
    if (recipe == Recipes().end() || arguments.size() != recipe->second.arguments) {
        std::cerr << "usage: lvdata us-puzzle|core-english OUTPUT.kzd WORD_LIST WORDNET_FOLDER\n"
                     "       lvdata edited-english OUTPUT.kzd LARGE_WORD_LIST CORE_WORD_LIST\n"
                     "       lvdata english-definitions OUTPUT.kzd WORDNET_FOLDER\n"
                     "       lvdata definition-clues OUTPUT.lvc CORE_WORD_LIST WORDNET_FOLDER\n";
        return 2;
    }
    return recipe->second.run(arguments) ? 0 : 1;
}
