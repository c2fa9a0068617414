#pragma once

#include "dictionary/KZDictionaryList.h"
#include "dictionary/MatchEngine.h"
#include "dictionary/WordRecord.h"

#include <memory>
#include <string>
#include <vector>

// Combination codes of a pattern set, one per slot.
namespace combination {
inline constexpr unsigned char Or = 1;
inline constexpr unsigned char And = 2;
inline constexpr unsigned char EndCode = 3;
inline constexpr unsigned char Open = 4;
inline constexpr unsigned char Close = 5;
inline constexpr unsigned char Negate = 8;
inline constexpr int kMaxOpen = 31;
}  // namespace combination

using CombinationProgram = std::vector<unsigned char>;

// Patterns combined with "&", "|", "!" and parentheses: one engine per term and a small program
// of combination codes that says how the terms' results combine.
class MatchEngineSet : public WordFilter {
public:
    MatchEngineSet() = default;
    ~MatchEngineSet() override = default;
    MatchEngineSet(const MatchEngineSet&) = delete;
    MatchEngineSet& operator=(const MatchEngineSet&) = delete;

    int Build(KZDictionaryList* list, int index, const std::string& text, int shortest, int longest,
              bool ignoreUnusedPunctuation);
    void Clear();
    int Status() const { return status_; }
    bool SetWordLength(int n);
    void SetLengthLimits(int shortest, int longest);
    void LengthRange(int& first, int& last) const;
    int LengthGroupingSense() const;
    void AnagramBalance(const std::string& prefix, std::string& out) const;
    void Engines(std::vector<MatchEngine*>& out) const;
    const CombinationProgram& Program() const { return program_; }
    std::size_t SlotCount() const { return slots_.size(); }
    bool Accepts(WordRecord& word) override;
    long WordsGivenUp() const override;

private:
    void AddCode(unsigned char code, std::unique_ptr<MatchEngine> engine);

    std::vector<std::unique_ptr<MatchEngine>> slots_;  // null for a parenthesis or an operator
    std::vector<MatchEngine*> engines_;                // the slots' engines, for evaluation
    CombinationProgram program_;
    int status_ = MatchEngine::kNothingToMatch;
    int wordLength_ = 0;
};

// How EvaluateMatchProgram decides a term.
enum class TermMode {
    Results = 0,  // the results given for each slot: 1 true, anything else false
    Length = 1,   // the length lies in the term's range; negation is ignored
    Word = 2,     // the term admits the length and its engine accepts the word
};

// The truth of a combination program over its slots; a null slot is no term.
bool EvaluateMatchProgram(TermMode mode, WordRecord* word, int length, const CombinationProgram& program,
                          const std::vector<MatchEngine*>& slots);
// Mode Results: result -1 marks a slot without a term.
bool EvaluateMatchResults(const CombinationProgram& program, const std::vector<int>& results);
