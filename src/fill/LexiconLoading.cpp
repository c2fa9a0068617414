/*
 * Turns the word lists the slots need into compiled search data. PrepareLexicons has to run first:
 * it scores letters per dictionary through ScoreLexicon, orders them into alphabet_ and settles
 * the search step and key packing. FindSolutions then takes neighbouring lexicons as a group,
 * length by length; LoadLexiconGroup streams one length into a source list of alphabet indexes,
 * and FillLexicon filters or converts that list for one lexicon and compiles it into farm_. A
 * FillStepCode other than Continue stops the loops and goes back to the caller.
 */
#include "fill/FillerLargeMemory.h"

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/KillList.h"
#include "dictionary/MatchEngineSet.h"
#include "document/Gimmick.h"
#include "document/Grid.h"

#include <algorithm>
#include <cctype>
#include <optional>

// Reading the words a run of the filler needs: the dictionaries are streamed once per group of
// slots that share dictionaries and restriction, length by length, passed through each light's
// gimmick and scored by letter; a slot the search leaves unranked takes its whole words at once,
// and one with none is named as the light that cannot be filled before any search starts.

namespace {
constexpr unsigned char kUnknownCode = 254;
constexpr unsigned char kNoLetter = Gimmick::kNoLetter;
using LetterMap = std::array<unsigned char, 256>;

bool IsCipher(int type) { return type == kGimmickSubstitution || type == kGimmickPlayfair; }
}  // namespace

void FillerLargeMemory::SetAlphabet(const std::string& alphabet) {
    alphabet_ = alphabet;
    // A node's mask has 32 bits, so with more letters two of them would share a bit; the wide step
    // is used then.
    if (alphabet_.size() > 32) step_ = SearchStep::SearchCellWide;
    SetKeyPacking(static_cast<int>(alphabet_.size()));
}

// Adds the lexicon's letter scores to the table of each valid dictionary, weighted by shareCount.
// The sums become averages only in PrepareLexicons: a score of 2 shared by three slots and a score
// of 6 for one give (6 + 6) / 4 = 3.
void FillerLargeMemory::ScoreLexicon(const SlotLexicon& lexicon, std::vector<ScoreTable>& tables) {
    const KZDictionaryList& list = *lexicon.dictionaries;
    const int g = lexicon.light->Gimmick(nullptr);
    for (int i = 0; i < list.Count(); ++i) {
        if (!list.IsValid(i)) continue;
        ScoreTable& table = tables[static_cast<std::size_t>(i)];
        const int a = list.AlphabetSize(i);
        if (list.WordCount(i, lexicon.length) > 0) {
            std::vector<unsigned char> mapped(static_cast<std::size_t>(a));
            for (int j = 0; j < a; ++j) mapped[static_cast<std::size_t>(j)] = static_cast<unsigned char>(j);
            // The list 0, 1, 2... goes through the cipher as if it were a word, so mapped[j]
            // becomes what letter j turns into, and the score of j is credited to that letter.
            if (IsCipher(g) && a > 0) {
                const std::vector<unsigned char> unknown(static_cast<std::size_t>(a), kUnknownCode);
                std::vector<unsigned char> entry(static_cast<std::size_t>(a), kNoLetter);
                Gimmick gimmick(unknown.data(), a, *lexicon.light, i);
                gimmick.Match(mapped.data(), a, entry.data());
                mapped = entry;
            }
            // Scores lie in one run of positions, shorter lengths first: lengths 1 to 4 take 1 + 2
            // + 3 + 4 = 10 places, so position 2 of a five-letter word is at 12.
            const int base = lexicon.length * (lexicon.length - 1) / 2;
            for (int p : lexicon.levels)
                for (int j = 0; j < a; ++j) {
                    const unsigned char to = mapped[static_cast<std::size_t>(j)];
                    // A code outside the dictionary's letters has no table entry to credit.
                    if (to >= a) continue;
                    ScoreEntry& entry = table[list.Letter(i, to)];
                    entry.sum += static_cast<double>(list.LetterScore(i, base + p, j)) * lexicon.shareCount;
                    entry.weight += lexicon.shareCount;
                }
        }
        if (!IsCipher(g)) continue;
        // Under a cipher a letter without a score may still be needed, so it gets a weight of 1,
        // which is enough to bring it into the alphabet with an average of 0.
        for (int j = 0; j < a; ++j) {
            ScoreEntry& entry = table[list.Letter(i, j)];
            if (entry.weight == 0) entry.weight = 1;
        }
    }
}

