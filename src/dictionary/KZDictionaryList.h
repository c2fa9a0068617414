#pragma once

#include "dictionary/Definition.h"
#include "dictionary/DictionaryRecord.h"

#include <cstdint>
#include <memory>
#include <string>
#include <utility>
#include <vector>

// A list of dictionaries named by a ";"-separated path text. The dictionary objects behind the
// paths are shared by the whole program with use counts, so one file is loaded once.
class KZDictionaryList {
public:
    class Dictionary;
    class DatabaseDictionary;

    struct Releaser {
        void operator()(KZDictionaryList* list) const { Release(list); }
    };
    using Handle = std::unique_ptr<KZDictionaryList, Releaser>;

    // Clue and answer quarantine days under which clue databases serve as dictionaries.
    static std::pair<std::int32_t, std::int32_t> QuarantineDays;
    static constexpr std::int32_t kNotSet = 2147483647;
    // The result of Commonality for a word that cannot occur.
    static constexpr std::int32_t kCannotOccur = -2147483647;
    // The description of a file that failed to load before its own description was read.
    static constexpr const char* kInvalidText = "-- INVALID DICTIONARY FILE --";

    static Handle Create(const std::string& spec);
    static void Release(KZDictionaryList* list);
    // Deletes every registered dictionary; at program exit, and between tests.
    static void ReleaseAll();
    // Number of dictionary objects the program holds; for diagnostics and tests.
    static int RegisteredCount();

    int Count() const { return static_cast<int>(dictionaries_.size()); }
    const std::string* FirstInvalid() const;
    bool IsValid(int i) const;
    // Why dictionary i, a dictionary file by its start, does not hold what its header says; empty
    // when it does, or when it is missing or no dictionary at all.
    const std::string& Damage(int i) const;
    bool Refresh(int i) const;
    const std::string& Spec() const { return spec_; }
    const std::string& Path(int i) const;
    std::string Name(int i) const;
    // The name without its extension: how fills and the statistics name the dictionary.
    std::string Title(int i) const;
    std::string DateText(int i) const;
    std::string Description(int i) const;
    // Info flags: none gives the name, the counts and the description; kFullInfo also counts a
    // clue database's answers, converting its word list when it is out of date; kValidityCheck
    // marks a call that only asks whether the dictionary can be read.
    static constexpr int kBasicInfo = 0;
    static constexpr int kFullInfo = 4;
    static constexpr int kValidityCheck = 8;
    bool Info(int i, std::string& text, int flags) const;
    bool IsDatabase(int i) const;
    int LengthSlots(int i) const;
    bool HasDefinitions(int i) const;
    void Statistics(int i, std::int64_t& headwords, std::int64_t& definitions, int& shortest, int& longest) const;
    std::uint32_t WordCount(int i, int length) const;
    std::uint32_t WordListOffset(int i, int length) const;
    unsigned char Letter(int i, int index) const;
    int AlphabetSize(int i) const;
    int SymbolCount(int i) const;
    const CharacterMap& SymbolTable(int i) const;
    int LetterIndex(int i, unsigned char byte) const;
    unsigned char CanonicalChar(int i, unsigned char byte) const;
    int LetterScore(int i, int row, int index) const;
    std::string Normalise(int i, const std::string& text) const;
    std::int32_t Commonality(int i, const std::string& text) const;

    // The kind of word list DefinitionOffsets is asked about: a headword's group in the entry
    // list, or (any other value) an extra word's entry in the extra-word table.
    static constexpr int kHeadwordList = 2;
    static constexpr int kExtraWordList = 1;
    // Appends the record offsets of one word of dictionary i, with follow also its occurrence
    // list; false only when the word's occurrence list was dropped as too common.
    bool DefinitionOffsets(int i, bool follow, int length, int k, int kind, std::vector<std::uint32_t>& out) const;
    // Appends, dictionary by dictionary, one Definition per record of every headword with the
    // word's letters; each record once per dictionary.
    void FindDefinitions(const std::string& word, std::vector<Definition>& out);

    Dictionary& DictionaryAt(int i) const { return *dictionaries_.at(static_cast<std::size_t>(i)); }

private:
    explicit KZDictionaryList(std::string spec) : spec_(std::move(spec)) {}
    ~KZDictionaryList() = default;

    std::string spec_;
    std::vector<Dictionary*> dictionaries_;  // owned by the registry; a path named twice is listed twice
};
