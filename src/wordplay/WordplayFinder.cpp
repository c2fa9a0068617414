/*
 * Searches for wordplay on one answer and stores what it finds as rows, each a display text with a
 * parallel string of codes, one code per character. A Finder made for the single call counts the
 * answer's letters, then gathers pieces (abbreviations and shorter words standing in the answer
 * forwards, reversed or split round a gap) and an index of words by their letters. Charades,
 * containers and the anagrams made of parts only combine these stores, so the gathering must come
 * first. Words of the answer's length or longer are read straight from the dictionaries and judged
 * one at a time. The rows are put in final order as the last step.
 */
#include "wordplay/WordplayFinder.h"

// The search for ways to build an answer from words, abbreviations and letters: charades,
// containers, reversals, deletions and anagrams of several kinds, each found way becoming a row.
// Positions are bit masks, and the one search that can grow without bound stops at a set limit.

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/MatchEngine.h"

#include <algorithm>
#include <array>
#include <bit>
#include <cstdint>
#include <map>
#include <numeric>
#include <optional>
#include <utility>
#include <vector>

namespace {

using Mask = std::uint32_t;
using PieceMap = std::multimap<Mask, std::string>;
using AnagramIndex = std::multimap<std::string, std::string>;
// One group of a length: the key and the words with those letters, joined by line feeds.
using AnagramGroup = std::pair<std::string, std::string>;

constexpr int kNotInAnswer = -1;
// Serves both as the byte that ends a word read from a dictionary and as the bound below which a
// letter index is valid.
constexpr int kNoLetter = 255;
// Joins the words of a group until AddMultipleAnagram turns it into "/", so a "/" inside a word
// keeps the code of its word.
constexpr char kGroupJoin = '\n';
// A word of up to this many letters is an anagram word even where it stands in the answer;
// a longer answer allows one letter more.
constexpr int kShortAnagramWord = 2;
constexpr int kLongAnswer = 9;
// Scores of the multiple anagrams: fewer one-letter words first, "A" and "I" weighing least.
constexpr std::int64_t kScoreStart = 256;
// Lifts the score above the product of word lengths, which then only decides between equal scores
// as long as it stays below this weight.
constexpr std::int64_t kScoreWeight = 65536;
constexpr std::int64_t kLoneA = 4;
constexpr std::int64_t kLoneI = 16;
constexpr std::int64_t kLoneOther = 64;

// Bit i stands for answer position i, so PositionMask(2, 3) is binary 11100. A count of 32 takes
// its own branch because shifting a 32-bit value by 32 is undefined; the constructor calls this
// before Run has checked the length.
Mask PositionMask(int first, int count) {
    if (count <= 0) return 0;
    return ((count >= 32 ? ~Mask{0} : (Mask{1} << count) - 1)) << first;
}

// Adds one code per character to keep text and codes the same length. A longer notation must begin
// and end with a blank: " + " gets blank, notation, blank. An empty notation is not allowed, since
// size() - 2 would wrap round.
void AppendNotation(const std::string& notation, std::string& text, std::string& codes) {
    text += notation;
    if (notation.size() == 1) {
        codes += wordplay_code::kNotation;
        return;
    }
    codes += wordplay_code::kBlank;
    codes.append(notation.size() - 2, wordplay_code::kNotation);
    codes += wordplay_code::kBlank;
}

// The word's letters in dictionary 0's letter form, characters outside its alphabet left out.
std::string LettersOf(const KZDictionaryList& list, const std::string& text) {
    std::string letters;
    for (char c : text) {
        const int index = list.LetterIndex(0, static_cast<unsigned char>(c));
        if (index < kNoLetter) letters += static_cast<char>(list.Letter(0, index));
    }
    return letters;
}

// Keeps references to the input, the answer and the rows, so all three must outlive it. The
// dictionary pointer is dereferenced in the constructor and must not be null.
class Finder {
public:
    Finder(const WordplayFinderInput& input, const std::string& answer, WordplayRows& rows)
        : in_(input),
          list_(*input.dictionaries),
          answer_(answer),
          n_(static_cast<int>(answer.size())),
          maxPieces_(ClampMaxPieces(input.maxPieces)),
          full_(PositionMask(0, n_)),
          rows_(rows) {}

    void Run();

private:
    // The step runs whether or not a timer is set; only the report depends on it.
    template <typename Step>
    void Timed(const char* name, Step step) {
        const auto begin = std::chrono::steady_clock::now();
        step();
        if (in_.stepTimer) in_.stepTimer(name, std::chrono::steady_clock::now() - begin);
    }

    void BuildInventory();
    std::optional<std::string> Key(const std::string& letters) const;
    static bool Fits(const std::string& key, const std::string& remaining);
    std::string LettersAt(Mask mask) const;
    void AppendPiece(const std::string& piece, bool check, std::string& text, std::string& codes) const;
    void AddRow(std::string text, std::string codes, int treatment, int pieces, int order = WordplayRows::kFoundOrder);