FillStepCode FillerLargeMemory::PrepareLexicons(int normalCommonality) {
    // Starts from the narrow step on each run; several dictionaries here, or a large alphabet in
    // SetAlphabet, raise it to the wide one.
    step_ = SearchStep::SearchCell;
    // One score table for each dictionary of the longest list.
    std::size_t tableCount = 0;
    for (const auto& lexicon : lexicons_)
        if (lexicon->dictionaries)
            tableCount = std::max(tableCount, static_cast<std::size_t>(lexicon->dictionaries->Count()));
    // Tables go by a dictionary's place in its list, so lexicons with different lists add to the
    // same table at the same place.
    std::vector<ScoreTable> tables(tableCount);
    for (const auto& lexicon : lexicons_) {
        if (lexicon->unfillable || lexicon->dictionaries == nullptr) return FillStepCode::Back;
        if (lexicon->dictionaries->Count() > 1) step_ = SearchStep::SearchCellWide;
        ScoreLexicon(*lexicon, tables);
    }
    const double threshold = normalCommonality * 0.1;
    std::string alphabet;
    // Clearing the weight in every table keeps a letter from entering the alphabet twice, and is
    // also what makes the selection loop below end.
    const auto take = [&](std::size_t c) {
        alphabet += static_cast<char>(c);
        for (ScoreTable& other : tables) other[c].weight = 0;
    };
    for (ScoreTable& table : tables) {
        for (ScoreEntry& entry : table)
            if (entry.weight > 0) entry.sum /= entry.weight;
        // Letters at or above the threshold come first, rising from it, then the others, falling
        // from it. With a threshold of 5 and averages 9, 6, 4 and 1 the order is 6, 9, 4, 1. Equal
        // averages go by character code, as the comparison is strict.
        for (bool above : {true, false})
            for (;;) {
                std::size_t chosen = table.size();
                for (std::size_t c = 0; c < table.size(); ++c) {
                    const ScoreEntry& entry = table[c];
                    if (entry.weight <= 0 || (entry.sum >= threshold) != above) continue;
                    if (chosen == table.size() ||
                        (above ? entry.sum < table[chosen].sum : entry.sum > table[chosen].sum))
                        chosen = c;
                }
                if (chosen == table.size()) break;
                take(chosen);
            }
    }
    // Comes before any word is loaded, because letter codes and sort keys both depend on the
    // finished alphabet.
    SetAlphabet(alphabet);
    return FillStepCode::Continue;
}

