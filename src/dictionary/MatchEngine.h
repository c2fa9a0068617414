#pragma once

#include "dictionary/KZDictionaryList.h"
#include "dictionary/Pattern.h"
#include "dictionary/PatternVariables.h"
#include "dictionary/WordRecord.h"

#include <array>
#include <string>

// One word pattern compiled against the alphabet of one dictionary of a list: a compact program,
// the lengths the pattern admits, and a status code for the user. What a match leaves behind
// (variable bindings, the anagram balance, the steps taken) belongs to the engine, so engines
// matched in turn or on different threads never disturb one another.
class MatchEngine : public WordFilter {
public:
    // Status codes of a compile; the user sees PatternStatusText of the code.
    enum StatusCode {
        kValid = 0,
        kNothingToMatch = 1,
        kChoiceListLetters = 2,
        kTooManyLists = 3,
        kTooLong = 4,
        kChoiceListOpen = 5,
        kSecondSemicolon = 6,
        kSubpatternOpen = 7,
        kStrayClose = 8,
        kStrayListClose = 9,
        kTooManyNonLetters = 10,
        kAnagramCharacters = 11,
        kStrayCaret = 12,
        kFinalBackslash = 13,
        kEmptyChoiceList = 14,
    };
    // Which function tests a word: the interpreter, or a fast function for the commonest shapes.
    enum class MatchFunction { RunProgram, FixedLetters, ExactAnagram, MinimumLetters };

    static constexpr int kMaxLetters = 31;
    static constexpr int kNoUpperBound = 32;
    static constexpr int kMaxGroupLetters = 50;
    static constexpr int kUnbounded = 15000;
    // Marks of the punctuation table.
    static constexpr unsigned char kEscapedLetter = 254;
    static constexpr unsigned char kSignificant = 255;
    // Interpreter steps one word may take; a word that needs more is not matched, so that no
    // pattern can hold up a search.
    static constexpr long kStepBudget = 400000;

    MatchEngine() = default;

    void Compile(KZDictionaryList* list, int index, const std::string& text, bool ignoreUnusedPunctuation);
    bool IsValid() const { return valid_; }
    int Status() const { return status_; }

    void SetShortest(int value);
    void SetLongest(int value);
    int Shortest() const { return shortest_; }
    int Longest() const { return longest_; }
    int PatternMinimum() const { return minimum_; }
    int PatternMaximum() const { return maximum_; }
    int MinLength() const;
    int MaxLength() const;
    bool Admits(int length) const { return length >= MinLength() && length <= MaxLength(); }
    int LengthKind() const;
    void SetWordLength(int n);

    bool Match(WordRecord& word);
    bool Accepts(WordRecord& word) override { return Match(word); }
    // The letters the word had over or short of the anagram, when exactly one anagram test
    // succeeded in the last match: "-" and the missing letters, "+" and the extra ones.
    void AnagramBalance(std::string& out) const;

    const PatternProgram& Program() const { return program_; }
    const Pattern& Strings() const { return pattern_; }
    MatchFunction Function() const { return function_; }
    bool TextNeeded() const { return textNeeded_; }
    unsigned char PunctuationMark(unsigned char c) const { return marks_[c]; }
    KZDictionaryList* List() const { return list_; }
    int DictionaryIndex() const { return index_; }

    // Interpreter steps of the last match, and whether it ran out of its budget.
    long LastMatchSteps() const { return state_.steps; }
    bool LastMatchGaveUp() const { return state_.gaveUp; }
    long WordsGivenUp() const override { return state_.wordsGivenUp; }

private:
    friend class PatternCompiler;
    friend class PatternRunner;

    void ChooseFunction();
    void DropBlanks(std::size_t& endPosition);
    void MarkPunctuation(std::size_t endPosition, bool haveEnd, bool ignoreUnusedPunctuation);
    void RecordOpcode(PatternUnit opcode);
    void BuildText(WordRecord& word) const;
    void ResetMatchState();

    // What the matches of this engine leave behind.
    struct MatchState {
        PatternVariables variables;
        // The anagram balance of the last match: letters over (positive) or short (negative),
        // valid when exactly one anagram test succeeded.
        std::array<int, 256> balance{};
        int evaluations = 0;
        long steps = 0;
        bool gaveUp = false;
        long wordsGivenUp = 0;  // since the engine was made
    };

    Pattern pattern_;
    PatternProgram program_;
    int minimum_ = 0;
    int maximum_ = 0;
    bool valid_ = false;
    int status_ = kNothingToMatch;
    std::array<unsigned char, 256> marks_{};
    bool textNeeded_ = false;
    KZDictionaryList* list_ = nullptr;
    int index_ = -1;
    int shortest_ = 1;
    int longest_ = kMaxLetters;
    int wordLength_ = 0;
    int slack_ = 0;
    PatternUnit lastOpcode_ = op::EndOfProgram;
    int opcodeCount_ = 0;
    MatchFunction function_ = MatchFunction::RunProgram;
    MatchState state_;
};

// The text shown for a pattern status code.
const char* PatternStatusText(int code);
