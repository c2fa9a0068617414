/*
 * Fills a light with whole dictionary words. FindDictionaryAnswers walks each dictionary and word
 * length, has BuildGimmick encode the letters now in the grid, and passes the words that match to
 * AddDictionaryAnswer. PreferCommonality may then change which answer comes first, and FirstAnswer
 * and NextAnswer step a shared cursor through the list. Answers are kept between searches, so
 * ClearAnswers has to run before changed crossing letters can affect the result.
 */
#include "fill/FillerLargeMemory.h"

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/KillList.h"
#include "dictionary/MatchEngineSet.h"
#include "document/Gimmick.h"
#include "document/Grid.h"
#include "fill/FreeWords.h"

#include <cstdlib>
#include <optional>

// One light as the filler works on it: the whole words that fit it once its crossings have letters
// (dictionary, restriction, words in use and gimmick all applied), the order they are tried in, and
// the Interactive Filling frame that shows them. The letter search sees only compiled letters.

namespace {
// Stands for a position that has no letter yet.
constexpr unsigned char kUnknownCode = 254;
constexpr unsigned char kEndCode = 255;
}  // namespace

FillerLargeMemory::Slot::Slot(Light* slotLight) : light(slotLight) {}

FillerLargeMemory::Slot::~Slot() = default;

// Smallest crossing order strictly above bound, or 10000 if there is none. With orders 3, 7 and 12
// and bound 7 it gives 12, while LastOrder gives 3.
int FillerLargeMemory::Slot::FirstOrder(int bound) const {
    int first = 10000;
    for (const FillCell* q : crossings)
        if (q->order > bound && q->order < first) first = q->order;
    return first;
}

// Mirror of FirstOrder: the largest order strictly below bound, or -1 if there is none.
int FillerLargeMemory::Slot::LastOrder(int bound) const {
    int last = -1;
    for (const FillCell* q : crossings)
        if (q->order < bound && q->order > last) last = q->order;
    return last;
}

// Flood fill through shared crossings. The number is set before recursing, and only slots with a
// negative component are entered, so loops in the grid end; n must therefore not be negative.
void FillerLargeMemory::Slot::MarkComponent(int n) {
    component = n;
    for (const FillCell* q : crossings)
        for (Slot* s : q->slot)
            if (s != nullptr && s->component < 0) s->MarkComponent(n);
}

// Encodes the light in dictionary d's own letter indexes, so it must be rebuilt for each
// dictionary. The light's dictionary list must not be null.
FillerLargeMemory::Slot& FillerLargeMemory::Slot::BuildGimmick(int d, const std::string& alphabet) {
    const KZDictionaryList& list = *light->Dictionaries();
    std::vector<unsigned char> codes;
    for (const Cell* cell : light->Cells()) {
        // An empty cell counts as one open position, while a cell with several letters adds one
        // code for each.
        const std::string letters = cell->GetLetters().value_or(".").substr(0, Light::MaxLetters);
        const FillCell* crossing = nullptr;
        for (const FillCell* q : crossings)
            if (q->cell == cell) crossing = q;
        for (char c : letters) {
            if (c != '.') {
                codes.push_back(static_cast<unsigned char>(list.LetterIndex(d, static_cast<unsigned char>(c))));
            } else if (crossing != nullptr && crossing->letter < alphabet.size()) {
                // The crossing's letter is an index into alphabet; an index at or past its end
                // means no working letter, and the position stays unknown.
                const auto working = static_cast<unsigned char>(alphabet[crossing->letter]);
                codes.push_back(static_cast<unsigned char>(list.LetterIndex(d, working)));
            } else {
                codes.push_back(kUnknownCode);
            }
        }
    }
    gimmick = std::make_unique<Gimmick>(codes.data(), static_cast<int>(codes.size()), *light, d);
    return *this;
}

