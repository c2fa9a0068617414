#pragma once

#include "dictionary/Definition.h"
#include "dictionary/KZDictionaryDefinitionRetriever.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/MatchEngineSet.h"

#include <cstdint>
#include <memory>
#include <string>
#include <vector>

// The definitions whose text holds words that a pattern combination accepts, found through the
// occurrence lists of the matching words. It gives up (and the sequential search answers) when
// the combination negates a term, when a term other than the last admits several lengths, or
// when a matching word's occurrence list was dropped as too common. Operators combine from left
// to right: a & b | c is (a & b) | c.
class KZDictionaryDefinitionSearchIndexed {
public:
    KZDictionaryDefinitionSearchIndexed(KZDictionaryList& list, int i, MatchEngineSet& set,
                                        FileStamp* fileTime = nullptr);

    bool GaveUp() const { return retriever_ == nullptr; }
    // The next definition with a headword list; false at the end.
    bool Next(Definition& definition);
    void Progress(int& done, int& total) const;

private:
    bool Run(const MatchEngineSet& set);
    bool TermOffsets(MatchEngine& engine, std::FILE* file, std::vector<std::uint32_t>& out);

    KZDictionaryList& list_;
    int index_;
    std::unique_ptr<KZDictionaryDefinitionRetriever> retriever_;
    std::size_t cursor_ = 0;
    std::vector<std::uint32_t> result_;
};

// The same question answered by reading every definition record with a headword list.
class KZDictionaryDefinitionSearchSequential {
public:
    enum class Step { Match, End, Poll };
    static constexpr std::size_t kBufferSize = 262144;
    static constexpr std::size_t kHeadwordLength = 49;
    static constexpr int kLongestWord = 32;

    KZDictionaryDefinitionSearchSequential(KZDictionaryList& list, int i, MatchEngineSet& set,
                                           FileStamp* fileTime = nullptr);

    // Reads at most count records: Match with the matching record's first headword, End at the
    // end of the area, Poll when count records were read without a match.
    Step Next(int count, std::string& headword);
    // Where the record that matched last starts.
    std::uint32_t RecordOffset() const { return recordOffset_; }
    void Progress(std::int64_t& done, std::int64_t& total) const;

private:
    int Get();
    bool ReadString(std::string& text);
    bool RecordMatches();
    void TestWord(WordRecord& word, int length, std::vector<int>& results, int& pending);

    KZDictionaryList& list_;
    int index_;
    MatchEngineSet& set_;
    DictionaryFile file_;
    std::vector<char> buffer_;
    std::uint32_t start_ = 0;
    std::uint32_t end_ = 0;
    std::uint64_t position_ = 0;
    std::uint32_t recordOffset_ = 0;
    std::string firstHeadword_;
};
