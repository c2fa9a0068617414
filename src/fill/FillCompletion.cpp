#include "fill/FillerLargeMemory.h"

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionary.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/KillList.h"
#include "dictionary/MatchEngineSet.h"
#include "document/Gimmick.h"
#include "document/Grid.h"
#include "fill/FreeWords.h"

#include <algorithm>
#include <cctype>
#include <map>
#include <optional>
#include <utility>

// Turning a full set of crossing letters into whole words, and the search's poll.

namespace {
constexpr unsigned char kNoLetter = Gimmick::kNoLetter;
constexpr unsigned char kEndCode = 255;

bool HasFill(const Light& light, int f) {
    return f >= 0 && f < Light::FillSlots && light.FillAnswerText(f).has_value();
}

// The word as dictionary d compares it: its symbol indexes, without the characters d does not
// know. Spellings that differ only in case or punctuation give one key, as in the kill view that
// kept used words out of the answers.
std::string SymbolKey(const KZDictionaryList& list, int d, const std::string& text) {
    const KZDictionaryList::Dictionary& dictionary = list.DictionaryAt(d);
    std::string key;
    for (const char c : text) {
        const int symbol = dictionary.AlphabetIndex(static_cast<unsigned char>(c));
        if (symbol != KZDictionaryList::Dictionary::kNoIndex) key += static_cast<char>(symbol);
    }
    return key;
}
}  // namespace

void FillerLargeMemory::WriteSearchLetters(std::size_t c) {
    for (std::size_t k = 0; !table_[k].last; ++k) {
        FillCell& entry = table_[k];
        FillCell& record = CellRecord(entry.cell->Column(), entry.cell->Row());
        if (k < c && entry.letter < alphabet_.size()) {
            entry.cell->SetFillLetter(alphabet_[entry.letter]);
            record.letter = entry.letter;
        } else if (k >= c) {
            entry.cell->SetFillLetter('.');
            record.letter = kNoLetter;
        }
    }
}

int FillerLargeMemory::CountCompletedSlots(std::size_t c, FillStepCode state) const {
    const int total = static_cast<int>(slots_.size());
    if (state == FillStepCode::Continue) return total;
    const int order = table_[c].order;
    int count = 0;
    while (count < total && slots_[static_cast<std::size_t>(count)]->LastOrder(INT_MAX) < order) ++count;
    if (state == FillStepCode::Next && count == total && count > 0) --count;
    return count;
}

void FillerLargeMemory::ClearInconsistentFills(std::size_t c, int f) {
    for (std::size_t k = c; k-- > 0;) {
        Cell* cell = table_[k].cell;
        for (bool across : {true, false}) {
            Light* light = cell->GetLight(across);
            if (light == nullptr || !HasFill(*light, f)) continue;
            if (cell->LetterFromLight(light) != cell->FillLetter())
                light->SetFill(f, std::nullopt, std::nullopt, std::nullopt, -1);
        }
    }
}

void FillerLargeMemory::CollectRunAnswers(std::size_t first, std::size_t end, int count, int f) {
    const SlotLexicon& lead = *lexicons_[first];
    KZDictionaryList* list = lead.dictionaries;
    bool ignorePunctuation = true;
    const std::string pattern = lead.light->RestrictionText(&ignorePunctuation);
    const auto inRun = [&](const SlotLexicon* lexicon) {
        for (std::size_t k = first; k < end; ++k)
            if (lexicons_[k].get() == lexicon) return true;
        return false;
    };
    for (int d = 0; list != nullptr && d < list->Count(); ++d) {
        MatchEngineSet set;
        if (!pattern.empty() && set.Build(list, d, pattern, 1, 32, ignorePunctuation) != 0) continue;
        InputEngine engine(list, d);
        for (int length = 1;; ++length) {
            bool more = false;
            // Each slot served with the size of its entries, read once rather than for every word.
            std::vector<std::pair<Slot*, std::size_t>> served;
            for (std::size_t k = first; k < end; ++k) more = more || lexicons_[k]->LevelOffset(length) < 1;
            if (!more) break;
            for (int i = 0; i < count; ++i) {
                Slot& slot = *slots_[static_cast<std::size_t>(i)];
                if (slot.lexicon == nullptr || !inRun(slot.lexicon) || slot.lexicon->LevelOffset(length) != 0) continue;
                if (HasFill(*slot.light, f) || known_[static_cast<std::size_t>(i)]) continue;
                served.emplace_back(&slot.BuildGimmick(d, alphabet_),
                                    static_cast<std::size_t>(slot.light->LetterCount()) + 1);
            }
            if (served.empty() || !engine.Start(length) || (!pattern.empty() && !set.SetWordLength(length))) continue;
            std::optional<KZDictionaryKillList> kills;
            if (wordsInUse_) kills.emplace(list, d, *wordsInUse_, length);
            std::vector<unsigned char> entry;
            ForEachFreeWord(engine, set, !pattern.empty(), kills, [&](const unsigned char* word) {
                for (const auto& [slot, entrySize] : served) {
                    entry.assign(entrySize, kEndCode);
                    if (slot->gimmick->Match(word, length, entry.data()) == Gimmick::kFits)
                        slot->AddDictionaryAnswer(*list, d, engine.RawText(), engine.Annotation(), entry.data());
                }
            });
        }
    }
}