FillStepCode FillerLargeMemory::FindSolutions(Light** failedLight) {
    FillStepCode result = FillStepCode::Continue;
    for (std::size_t index = 0; result == FillStepCode::Continue && index < lexicons_.size();) {
        const SlotLexicon& first = *lexicons_[index];
        std::size_t end = index + 1;
        // Only neighbours in lexicons_ are joined, so equal lexicons that stand apart are streamed
        // separately.
        while (end < lexicons_.size() && CompareSpecs(lexicons_[end]->dictionaries, first.dictionaries) == 0 &&
               lexicons_[end]->light->CompareRestriction(*first.light) == 0)
            ++end;
        // Lengths rise until each lexicon of the group is compiled or past its longest answer. For
        // lights of 3 and 5 letters, lengths 1, 2 and 4 load nothing, 3 and 5 load, and 6 ends the
        // loop.
        for (int length = 1;; ++length) {
            bool done = true;
            for (std::size_t k = index; k < end; ++k) {
                if (lexicons_[k]->root != nullptr) continue;
                const int e = lexicons_[k]->LevelOffset(length);
                if (e >= 1) continue;
                done = false;
                if (e == 0) {
                    result = Report(nullptr, true);
                    if (result == FillStepCode::Continue) result = LoadLexiconGroup(index, end, length);
                    // One load serves all lexicons of the group that want this length, so the rest
                    // need no look.
                    break;
                }
            }
            if (result != FillStepCode::Continue || done) break;
        }
        index = end;
    }
    const int f = grid_.FillCount() - 1;
    for (const auto& slot : slots_) {
        if (result != FillStepCode::Continue) break;
        if (slot->rank != INT_MAX) continue;
        result = Report(nullptr, false);
        if (result != FillStepCode::Continue || slot->FindDictionaryAnswers(wordsInUse_, alphabet_)) continue;
        // A slot without new words still passes when its light already has an answer in the last
        // fill.
        if (f >= 0 && f < Light::FillSlots && slot->light->FillAnswerText(f)) continue;
        *failedLight = slot->light;
        result = FillStepCode::Back;
    }
    if (result == FillStepCode::Continue) result = Report("Finding solution %d of %d", true);
    return result;
}

FillStepCode FillerLargeMemory::LoadLexiconGroup(std::size_t first, std::size_t end, int length) {
    const SlotLexicon& x = *lexicons_[first];
    if (x.dictionaries == nullptr) return FillStepCode::Back;
    KZDictionaryList& list = *x.dictionaries;
    const auto count = static_cast<std::size_t>(list.Count());
    std::vector<LetterMap> maps(count);
    std::size_t total = 0;
    for (std::size_t d = 0; d < count; ++d) {
        // Symbols absent from the alphabet stay kNoLetter; the others become their index in
        // alphabet_, so words of different dictionaries can be compared by code.
        maps[d].fill(kNoLetter);
        if (!list.IsValid(static_cast<int>(d))) continue;
        for (int i = 0; i < list.SymbolCount(static_cast<int>(d)) && i < 256; ++i) {
            const std::size_t at = alphabet_.find(static_cast<char>(list.Letter(static_cast<int>(d), i)));
            if (at != std::string::npos) maps[d][static_cast<std::size_t>(i)] = static_cast<unsigned char>(at);
        }
        total += list.WordCount(static_cast<int>(d), length);
    }
    // Sized by what the dictionaries actually stream: the entries point into the letters only once
    // all are in, as the buffer moves while it grows.
    std::vector<unsigned char> buffer;
    EntryList source;
    std::vector<std::size_t> ranges{0};
    bool ignorePunctuation = true;
    const std::string restriction =
        x.light->HasRestriction() ? x.light->RestrictionText(&ignorePunctuation) : std::string();
    for (std::size_t d = 0; d < count; ++d) {
        const int di = static_cast<int>(d);
        if (list.IsValid(di)) {
            std::optional<KZDictionaryKillList> kills;
            if (wordsInUse_) kills.emplace(&list, di, *wordsInUse_, length);
            MatchEngineSet set;
            const bool built =
                restriction.empty() || set.Build(&list, di, restriction, length, length, ignorePunctuation) == 0;
            InputEngine engine(&list, di);
            if (built && engine.Start(length) && (restriction.empty() || set.SetWordLength(length)))
                for (;;) {
                    const unsigned char* word = restriction.empty() ? engine.Next() : engine.NextMatching(set);
                    // The two readers end differently: Next returns null at the end, while a null
                    // from NextMatching just passes over one word, and its end is a word starting
                    // with kNoLetter.
                    if (word == nullptr && restriction.empty()) break;
                    if (word == nullptr) continue;
                    if (word[0] == kNoLetter || source.size() >= total) break;
                    if (kills && kills->Contains(word)) continue;
                    for (int k = 0; k < length; ++k) buffer.push_back(maps[d][word[k]]);
                    source.push_back({nullptr, d});
                }
            wordsGivenUp_ += engine.GaveUp();
        }
        // Pushed for invalid dictionaries too, as an empty range, so that ranges[d] to ranges[d +
        // 1] belongs to dictionary d.
        ranges.push_back(source.size());
    }
    for (std::size_t e = 0; e < source.size(); ++e) source[e].letters = buffer.data() + e * std::size_t(length);
    EntryList filtered;
    FillStepCode result = FillStepCode::Continue;
    for (std::size_t k = first; k < end && result == FillStepCode::Continue; ++k) {
        SlotLexicon& a = *lexicons_[k];
        // Lexicons already compiled, or that do not take this length, are left alone.
        if (a.root != nullptr || a.LevelOffset(length) != 0) continue;
        result = Report(nullptr, false);
        if (result == FillStepCode::Continue) result = FillLexicon(a, length, source, filtered, ranges);
    }
    return result;
}

