#pragma once

#include "wordplay/WordplayRows.h"

#include <chrono>
#include <cstdint>
#include <functional>
#include <set>
#include <string>

class KZDictionaryList;

// The Wordplay Wizard: finds ways to build an answer's letters from dictionary words,
// abbreviations and single letters, and hands each way back as one wordplay row. It runs
// synchronously; positions are 32-bit masks, so only answers of 1 to kMaxAnswerLetters letters
// get wordplay.
struct WordplayFinderInput {
    static constexpr int kMaxAnswerLetters = 31;
    static constexpr int kMinPieces = 2;
    static constexpr int kMaxPieces = 6;
    static constexpr int kDefaultMaxPieces = 4;
    // The multiple-anagram search, the one that can grow without bound, stops here.
    static constexpr std::size_t kRowLimit = 10000;

    KZDictionaryList* dictionaries = nullptr;  // searched in list order; dictionary 0 gives the letters
    int maxPieces = kDefaultMaxPieces;
    std::set<std::string> abbreviations;  // every one-letter string of the alphabet, and the table's entries
    WordplayColumnUsage columns = DefaultWordplayColumns();
    // Told the name of each step as it ends and how long it took; the bench program listens.
    std::function<void(const char* step, std::chrono::nanoseconds elapsed)> stepTimer;
};

// MaxPieces as every caller takes it, whatever was typed or stored.
int ClampMaxPieces(int value);

// Replaces the rows by those found for the answer (in dictionary 0's letters) and returns their
// number.
int WordplayFinder(const WordplayFinderInput& input, const std::string& answer, WordplayRows& rows);

// Exposed for the tests: every answer letter i equals letters[offset + 2i], never reading past
// the letters.
bool MatchesAlternateLetters(const std::string& answer, const std::string& letters, std::size_t offset);