// The words that fit a ranked slot depend only on its crossing letters while the words in use stay
// as they are, which they do through one automatic search: a completion takes the answers of a slot
// whose letters an earlier one met from there, so that a search that goes from one completion to
// the next, changing a few slots each time, reads the dictionaries only for those.
void FillerLargeMemory::CollectAnswers(int count, int f) {
    known_.assign(static_cast<std::size_t>(count), 0);
    for (int i = 0; i < count; ++i) {
        Slot& slot = *slots_[static_cast<std::size_t>(i)];
        if (slot.rank == INT_MAX || HasFill(*slot.light, f)) continue;
        const auto found = answersMet_.find(AnswerKey(i));
        if (found == answersMet_.end()) continue;
        slot.answers = found->second;
        known_[static_cast<std::size_t>(i)] = 1;
    }
    CollectAllAnswers(count, f);
    for (int i = 0; i < count; ++i) {
        const Slot& slot = *slots_[static_cast<std::size_t>(i)];
        if (known_[static_cast<std::size_t>(i)] || slot.rank == INT_MAX || HasFill(*slot.light, f)) continue;
        std::size_t bytes = sizeof(DictionaryAnswer) * slot.answers.size();
        for (const DictionaryAnswer& answer : slot.answers)
            bytes += answer.raw.size() + answer.annotation.size() + answer.entry.size();
        if (answersMetBytes_ + bytes > kAnswersMetBudget) {
            answersMet_.clear();
            answersMetBytes_ = 0;
        }
        answersMetBytes_ += bytes;
        answersMet_.emplace(AnswerKey(i), slot.answers);
    }
}

// A ranked slot's place and its crossing letters.
std::string FillerLargeMemory::AnswerKey(int i) const {
    const Slot& slot = *slots_[static_cast<std::size_t>(i)];
    std::string key(reinterpret_cast<const char*>(&i), sizeof i);
    for (const FillCell* q : slot.crossings) key += static_cast<char>(q->letter);
    return key;
}

void FillerLargeMemory::CollectAllAnswers(int count, int f) {
    for (std::size_t index = 0; index < lexicons_.size();) {
        const SlotLexicon& lead = *lexicons_[index];
        std::size_t end = index + 1;
        while (end < lexicons_.size() && CompareSpecs(lexicons_[end]->dictionaries, lead.dictionaries) == 0 &&
               lexicons_[end]->light->CompareRestriction(*lead.light) == 0)
            ++end;
        CollectRunAnswers(index, end, count, f);
        index = end;
    }
}

void FillerLargeMemory::StoreAnswers(int count, int f, bool addToWordsInUse) {
    for (int i = 0; i < count; ++i) {
        Slot& slot = *slots_[static_cast<std::size_t>(i)];
        if (HasFill(*slot.light, f) || slot.answerCursor >= slot.answers.size()) continue;
        const DictionaryAnswer& w = slot.answers[slot.answerCursor];
        if (addToWordsInUse && wordsInUse_) wordsInUse_->Add(w.raw);
        slot.light->SetFill(f, w.raw, w.annotation, w.entry, w.dictionary);
    }
}