// Gives one lexicon its entries of this length and compiles them once complete. A gimmick light
// collects its own entries over several lengths; another light reads the source list itself, or
// the filtered copy when its known letters rule words out.
FillStepCode FillerLargeMemory::FillLexicon(SlotLexicon& a, int length, EntryList& source, EntryList& filtered,
                                            const std::vector<std::size_t>& ranges) {
    const bool gimmickLight = a.light->Gimmick(nullptr) != kGimmickNone;
    LetterMap map;
    map.fill(kNoLetter);
    for (std::size_t i = 0; i < 256 && a.dictionaries->IsValid(0); ++i) {
        if (static_cast<int>(i) >= a.dictionaries->SymbolCount(0)) break;
        const std::size_t at = alphabet_.find(static_cast<char>(a.dictionaries->Letter(0, static_cast<int>(i))));
        if (at != std::string::npos) map[i] = static_cast<unsigned char>(at);
    }
    EntryList* target = &source;
    std::vector<unsigned char> entry(static_cast<std::size_t>(a.length) + 1, kNoLetter);
    for (std::size_t k = 0; k + 1 < ranges.size(); ++k) {
        Gimmick gimmick(a.letters.data(), a.length, *a.light, 0);
        gimmick.MapLetters(map, static_cast<int>(alphabet_.size()));
        if (gimmickLight) {
            target = nullptr;
            a.SetSource(nullptr);
            // One word can give several entries under a gimmick, so NextEntry is asked until it no
            // longer fits.
            for (std::size_t e = ranges[k]; e < ranges[k + 1]; ++e)
                for (int r = gimmick.Match(source[e].letters, length, entry.data()); r == Gimmick::kFits;
                     r = gimmick.NextEntry(entry.data()))
                    a.AddEntry(static_cast<int>(k), entry.data());
        } else if (!gimmick.IsUnconstrained()) {
            // The filtered list is reused between lexicons, so it is emptied at the first
            // dictionary and then grows over the rest.
            if (k == 0) {
                filtered.clear();
                filtered.reserve(source.size());
            }
            target = &filtered;
            for (std::size_t e = ranges[k]; e < ranges[k + 1]; ++e)
                if (gimmick.Match(source[e].letters, length, nullptr) == Gimmick::kFits) filtered.push_back(source[e]);
        }
    }
    if (target != nullptr) {
        SortEntries(a, *target);
        // The lexicon only points into this list, which the next lexicon sorts or refills, so
        // compiling has to follow before this call returns.
        a.SetSource(target);
    } else if (a.LevelOffset(length + 1) == 0) {
        // More lengths are still to come for a gimmick light. With answers of 3 to 5 letters, 3
        // and 4 return here and 5 goes on to compile.
        return FillStepCode::Continue;
    }
    for (int attempt = 0; attempt < 2 && a.root == nullptr && !a.unfillable; ++attempt) {
        // Asked before compiling, which itself writes to the farm. A failure in a farm already in
        // use is retried once after a reset; a failure in a fresh one means the list does not fit
        // at all, and gives Next.
        const bool fresh = farm_.Fresh();
        if (Compile(a)) break;
        if (fresh) return FillStepCode::Next;
        a.Rewind();
        farm_.Reset();
    }
    return FillStepCode::Continue;
}
