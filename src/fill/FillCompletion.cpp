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
    bool exclusive = true;
    const std::string pattern = lead.light->RestrictionText(&exclusive);
    const auto inRun = [&](const SlotLexicon* lexicon) {
        for (std::size_t k = first; k < end; ++k)
            if (lexicons_[k].get() == lexicon) return true;
        return false;
    };
    for (int d = 0; list != nullptr && d < list->Count(); ++d) {
        MatchEngineSet set;
        if (!pattern.empty() && set.Build(list, d, pattern, 1, 32, false) != 0) continue;
        InputEngine engine(list, d);
        for (int length = 1;; ++length) {
            bool more = false;
            std::vector<Slot*> served;
            for (std::size_t k = first; k < end; ++k) more = more || lexicons_[k]->LevelOffset(length) < 1;
            if (!more) break;
            for (int i = 0; i < count; ++i) {
                Slot& slot = *slots_[static_cast<std::size_t>(i)];
                if (slot.lexicon == nullptr || !inRun(slot.lexicon) || slot.lexicon->LevelOffset(length) != 0) continue;
                if (HasFill(*slot.light, f) || known_[static_cast<std::size_t>(i)]) continue;
                served.push_back(&slot.BuildGimmick(d, alphabet_));
            }
            if (served.empty() || !engine.Start(length) || (!pattern.empty() && !set.SetWordLength(length))) continue;
            std::optional<KZDictionaryKillList> kills;
            if (wordsInUse_) kills.emplace(list, d, *wordsInUse_, length);
            std::vector<unsigned char> entry;
            ForEachFreeWord(engine, set, !pattern.empty(), kills, [&](const unsigned char* word) {
                for (Slot* slot : served) {
                    entry.assign(static_cast<std::size_t>(slot->light->LetterCount()) + 1, kEndCode);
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
    if (state == FillStepCode::Continue && !duplicatesAllowed) {
        const int i = FindDuplicateSlot();
        if (i < total) {
            SetMark(*slots_[static_cast<std::size_t>(i)], -n);
            return -n;
        }
    }
    const bool atEnd = table_[c].last != 0;
    if (!atEnd && state != FillStepCode::Next && state != FillStepCode::Abandon) return 0;
    const int count = CountCompletedSlots(c, state);
    const int f = grid_.FillCount() - 1;
    ClearInconsistentFills(c, f);
    for (int i = count; i < total; ++i) {
        Light& light = *slots_[static_cast<std::size_t>(i)]->light;
        if (HasFill(light, f)) light.SetFill(f, std::nullopt, std::nullopt, std::nullopt, -1);
    }
    CollectAnswers(count, f);
    int i = 0;
    for (; i < count; ++i) {
        Slot& slot = *slots_[static_cast<std::size_t>(i)];
        if (!HasFill(*slot.light, f) && !slot.FirstAnswer()) break;
        slot.PreferCommonality(unchCommonality_);
    }
    chosen_.clear();
    if (i == count) i = AssignAnswers(0, count, f, duplicatesAllowed, 1 - table_[c].order);
    if (state == FillStepCode::Continue) {
        if (i < total) {
            SetMark(*slots_[static_cast<std::size_t>(std::max(i, 0))], -table_[c].order);
            for (const auto& slot : slots_) slot->ClearAnswers();
            return -n;
        }
        StoreAnswers(total, f, false);
        if (progress_) progress_(nullptr, -1, nullptr, nullptr);
        return Code(FillStepCode::Abandon);
    }
    StoreAnswers(std::max(i, 0), f, true);
    for (std::size_t k = 0; k < c; ++k) table_[k].cell->SetFillLetter('.');
    for (const auto& slot : slots_) slot->ClearAnswers();
    return Code(state);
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
            SetMark(*slots_[static_cast<std::size_t>(at->second)], i);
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

// The first slot below k, without a stored fill f, whose current answer is the word w of slot k;
// -1 when there is none.
int FillerLargeMemory::EarlierHolder(int k, const DictionaryAnswer& w, int f) const {
    const KZDictionaryList& list = *slots_[static_cast<std::size_t>(k)]->light->Dictionaries();
    const std::string key = SymbolKey(list, w.dictionary, w.raw);
    for (int j = 0; j < k; ++j) {
        const Slot& earlier = *slots_[static_cast<std::size_t>(j)];
        if (HasFill(*earlier.light, f) || earlier.answerCursor >= earlier.answers.size()) continue;
        if (SymbolKey(list, w.dictionary, earlier.answers[earlier.answerCursor].raw) == key) return j;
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

int FillerLargeMemory::AssignAnswers(int k, int m, int f, bool duplicatesAllowed, int mark) {
    if (k >= m) return k;
    Slot& s = *slots_[static_cast<std::size_t>(k)];
    if (HasFill(*s.light, f)) {
        Choose(*s.light->FillAnswerText(f));
        const int r = AssignAnswers(k + 1, m, f, duplicatesAllowed, mark);
        if (r < m) Unchoose();
        return r;
    }
    if (!s.FirstAnswer()) return k;
    int deepest = -1;
    int culprit = -1;
    do {
        const DictionaryAnswer& w = s.answers[s.answerCursor];
        if (!duplicatesAllowed && ChosenInUse(s, w)) {
            culprit = std::max(culprit, EarlierHolder(k, w, f));
            continue;
        }
        Choose(w.raw);
        s.answerMark = -k;
        const int r = AssignAnswers(k + 1, m, f, duplicatesAllowed, mark);
        if (r >= m) return r;
        Unchoose();
        if (r >= 0 || r < s.answerMark) return r;
        deepest = std::max(deepest, -r);
        SetMark(s, mark);
    } while (s.NextAnswer());
    if (deepest >= 0) return deepest;
    if (culprit < 0) return k;
    slots_[static_cast<std::size_t>(culprit)]->answerMark = -k;
    return -k;
}