int FillerLargeMemory::CompleteFill(std::size_t c, std::int32_t* pollInterval) {
    const int n = static_cast<int>(table_.size()) - 1;
    const int total = static_cast<int>(slots_.size());
    const bool duplicatesAllowed = grid_.SettingValue(GridSetting::DuplicatesAllowed) != 0;
    WriteSearchLetters(c);
    const FillStepCode state = progress_ ? progress_(pollInterval, 0, nullptr, nullptr) : FillStepCode::Continue;
    const bool atEnd = table_[c].last != 0;
    // Above the last level the search's own checks look for repeats, so that the view's polls,
    // paced by time, do not change which levels it visits.
    if (state == FillStepCode::Continue && atEnd)
        if (const int r = RefuseRepeatedWord(); r < 0) return r;
    if (!atEnd && state != FillStepCode::Next && state != FillStepCode::Abandon) return 0;
    const int count = CountCompletedSlots(c, state);
    const int f = grid_.FillCount() - 1;
    ClearInconsistentFills(c, f);
    for (int i = count; i < total; ++i) {
        Light& light = *slots_[static_cast<std::size_t>(i)]->light;
        if (HasFill(light, f)) light.SetFill(f, std::nullopt, std::nullopt, std::nullopt, -1);
    }
    CollectAnswers(count, f);
    const auto conflicts = 2 * static_cast<std::size_t>(total) + 2;
    if (answerConflicts_.size() != conflicts)
        answerConflicts_.assign(conflicts, AnswerConflict(static_cast<std::size_t>(total)));
    AnswerConflict& conflict = answerConflicts_.front();
    conflict.Clear();
    int i = 0;
    for (; i < count; ++i) {
        Slot& slot = *slots_[static_cast<std::size_t>(i)];
        if (!HasFill(*slot.light, f) && !slot.FirstAnswer()) {
            conflict.lists[static_cast<std::size_t>(i)] = 1;
            break;
        }
        slot.PreferCommonality(unchCommonality_);
    }
    chosen_.clear();
    if (i == count && !AssignAnswers(0, count, f, duplicatesAllowed))
        i = static_cast<int>(std::find(conflict.lists.begin(), conflict.lists.end(), 1) - conflict.lists.begin());
    if (state == FillStepCode::Continue) {
        if (i < total) {
            // The failure rests on the letters of every slot whose answers it read to the end: the
            // search must not jump back past the last cell of any of them.
            for (int k = 0; k < total; ++k)
                if (conflict.lists[static_cast<std::size_t>(k)] || !jumpFromCompletions)
                    SetMark(*slots_[static_cast<std::size_t>(k)], -table_[c].order);
            for (const auto& slot : slots_) slot->ClearAnswers();
            return -n;
        }
        StoreAnswers(total, f, false);
        if (progress_) progress_(nullptr, -1, nullptr, nullptr);
        return Code(FillStepCode::Abandon);
    }
    StoreAnswers(i, f, true);
    for (std::size_t k = 0; k < c; ++k) table_[k].cell->SetFillLetter('.');
    for (const auto& slot : slots_) slot->ClearAnswers();
    return Code(state);
}

// A word two complete lights repeat, unless lights may: every completion below refuses it, so the
// search backs up from here (-n), the slot that repeats the word marked.
int FillerLargeMemory::RefuseRepeatedWord() {
    if (grid_.SettingValue(GridSetting::DuplicatesAllowed) != 0) return 0;
    const int total = static_cast<int>(slots_.size());
    const int n = static_cast<int>(table_.size()) - 1;
    const int i = FindDuplicateSlot();
    if (i >= total) return 0;
    SetMark(*slots_[static_cast<std::size_t>(i)], -n);
    if (!jumpFromCompletions)
        for (const auto& slot : slots_) SetMark(*slot, -n);
    return -n;
}

int FillerLargeMemory::FindDuplicateSlot() {
    const int total = static_cast<int>(slots_.size());
    std::map<std::string, int> words;
    for (int i = 0; i < total; ++i) {
        Slot& slot = *slots_[static_cast<std::size_t>(i)];
        if (!slot.fullyChecked) continue;
        std::string word;
        for (const Cell* cell : slot.light->Cells()) {
            if (cell->FillLetter() == '.') return total;
            word += cell->FillLetter();
        }
        const auto [at, inserted] = words.emplace(word, i);
        if (!inserted) {
            // The earlier slot takes the same mark as the later one. The jump still stops at the
            // later one's last cell, which is the deeper; but when every letter there fails, some
            // failed for repeating the earlier slot's word, and the search must then stop at the
            // earlier slot's cells too, or it passes over the fills in which that word changes.
            SetMark(*slots_[static_cast<std::size_t>(at->second)], -static_cast<int>(table_.size() - 1));
            return i;
        }
    }
    return total;
}