    // Pieces and the anagram index.
    void RecordPieces(const std::string& letters, const std::string& display, bool abbreviation);
    void RecordSplits(const std::string& form, const std::string& text);
    void AbbreviationPieces();
    void ShorterWords();
    bool IsLiteralPieceAt(const PieceMap& pieces, Mask mask, const std::string& word) const;
    void AnagramWords(int length, Mask mask, const PieceMap& exclude, std::string& text, std::string& codes) const;

    // Treatments built from pieces.
    void BuildCharades(Mask covered, int count, int depth, const std::string& text, const std::string& codes,
                       const std::string* outer);
    void Charades();
    void Containers();
    void ContainedAnagrams();
    void PartialAnagrams();
    void GroupAnagramIndex();
    void MultipleAnagrams();
    bool BuildMultipleAnagrams(std::string& remaining, int letters, int wordsLeft, int limit, int previousLength,
                               std::size_t previousGroup, std::vector<const AnagramGroup*>& chosen);
    void AddMultipleAnagram(const std::vector<const AnagramGroup*>& chosen);

    // Word scans.
    void SameLengthWords();
    void LongerWords();
    void LongerWord(int index, const std::string& letters, const std::string& display, const MatchEngine& engine);
    bool Alternation(int index, const std::string& letters, const std::string& display);
    std::string MarkDeletedLetters(int index, const std::string& display, std::string codes, int from, int to) const;
    std::string MarkRuns(int index, const std::string& display, const std::vector<std::pair<int, int>>& runs) const;
    std::optional<std::vector<std::pair<int, int>>> FindDeletion(const std::string& letters) const;
    std::optional<std::vector<std::pair<int, int>>> MarkAddedLetters(const std::string& extra,
                                                                     const std::string& letters) const;

    template <typename Visit>
    void ScanWords(int index, int length, MatchEngine* engine, Visit visit);

    const WordplayFinderInput& in_;
    const KZDictionaryList& list_;
    const std::string& answer_;
    const int n_;
    const int maxPieces_;
    // Initialised from n_, so it has to stay declared after it: members are initialised in
    // declaration order.
    const Mask full_;
    WordplayRows& rows_;