// Returns at once if answers are already held. A null dictionary list simply finds nothing.
bool FillerLargeMemory::Slot::FindDictionaryAnswers(KillList* wordsInUse, const std::string& alphabet) {
    if (!answers.empty()) return true;
    bool ignorePunctuation = true;
    const std::string pattern = light->RestrictionText(&ignorePunctuation);
    KZDictionaryList* list = light->Dictionaries();
    for (int d = 0; list != nullptr && d < list->Count(); ++d) {
        MatchEngineSet set;
        // With no restriction the set stays unbuilt and is not consulted; a nonzero Build result
        // skips this dictionary.
        if (!pattern.empty() && set.Build(list, d, pattern, 1, 32, ignorePunctuation) != 0) continue;
        InputEngine engine(list, d);
        BuildGimmick(d, alphabet);
        int shortest = 0;
        int longest = 0;
        light->AnswerLengthRange(&shortest, &longest);
        // One buffer is reused for all words, with one place more than the light has letters.
        std::vector<unsigned char> entry(static_cast<std::size_t>(light->LetterCount()) + 1, kEndCode);
        for (int length = shortest; length <= longest; ++length) {
            if (!engine.Start(length) || (!pattern.empty() && !set.SetWordLength(length))) continue;
            std::optional<KZDictionaryKillList> kills;
            if (wordsInUse) kills.emplace(list, d, *wordsInUse, length);
            ForEachFreeWord(engine, set, !pattern.empty(), kills, [&](const unsigned char* word) {
                if (gimmick->Match(word, length, entry.data()) == Gimmick::kFits)
                    AddDictionaryAnswer(*list, d, engine.RawText(), engine.Annotation(), entry.data());
            });
        }
    }
    return !answers.empty();
}

void FillerLargeMemory::Slot::AddDictionaryAnswer(const KZDictionaryList& list, int d, const char* raw,
                                                  const char* annotation, const unsigned char* codes) {
    DictionaryAnswer answer;
    answer.dictionary = d;
    answer.raw = raw;
    if (annotation != nullptr) {
        while (*annotation == ' ') ++annotation;
        answer.annotation = annotation;
    }
    // The entry is spelled from the matched codes, one per letter of the light, so it can differ
    // from the raw word.
    for (int k = 0; k < light->LetterCount(); ++k) answer.entry += static_cast<char>(list.Letter(d, codes[k]));
    answers.push_back(std::move(answer));
}

// Swaps the answer nearest to target to the front, looking only at the leading run from the first
// answer's dictionary. For target 50 and commonalities 40, 70 and 55 the differences are 10, 20
// and 5, so the third moves up. Ties keep the earlier one.
void FillerLargeMemory::Slot::PreferCommonality(int target) {
    if (answers.size() < 2) return;
    const KZDictionaryList& list = *light->Dictionaries();
    const int d0 = answers.front().dictionary;
    std::size_t best = 0;
    long long bestDiff = 0;
    for (std::size_t k = 0; k < answers.size() && answers[k].dictionary == d0; ++k) {
        const long long diff = std::llabs(static_cast<long long>(target) - list.Commonality(d0, answers[k].raw));
        if (k == 0 || diff < bestDiff) {
            best = k;
            bestDiff = diff;
        }
    }
    std::swap(answers.front(), answers[best]);
}

void FillerLargeMemory::Slot::ClearAnswers() {
    // A slot with rank INT_MAX keeps its answers, so later searches reuse them.
    if (rank != INT_MAX) answers.clear();
}

bool FillerLargeMemory::Slot::FirstAnswer() {
    answerCursor = 0;
    return !answers.empty();
}

bool FillerLargeMemory::Slot::NextAnswer() {
    // Adding to the cursor rather than subtracting from the size keeps an empty list from wrapping
    // round. On failure the cursor stays put.
    if (answerCursor + 1 >= answers.size()) return false;
    ++answerCursor;
    return true;
}

// The slot owns the frame and builds it once; later calls return the same one and ignore their
// arguments.
InteractiveFillingFrame* FillerLargeMemory::Slot::CreateInteractiveFrame(int f, KillList* killList,
                                                                         KillList* wordsInUse, bool duplicatesAllowed,
                                                                         Light* nextLight) {
    if (!frame)
        frame = std::make_unique<InteractiveFillingFrame>(f, killList, wordsInUse, duplicatesAllowed ? 1 : 0, light,
                                                          nextLight);
    return frame.get();
}

void FillerLargeMemory::Slot::MarkDeadEnd(bool tried) {
    if (frame) frame->MarkDeadEnd(tried);
}