// Words chosen in this completion are checked by the dictionary's key as well as by their text:
// the answers were collected before any of them was chosen, so another spelling of a chosen word
// is still among them.
bool FillerLargeMemory::ChosenInUse(const Slot& s, const DictionaryAnswer& w) const {
    if (wordsInUse_ && wordsInUse_->Contains(w.raw)) return true;
    const KZDictionaryList& list = *s.light->Dictionaries();
    const std::string key = SymbolKey(list, w.dictionary, w.raw);
    return std::any_of(chosen_.begin(), chosen_.end(),
                       [&](const std::string& text) { return SymbolKey(list, w.dictionary, text) == key; });
}

// The first slot below k whose stored fill f or current answer is the word w of slot k; -1 when
// there is none.
int FillerLargeMemory::EarlierHolder(int k, const DictionaryAnswer& w, int f) const {
    const KZDictionaryList& list = *slots_[static_cast<std::size_t>(k)]->light->Dictionaries();
    const std::string key = SymbolKey(list, w.dictionary, w.raw);
    for (int j = 0; j < k; ++j) {
        const Slot& earlier = *slots_[static_cast<std::size_t>(j)];
        const bool stored = HasFill(*earlier.light, f);
        if (!stored && earlier.answerCursor >= earlier.answers.size()) continue;
        const std::string& text =
            stored ? *earlier.light->FillAnswerText(f) : earlier.answers[earlier.answerCursor].raw;
        if (SymbolKey(list, w.dictionary, text) == key) return j;
    }
    return -1;
}

void FillerLargeMemory::Choose(const std::string& text) {
    if (wordsInUse_) wordsInUse_->Add(text);
    chosen_.push_back(text);
}

void FillerLargeMemory::Unchoose() {
    if (wordsInUse_) wordsInUse_->Remove(chosen_.back());
    chosen_.pop_back();
}

void FillerLargeMemory::AnswerConflict::Clear() {
    std::fill(choices.begin(), choices.end(), 0);
    std::fill(lists.begin(), lists.end(), 0);
}

void FillerLargeMemory::AnswerConflict::Merge(const AnswerConflict& other) {
    for (std::size_t k = 0; k < choices.size(); ++k) {
        choices[k] = static_cast<char>(choices[k] | other.choices[k]);
        lists[k] = static_cast<char>(lists[k] | other.lists[k]);
    }
}

// Gives slots k to m - 1 answers, in each slot's order, that repeat no word in use; false when no
// such answers exist. A failure below that does not rest on slot k's answer goes back past it at
// once, as no other answer of k could mend it; one that does rests too on what made k's other
// answers fail, and on k's list once all have failed.
bool FillerLargeMemory::AssignAnswers(int k, int m, int f, bool duplicatesAllowed) {
    if (k >= m) return true;
    const auto at = static_cast<std::size_t>(k);
    AnswerConflict& conflict = answerConflicts_[2 * at];
    const AnswerConflict& below = answerConflicts_[2 * at + 2];
    Slot& s = *slots_[at];
    if (HasFill(*s.light, f)) {
        Choose(*s.light->FillAnswerText(f));
        if (AssignAnswers(k + 1, m, f, duplicatesAllowed)) return true;
        Unchoose();
        conflict = below;
        return false;
    }
    if (!s.FirstAnswer()) {
        conflict.Clear();
        conflict.lists[at] = 1;
        return false;
    }
    AnswerConflict& own = answerConflicts_[2 * at + 1];
    own.Clear();
    do {
        const DictionaryAnswer& w = s.answers[s.answerCursor];
        if (!duplicatesAllowed && ChosenInUse(s, w)) {
            // A stored fill is kept only while the search's letters spell it: the failure then
            // rests on its slot's letters rather than on an answer that slot could change.
            if (const int holder = EarlierHolder(k, w, f); holder >= 0) {
                const auto h = static_cast<std::size_t>(holder);
                (HasFill(*slots_[h]->light, f) ? own.lists[h] : own.choices[h]) = 1;
            }
            continue;
        }
        Choose(w.raw);
        if (AssignAnswers(k + 1, m, f, duplicatesAllowed)) return true;
        Unchoose();
        if (!below.choices[at]) {
            conflict = below;
            return false;
        }
        own.Merge(below);
        own.choices[at] = 0;
    } while (s.NextAnswer());
    own.lists[at] = 1;
    conflict = own;
    return false;
}