    std::string inventory_;  // distinct letters in order of first occurrence
    std::string counts_;     // how often each occurs
    // Maps a letter's byte to its place in inventory_ and counts_, or to kNotInAnswer.
    std::array<int, 256> slot_{};
    // Pieces standing in consecutive positions of the answer, keyed by those positions; a trailing
    // "<" in the text means the word is read backwards there.
    PieceMap literal_;
    // Pieces whose start opens the answer and whose end closes it, keyed by the positions they
    // take at both ends; the gap between is free for other material.
    PieceMap split_;
    std::vector<AnagramIndex> index_;                // by length, 1 to n-1
    std::vector<std::vector<AnagramGroup>> groups_;  // the index grouped by key
};

// The rows are cleared before the length check, so a rejected answer leaves no rows of an earlier
// search behind. The order of steps matters: the two piece steps fill literal_, split_ and index_,
// which the later treatments read, and grouping has to see the finished index before the multiple
// anagrams use it.
void Finder::Run() {
    rows_.ClearWordplayRows();
    if (n_ < 1 || n_ > WordplayFinderInput::kMaxAnswerLetters || list_.Count() == 0) return;
    BuildInventory();
    Timed("abbreviations", [&] { AbbreviationPieces(); });
    Timed("shorter words", [&] { ShorterWords(); });
    Timed("same length", [&] { SameLengthWords(); });
    Timed("charades", [&] { Charades(); });
    Timed("containers", [&] { Containers(); });
    Timed("contained anagrams", [&] { ContainedAnagrams(); });
    Timed("partial anagrams", [&] { PartialAnagrams(); });
    Timed("longer words", [&] { LongerWords(); });
    Timed("grouping", [&] { GroupAnagramIndex(); });
    Timed("multiple anagrams", [&] { MultipleAnagrams(); });
    Timed("final order", [&] { rows_.Finish(in_.columns); });
}

// For LEVEL the inventory is "LEV" and the counts are 2, 2, 1. Every key made later has one count
// per inventory letter in this same order, which is what makes keys comparable. Each distinct
// letter also enters the index as a one-letter word.
void Finder::BuildInventory() {
    slot_.fill(kNotInAnswer);
    for (char c : answer_) {
        int& slot = slot_[static_cast<unsigned char>(c)];
        if (slot == kNotInAnswer) {
            slot = static_cast<int>(inventory_.size());
            inventory_ += c;
            counts_ += '\0';
        }
        ++counts_[std::size_t(slot)];
    }
    // Lengths 1 to n-1: a one-letter answer has none.
    index_.assign(std::size_t(n_), {});
    if (n_ == 1) return;
    for (char c : inventory_) index_[1].emplace(*Key(std::string(1, c)), std::string(1, c));
}

// Counts the letters in inventory order, whatever their order in the word: with the answer LEVEL,
// "ELL" gives 2, 1, 0. A letter foreign to the answer gives no key, but too many of a letter still
// do, so callers that need the word to fit must ask Fits as well.
std::optional<std::string> Finder::Key(const std::string& letters) const {
    std::string key(inventory_.size(), '\0');
    for (char c : letters) {
        const int slot = slot_[static_cast<unsigned char>(c)];
        if (slot == kNotInAnswer) return std::nullopt;
        ++key[std::size_t(slot)];
    }
    return key;
}

// Both strings must be keys of the same answer, since remaining is read at every position of key.
bool Finder::Fits(const std::string& key, const std::string& remaining) {
    for (std::size_t i = 0; i < key.size(); ++i) {
        if (key[i] > remaining[i]) return false;
    }
    return true;
}

std::string Finder::LettersAt(Mask mask) const {
    std::string letters;
    for (int i = 0; i < n_; ++i) {
        if (mask & (Mask{1} << i)) letters += answer_[std::size_t(i)];
    }
    return letters;
}

// A trailing "<" is taken as the reversal mark and coded as notation, and the abbreviation lookup
// is made without it. With check false the piece is coded as a word even when it is also an
// abbreviation.
void Finder::AppendPiece(const std::string& piece, bool check, std::string& text, std::string& codes) const {
    const bool reversed = !piece.empty() && piece.back() == '<';
    const std::string body = reversed ? piece.substr(0, piece.size() - 1) : piece;
    const bool abbreviation = check && in_.abbreviations.contains(body);
    text += piece;
    codes.append(body.size(), abbreviation ? wordplay_code::kAbbreviation : wordplay_code::kWord);
    if (reversed) codes += wordplay_code::kNotation;
}

void Finder::AddRow(std::string text, std::string codes, int treatment, int pieces, int order) {
    rows_.AddWordplayRow(std::move(text), std::move(codes), treatment, pieces, order);
}

// Finds each way to cut the form so that its first k letters open the answer and the rest close
// it. PET in PLANET has k = 1: "P" takes position 0 and "ET" positions 4 and 5, leaving "LAN" as
// the gap. The form must be shorter than the answer, or there would be no gap. A form that can be
// cut at several points is stored once for each.
void Finder::RecordSplits(const std::string& form, const std::string& text) {
    const int length = static_cast<int>(form.size());
    // Stops one letter short of the whole form, so that at least one letter is left for the end.
    int common = 0;
    while (common < length - 1 && form[std::size_t(common)] == answer_[std::size_t(common)]) ++common;
    for (int k = common; k >= 1; --k) {
        const int tail = length - k;
        if (answer_.compare(std::size_t(n_ - tail), std::size_t(tail), form, std::size_t(k)) == 0) {
            split_.emplace(PositionMask(0, k) | PositionMask(n_ - tail, tail), text);
        }
    }
}

// Stores the forward and, for words, the backward occurrences, both unbroken and split.
// Abbreviations are not reversed, and neither are palindromes, whose reversal would repeat the
// forward piece.
void Finder::RecordPieces(const std::string& letters, const std::string& display, bool abbreviation) {
    // A word that is also an abbreviation was already stored forwards by AbbreviationPieces, so
    // here it only adds its reversal; storing it again would double the rows built from it.
    const bool abbreviationWord = !abbreviation && in_.abbreviations.contains(letters);
    const int length = static_cast<int>(letters.size());
    if (!abbreviationWord) {
        // The search resumes one position further on, not after the match, so overlapping
        // occurrences are found too: ANA stands in BANANA at positions 1 and 3.
        for (auto at = answer_.find(letters); at != std::string::npos; at = answer_.find(letters, at + 1)) {
            literal_.emplace(PositionMask(static_cast<int>(at), length), display);
        }
    }
    if (length < 2) return;
    std::string reversed(letters.rbegin(), letters.rend());
    const bool reversible = !abbreviation && reversed != letters;
    if (reversible) {
        for (auto at = answer_.find(reversed); at != std::string::npos; at = answer_.find(reversed, at + 1)) {
            literal_.emplace(PositionMask(static_cast<int>(at), length), display + "<");
        }
    }
    if (!abbreviationWord) RecordSplits(letters, display);
    if (reversible) RecordSplits(reversed, display + "<");
}

void Finder::AbbreviationPieces() {
    for (const std::string& member : in_.abbreviations) {
        // A member as long as the answer would leave nothing for a second piece, and RecordSplits
        // needs a form shorter than the answer.
        if (!member.empty() && static_cast<int>(member.size()) < n_) RecordPieces(member, member, true);
    }
}

// Passes each word to visit twice: as letters in the form of its own dictionary, for comparing,
// and as the raw text, for display. A null pointer or a word that starts with kNoLetter ends the
// scan. With no engine the reader gets a null pointer.
template <typename Visit>
void Finder::ScanWords(int index, int length, MatchEngine* engine, Visit visit) {
    InputEngine reader(in_.dictionaries, index);
    if (!reader.Start(length)) return;
    if (engine) engine->SetWordLength(length);
    for (const unsigned char* word = reader.Next(engine); word && word[0] != kNoLetter; word = reader.Next(engine)) {
        std::string letters;
        for (const unsigned char* p = word; *p != kNoLetter; ++p) letters += static_cast<char>(list_.Letter(index, *p));
        visit(letters, std::string(reader.RawText()));
    }
}

void Finder::ShorterWords() {
    const int anagramWordLimit = n_ > kLongAnswer ? kShortAnagramWord + 1 : kShortAnagramWord;
    // Starts at two letters because BuildInventory has already indexed the single ones.
    for (int j = 2; j < n_; ++j) {
        const std::string pattern = std::string(std::size_t(j), '.') + ";" + answer_;
        // Shared by all dictionaries for one length, so a word found in several of them is
        // recorded once.
        std::set<std::string> seen;
        for (int d = 0; d < list_.Count(); ++d) {
            MatchEngine engine;
            engine.Compile(in_.dictionaries, d, pattern, false);
            if (!engine.IsValid()) continue;
            ScanWords(d, j, &engine, [&](const std::string& letters, const std::string& display) {
                if (static_cast<int>(letters.size()) != j) return;
                // With a single dictionary nothing is dropped, so entries that share their letters
                // but differ in display text all stay.
                if (list_.Count() > 1 && !seen.insert(letters).second) return;
                RecordPieces(letters, display, false);
                // Comes after RecordPieces, so the word still serves as a piece and is only kept
                // out of the anagram index. With a nine-letter answer this affects words of three
                // letters or more that stand in it, with a ten-letter answer those of four or
                // more.
                if (j > anagramWordLimit && answer_.find(letters) != std::string::npos) return;
                const auto key = Key(letters);
                // Only words that can be made from the answer's letters, repeats included, enter
                // the index.
                if (key && Fits(*key, counts_)) index_[std::size_t(j)].emplace(*key, display);
            });
        }
    }
}

// Compares by letters, so a difference in punctuation does not hide a match. A reversed piece
// matches its word as well when "<" is not in the alphabet of dictionary 0, because LettersOf then
// drops the mark.
bool Finder::IsLiteralPieceAt(const PieceMap& pieces, Mask mask, const std::string& word) const {
    const std::string letters = LettersOf(list_, word);
    const auto [first, last] = pieces.equal_range(mask);
    return std::any_of(first, last, [&](const auto& entry) { return LettersOf(list_, entry.second) == letters; });
}

// The words of the index of that length with the letters at mask, less those spelt there as a
// piece of exclude, joined by "/" and appended; nothing when none remain.
void Finder::AnagramWords(int length, Mask mask, const PieceMap& exclude, std::string& text, std::string& codes) const {
    bool first = true;
    const auto [begin, end] = index_[std::size_t(length)].equal_range(*Key(LettersAt(mask)));
    for (auto it = begin; it != end; ++it) {
        if (IsLiteralPieceAt(exclude, mask, it->second)) continue;
        if (!first) {
            text += '/';
            codes += wordplay_code::kSeparator;
        }
        first = false;
        AppendPiece(it->second, false, text, codes);
    }
    if (!first) AppendNotation("*", text, codes);
}

// Fills the open positions from left to right with literal pieces until exactly count pieces are
// used. The depth is the number of the piece being placed, the outer word of a container counting
// as the first. Text and codes are copied for each candidate, so branches do not disturb one
// another.
void Finder::BuildCharades(Mask covered, int count, int depth, const std::string& text, const std::string& codes,
                           const std::string* outer) {
    const Mask open = full_ & ~covered;
    // Isolates the lowest open position, for example binary 0100 from 1100. Each piece must cover
    // it, so a set of pieces is found in one order only and no gap is left behind. Once nothing is
    // open it is 0 and no piece qualifies.
    const Mask lowest = open & (~open + 1);
    for (const auto& [mask, piece] : literal_) {
        if ((mask & covered) != 0 || (mask & lowest) == 0) continue;
        std::string rowText = text, rowCodes = codes;
        if (!rowText.empty()) AppendNotation(" + ", rowText, rowCodes);
        AppendPiece(piece, true, rowText, rowCodes);
        if (depth < count) {
            BuildCharades(covered | mask, count, depth + 1, rowText, rowCodes, outer);
        } else if ((covered | mask) == full_) {
            if (!outer) {
                AddRow(std::move(rowText), std::move(rowCodes), kCharade, count);
                continue;
            }
            // The outer word is named last, after the pieces that fill its gap: "X + Y in Z".
            AppendNotation(" in ", rowText, rowCodes);
            AppendPiece(*outer, true, rowText, rowCodes);
            AddRow(std::move(rowText), std::move(rowCodes), kContainer, count);
        }
    }
}

void Finder::Charades() {
    for (int count = 2; count <= maxPieces_; ++count) BuildCharades(0, count, 1, {}, {}, nullptr);
}

// Starts with the outer word's positions covered and at depth 2, so a count of 3 means the outer
// word and two pieces in its gap.
void Finder::Containers() {
    for (int count = 2; count <= maxPieces_; ++count) {
        for (const auto& [mask, outer] : split_) BuildCharades(mask, count, 2, {}, {}, &outer);
    }
}

void Finder::ContainedAnagrams() {
    // With fewer than three letters an anagram can only be the letters themselves or their
    // reversal.
    constexpr int kShortestInner = 3;
    for (const auto& [mask, outer] : split_) {
        const Mask inner = full_ & ~mask;
        const int m = std::popcount(inner);
        if (m < kShortestInner) continue;
        std::string text, codes;
        // Words already spelt in the gap, forwards or backwards, are left out: Containers makes
        // its rows from those.
        AnagramWords(m, inner, literal_, text, codes);
        if (text.empty()) continue;
        AppendNotation(" in ", text, codes);
        AppendPiece(outer, true, text, codes);
        AddRow(std::move(text), std::move(codes), kContainedAnagram, 2);
    }
}

// Takes one literal piece as it stands and looks for anagrams of all the other letters. A piece at
// the start or the end is joined with " + " in answer order; one in the middle is written as
// standing in the anagram.
void Finder::PartialAnagrams() {
    constexpr int kShortestRest = 3;
    const Mask last = Mask{1} << (n_ - 1);
    for (const auto& [mask, piece] : literal_) {
        const Mask rest = full_ & ~mask;
        const int m = std::popcount(rest);
        // The upper bound keeps the length within index_, which has no entry for all n_ letters.
        if (m < kShortestRest || m >= n_) continue;
        const bool atStart = (mask & 1) != 0;
        const bool atEnd = !atStart && (mask & last) != 0;
        const bool middle = !atStart && !atEnd;
        // Taking out the same letter at another inner position leaves the same letters to anagram.
        // Only its first occurrence after position 0 is used: for the A in BANANA that is position
        // 1, and position 3 is skipped.
        if (middle && std::popcount(mask) == 1) {
            const int at = std::countr_zero(mask);
            if (answer_.find(answer_[std::size_t(at)], 1) != std::size_t(at)) continue;
        }
        std::string anagram, anagramCodes;
        // Round a middle piece the other letters lie at both ends of the answer, so the words to
        // leave out are split pieces; otherwise those letters are consecutive and the literal
        // pieces apply.
        AnagramWords(m, rest, middle ? split_ : literal_, anagram, anagramCodes);
        if (anagram.empty()) continue;
        std::string text, codes;
        if (atEnd) {
            text = anagram;
            codes = anagramCodes;
            AppendNotation(" + ", text, codes);
        }
        AppendPiece(piece, true, text, codes);
        if (!atEnd) {
            AppendNotation(atStart ? " + " : " in ", text, codes);
            text += anagram;
            codes += anagramCodes;
        }
        AddRow(std::move(text), std::move(codes), kPartialAnagram, 2);
    }
}

// The multimap yields equal keys side by side and keys in ascending order. The groups therefore
// come out sorted, as the binary search in BuildMultipleAnagrams requires. They must not change
// during that search, which holds pointers to them.
void Finder::GroupAnagramIndex() {
    groups_.assign(index_.size(), {});
    for (std::size_t length = 1; length < index_.size(); ++length) {
        for (const auto& [key, word] : index_[length]) {
            auto& groups = groups_[length];
            if (!groups.empty() && groups.back().first == key) {
                groups.back().second += kGroupJoin + word;
            } else {
                groups.emplace_back(key, word);
            }
        }
    }
}

void Finder::MultipleAnagrams() {
    for (int words = 2; words <= maxPieces_; ++words) {
        // The limit is the longest first word allowed. Two words must have at least two letters
        // each; with more words, one letter is kept for each of the others, so three words from
        // eight letters allow six.
        const int limit = words == 2 ? n_ - 2 : n_ - words + 1;
        if (limit < 1) continue;
        std::string remaining = counts_;
        std::vector<const AnagramGroup*> chosen;
        if (!BuildMultipleAnagrams(remaining, n_, words, limit, 0, 0, chosen)) return;
    }
}

// Chooses the remaining words with lengths that never grow, each combination of groups once;
// false once the row limit is reached.
bool Finder::BuildMultipleAnagrams(std::string& remaining, int letters, int wordsLeft, int limit, int previousLength,
                                   std::size_t previousGroup, std::vector<const AnagramGroup*>& chosen) {
    if (wordsLeft == 1) {
        // The last word has to use up all the letters left, so its length is fixed and its key can
        // be looked up directly.
        if (letters < 1 || letters > limit || letters >= n_) return true;
        const auto& groups = groups_[std::size_t(letters)];
        const auto it =
            std::lower_bound(groups.begin(), groups.end(), remaining,
                             [](const AnagramGroup& group, const std::string& key) { return group.first < key; });
        if (it == groups.end() || it->first != remaining) return true;
        // Among words of equal length the group number may not fall, or the same combination would
        // appear again in another order. An equal number is allowed, since one group can be used
        // twice.
        if (letters == previousLength && std::size_t(it - groups.begin()) < previousGroup) return true;
        chosen.push_back(&*it);
        AddMultipleAnagram(chosen);
        chosen.pop_back();
        return rows_.Count() < WordplayFinderInput::kRowLimit;
    }
    // As lengths never grow, this word must have at least the average length, rounded up: ten
    // letters for three words need a first word of four or more.
    const int shortest = (letters + wordsLeft - 1) / wordsLeft;
    for (int a = std::min(limit, n_ - 1); a >= std::max(shortest, 1); --a) {
        const auto& groups = groups_[std::size_t(a)];
        for (std::size_t g = a == previousLength ? previousGroup : 0; g < groups.size(); ++g) {
            const std::string& key = groups[g].first;
            if (!Fits(key, remaining)) continue;
            for (std::size_t i = 0; i < key.size(); ++i) remaining[i] = static_cast<char>(remaining[i] - key[i]);
            chosen.push_back(&groups[g]);
            const int left = letters - a;
            // The next word may be no longer than this one and must leave a letter for each word
            // after it. After five of ten letters with two words to come, the limit is min(5, 4) =
            // 4.
            const bool more = BuildMultipleAnagrams(remaining, left, wordsLeft - 1, std::min(a, left - (wordsLeft - 2)),
                                                    a, g, chosen);
            chosen.pop_back();
            // The letters are given back before the result is tested, so remaining is whole again
            // even when the search stops early.
            for (std::size_t i = 0; i < key.size(); ++i) remaining[i] = static_cast<char>(remaining[i] + key[i]);
            if (!more) return false;
        }
    }
    return true;
}

// Writes the chosen groups side by side, the alternatives of each separated by "/", with one "*"
// for all.
void Finder::AddMultipleAnagram(const std::vector<const AnagramGroup*>& chosen) {
    std::string text, codes;
    std::int64_t product = 1;
    std::int64_t score = kScoreStart;
    for (const AnagramGroup* group : chosen) {
        if (!text.empty()) {
            text += ' ';
            codes += wordplay_code::kSeparator;
        }
        const std::size_t from = text.size();
        AppendPiece(group->second, true, text, codes);
        // Text and codes are changed at the same index, which works only because AppendPiece adds
        // exactly one code per character.
        for (std::size_t i = from; i < text.size(); ++i) {
            if (text[i] != kGroupJoin) continue;
            text[i] = '/';
            codes[i] = wordplay_code::kSeparator;
        }
        // A key holds letter counts, so their sum is the word's length.
        const int length = std::accumulate(group->first.begin(), group->first.end(), 0);
        product *= length;
        // A group of length one holds just the single letter put there by BuildInventory, so
        // comparing the whole text is enough.
        if (length == 1) score -= group->second == "A" ? kLoneA : group->second == "I" ? kLoneI : kLoneOther;
    }
    AppendNotation("*", text, codes);
    // A higher score gives a lower order value, and so does a larger product. Lengths 5, 3 and 1
    // with the lone word "A" give 256 - 4 = 252 and a product of 15, hence -15 - 65536 * 252 =
    // -16515087. Lengths 5 and 4 give -20 - 65536 * 256 = -16777236.
    AddRow(std::move(text), std::move(codes), kMultipleAnagram, static_cast<int>(chosen.size()),
           static_cast<int>(-product - kScoreWeight * score));
}

// Uses up the answer's letter counts to recognise an anagram; equal length means nothing can be
// left over. Failing that, a word that differs from the answer in exactly one position becomes a
// substitution.
void Finder::SameLengthWords() {
    std::set<std::string> seen;
    for (int d = 0; d < list_.Count(); ++d) {
        ScanWords(d, n_, nullptr, [&](const std::string& letters, const std::string& display) {
            if (static_cast<int>(letters.size()) != n_ || letters == answer_) return;
            std::string left = counts_;
            bool anagram = true;
            for (char c : letters) {
                const int slot = slot_[static_cast<unsigned char>(c)];
                if (slot == kNotInAnswer || left[std::size_t(slot)] == 0) {
                    anagram = false;
                    break;
                }
                --left[std::size_t(slot)];
            }
            std::optional<std::size_t> substituted;
            if (!anagram) {
                for (std::size_t i = 0; i < letters.size(); ++i) {
                    if (letters[i] == answer_[i]) continue;
                    // A second differing position rules the word out.
                    if (substituted) return;
                    substituted = i;
                }
                if (!substituted) return;
            }
            if (list_.Count() > 1 && !seen.insert(letters).second) return;
            std::string text = display;
            std::string codes(display.size(), wordplay_code::kWord);
            if (anagram) {
                const bool reversal = std::equal(letters.rbegin(), letters.rend(), answer_.begin());
                AppendNotation(reversal ? "<" : "*", text, codes);
                AddRow(std::move(text), std::move(codes), reversal ? kReversal : kAnagram, 1);
                return;
            }
            // The answer's letter comes first and the one it replaces second: for the answer CARE
            // the word CORE gives "CORE with A for O".
            AppendNotation(" with ", text, codes);
            text += answer_[*substituted];
            codes += wordplay_code::kAbbreviation;
            AppendNotation(" for ", text, codes);
            text += letters[*substituted];
            codes += wordplay_code::kAbbreviation;
            AddRow(std::move(text), std::move(codes), kSubstitution, 2);
        });
    }
}

void Finder::LongerWords() {
    std::string pattern = ";" + answer_;
    // An alternation can have at most one extra letter before, between and after the answer's
    // letters, which makes 2n + 1 the greatest useful length.
    for (int length = n_ + 1; length <= WordplayFinderInput::kMaxAnswerLetters && length <= 2 * n_ + 1; ++length) {
        // Has to precede the length test, so that the pattern gains its dot for skipped lengths
        // too and always has one for each extra letter.
        pattern += '.';
        const int k = length - n_;
        if (k >= maxPieces_ && length < 2 * n_) continue;
        std::set<std::string> seen;
        for (int d = 0; d < list_.Count(); ++d) {
            MatchEngine engine;
            engine.Compile(in_.dictionaries, d, pattern, false);
            if (!engine.IsValid()) continue;
            ScanWords(d, length, &engine, [&](const std::string& letters, const std::string& display) {
                if (static_cast<int>(letters.size()) != length) return;
                if (list_.Count() > 1 && !seen.insert(letters).second) return;
                LongerWord(d, letters, display, engine);
            });
        }
    }
}

// Offset 0 means the answer starts on the first letter, offset 1 on the second. With 2n + 1
// letters only offset 1 is tried, as offset 0 would leave two spare letters at the end.
bool Finder::Alternation(int index, const std::string& letters, const std::string& display) {
    const int length = static_cast<int>(letters.size());
    const int k = length - n_;
    if (k < n_ - 1 || k > n_ + 1) return false;
    for (int offset = k == n_ + 1 ? 1 : 0; offset <= 1; ++offset) {
        if (!MatchesAlternateLetters(answer_, letters, std::size_t(offset))) continue;
        std::string codes(display.size(), wordplay_code::kWord);
        // Marks the spare letters one by one, because a single wider range would also mark the
        // answer's letters between them.
        for (int p = 1 - offset; p < length; p += 2) codes = MarkDeletedLetters(index, display, codes, p, p + 1);
        AddRow(display, std::move(codes), kAlternation, 2);
        return true;
    }
    return false;
}

// Tests from the most specific treatment to the most general and gives a word at most one row. A
// word with one extra letter that both starts and ends with the answer therefore counts as a tail
// deletion.
void Finder::LongerWord(int index, const std::string& letters, const std::string& display, const MatchEngine& engine) {
    if (Alternation(index, letters, display)) return;
    const int k = static_cast<int>(letters.size()) - n_;
    // The general deletion and the augmented anagram count k + 1 pieces, so k has to stay below
    // the maximum.
    if (k >= maxPieces_) return;
    const std::string codes(display.size(), wordplay_code::kWord);
    const auto mark = [&](int from, int to) { return MarkDeletedLetters(index, display, codes, from, to); };
    const bool begins = letters.starts_with(answer_);
    const bool ends = letters.ends_with(answer_);
    const int half = n_ / 2;
    if (k == 1 && begins) {
        AddRow(display, mark(n_, n_ + 1), kTailDeletion, 2);
    } else if (k == 1 && ends) {
        AddRow(display, mark(0, 1), kHeadDeletion, 2);
    } else if (k == 2 && letters.compare(1, std::size_t(n_), answer_) == 0) {
        AddRow(display, MarkDeletedLetters(index, display, mark(0, 1), n_ + 1, n_ + 2), kEndsDeletion, 2);
    } else if (n_ % 2 == 0 && letters.compare(0, std::size_t(half), answer_, 0, std::size_t(half)) == 0 &&
               letters.ends_with(answer_.substr(std::size_t(half)))) {
        AddRow(display, mark(half, half + k), kMiddleDeletion, 2);
    } else if (const auto runs = FindDeletion(letters)) {
        AddRow(display, MarkRuns(index, display, *runs), kDeletion, k + 1);
    } else {
        std::string balance;
        // Takes no word as an argument and so depends on the engine's own state; the call belongs
        // inside the visit, before the scan moves on with the same engine. What follows the "+" is
        // used as the extra letters, and without a "+" the word gives no row.
        engine.AnagramBalance(balance);
        const auto plus = balance.find('+');
        const auto added =
            MarkAddedLetters(plus == std::string::npos ? std::string() : balance.substr(plus + 1), letters);
        if (!added) return;
        std::string text = display;
        std::string marked = MarkRuns(index, display, *added);
        AppendNotation("*", text, marked);
        AddRow(std::move(text), std::move(marked), kAugmentedAnagram, k + 1);
    }
}

// The range runs from letter number from up to but not including to, counted from 0 over
// characters in the dictionary's alphabet, not over display positions. Everything between the
// first and last marked letter is filled too: if "-" is no letter, the range 0 to 2 in "X-RAY"
// marks "X-R". A range without letters leaves the codes unchanged.
std::string Finder::MarkDeletedLetters(int index, const std::string& display, std::string codes, int from,
                                       int to) const {
    int number = 0;
    std::optional<std::size_t> first;
    std::size_t last = 0;
    for (std::size_t i = 0; i < display.size() && i < codes.size(); ++i) {
        if (list_.LetterIndex(index, static_cast<unsigned char>(display[i])) >= kNoLetter) continue;
        if (number >= from && number < to) {
            if (!first) first = i;
            last = i;
        }
        ++number;
    }
    if (first)
        std::fill(codes.begin() + std::ptrdiff_t(*first), codes.begin() + std::ptrdiff_t(last + 1),
                  wordplay_code::kDeleted);
    return codes;
}

// Each run is marked in a call of its own, so the kept letters between two runs retain the word
// code.
std::string Finder::MarkRuns(int index, const std::string& display,
                             const std::vector<std::pair<int, int>>& runs) const {
    std::string codes(display.size(), wordplay_code::kWord);
    for (const auto& [from, to] : runs) codes = MarkDeletedLetters(index, display, codes, from, to);
    return codes;
}

// Places the answer's letters in the word in order, nearest first; the skipped letters form
// runs, and the placement with the fewest runs wins. None when the answer is no subsequence.
std::optional<std::vector<std::pair<int, int>>> Finder::FindDeletion(const std::string& letters) const {
    const int length = static_cast<int>(letters.size());
    std::optional<std::vector<std::pair<int, int>>> best;
    std::vector<std::pair<int, int>> runs;
    const auto place = [&](auto&& self, int i, int position) -> void {
        // Runs are only added on the way down, so a branch that already has as many as the best
        // cannot beat it. On ties this keeps the placement found first.
        if (best && runs.size() >= best->size()) return;
        if (i == n_) {
            // Letters left after the answer's last one form a final run, taken off again before
            // the search goes back.
            if (position < length) runs.emplace_back(position, length);
            if (!best || runs.size() < best->size()) best = runs;
            if (position < length) runs.pop_back();
            return;
        }
        for (int q = position; q < length; ++q) {
            if (letters[std::size_t(q)] != answer_[std::size_t(i)]) continue;
            if (q > position) runs.emplace_back(position, q);
            self(self, i + 1, q + 1);
            if (q > position) runs.pop_back();
        }
    };
    place(place, 0, 0);
    return best;
}

// Places the word's extra letters on untaken occurrences, from the start; the placement whose
// taken positions form the fewest runs wins, the first found on ties.
std::optional<std::vector<std::pair<int, int>>> Finder::MarkAddedLetters(const std::string& extra,
                                                                         const std::string& letters) const {
    if (extra.empty()) return std::nullopt;
    std::vector<bool> taken(letters.size(), false);
    std::optional<std::vector<std::pair<int, int>>> best;
    const auto place = [&](auto&& self, std::size_t e) -> void {
        if (e == extra.size()) {
            std::vector<std::pair<int, int>> runs;
            for (int p = 0; p < static_cast<int>(taken.size()); ++p) {
                if (!taken[std::size_t(p)]) continue;
                // Joins neighbouring positions: taken letters 1, 2 and 4 give the runs 1-3 and
                // 4-5.
                if (!runs.empty() && runs.back().second == p) {
                    ++runs.back().second;
                } else {
                    runs.emplace_back(p, p + 1);
                }
            }
            if (!best || runs.size() < best->size()) best = std::move(runs);
            return;
        }
        for (std::size_t q = 0; q < letters.size(); ++q) {
            if (taken[q] || letters[q] != extra[e]) continue;
            taken[q] = true;
            self(self, e + 1);
            taken[q] = false;
        }
    };
    place(place, 0);
    return best;
}

}  // namespace

int ClampMaxPieces(int value) {
    return std::clamp(value, WordplayFinderInput::kMinPieces, WordplayFinderInput::kMaxPieces);
}

// Looks only at every second letter from the offset; the length of the rest is not checked here
// but by Alternation. An empty answer matches any letters.
bool MatchesAlternateLetters(const std::string& answer, const std::string& letters, std::size_t offset) {
    for (std::size_t i = 0; i < answer.size(); ++i) {
        const std::size_t at = offset + 2 * i;
        if (at >= letters.size() || letters[at] != answer[i]) return false;
    }
    return true;
}

// Letters are compared byte for byte, so the answer must be in the letter form the dictionaries
// give. Without dictionaries the rows are cleared and the result is 0, before a Finder, which
// dereferences the pointer, is made.
int WordplayFinder(const WordplayFinderInput& input, const std::string& answer, WordplayRows& rows) {
    if (!input.dictionaries) {
        rows.ClearWordplayRows();
        return 0;
    }
    Finder(input, answer, rows).Run();
    return static_cast<int>(rows.Count());
}
