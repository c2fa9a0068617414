/*
 * Finds a word for one light, stores it as the shown fill, and later turns a stored fill into the
 * light's answer, text and clue. FindNextFill takes the dictionaries in order: FillPatterns codes
 * the letters already fixed, SearchFillDictionary produces the words that fit, and FillSearch
 * decides which to keep. One FillSearch serves the whole run, so its state carries over from one
 * dictionary to the next. CommitFill works on its own afterwards and ends by clearing the fills.
 */
#include "document/Light.h"

#include "clues/KZDatabaseList.h"
#include "dictionary/InputEngine.h"
#include "dictionary/KillList.h"
#include "dictionary/MatchEngineSet.h"
#include "document/Gimmick.h"
#include "document/Grid.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

#include <cstdint>
#include <cstdlib>
#include <optional>
#include <string>
#include <vector>

// Filling one light at a time: the search of its dictionaries for the next word that fits the
// letters it and its crossings hold (the user's next-fill command), or the one nearest the wanted
// commonality (the refill of unchecked lights after a grid fill); and the commit of a stored fill
// with a clue taken from a clue database that has the word. The grid-wide search lives in fill/.

namespace {
constexpr unsigned char kUnknownCode = 254;
// As a word's first byte this ends the engine's words; inside a pattern it marks a letter the
// dictionary does not have.
constexpr unsigned char kEndCode = 255;

bool Holds(const std::vector<unsigned char>& codes, unsigned char code) {
    for (unsigned char c : codes)
        if (c == code) return true;
    return false;
}

std::string SkipBlanks(const char* text) {
    if (text == nullptr) return std::string();
    while (*text == ' ') ++text;
    return text;
}

std::string CodesToLetters(const KZDictionaryList& list, int i, const unsigned char* codes, int count) {
    std::string letters;
    for (int k = 0; k < count; ++k) letters += static_cast<char>(list.Letter(i, codes[k]));
    return letters;
}

// RTF is converted to plain text; other text passes unchanged.
std::string PlainField(const std::string& text) {
    return IsRtf(text) ? ConvertRtf(text, OutputPlainText, 0, nullptr, nullptr, nullptr, 1) : text;
}

}  // namespace

// The search of one light for its next or best fill, over the light's dictionaries in order.
struct Light::FillSearch {
    Light& light;
    KZDictionaryList& list;
    KillList* killList;
    FillChoice choice;
    FillAnswer current;
    // 0: nothing seen; 1: first candidate kept, shown fill not yet met; 2: shown fill passed, so
    // the next candidate wins; 3: done. With words A, B, C and B shown, A is kept, B moves the
    // state to 2 and C is taken. With C shown, A remains and the choice wraps round to it.
    int state = 0;
    bool recorded = false;
    // Has a meaning only once recorded is true.
    std::int64_t bestDistance = 0;
    FillAnswer candidate;

    // Returns whether the search ends.
    bool Consider(int i, const std::string& raw, const char* annotation, const std::string& entry) {
        if (choice == FillChoice::NearestUnchCommonality) {
            // Every candidate is weighed, so the search is never ended here. The strict comparison
            // keeps the earliest of equals: for a target of 50, commonalities 40, 58 and 42 give
            // distances 10, 8 and 8, and 58 stays.
            const std::int64_t target = light.grid_->SettingValue(GridSetting::UnchCommonality);
            const std::int64_t distance = std::llabs(target - list.Commonality(i, raw));
            if (!recorded || distance < bestDistance) Record(i, raw, annotation, entry, distance);
            state = 2;
            return false;
        }
        if (state != 1) {
            Record(i, raw, annotation, entry, 0);
            state = state == 2 || !current.answer ? 3 : 1;
            if (state == 3) return true;
        }
        // The first candidate is also compared, so that a shown fill that is the first word
        // moves on to the second.
        if (raw == current.answer.value_or("") && entry == current.text.value_or("") && i == current.dictionary)
            state = 2;
        return false;
    }

    void Record(int i, const std::string& raw, const char* annotation, const std::string& entry,
                std::int64_t distance) {
        candidate.answer = raw;
        candidate.annotation = annotation ? MaybeText(SkipBlanks(annotation)) : MaybeText();
        candidate.text = entry;
        candidate.dictionary = i;
        recorded = true;
        bestDistance = distance;
    }
};

// Codes the light twice: own holds its letters alone, extended also fills open positions from the
// shown fills of crossing lights. For C.T with a crossing fill of A, own is C, 254, T and extended
// is C, A, T. Returns false if the light has more than MaxCodedLetters letters.
bool Light::FillPatterns(int i, std::vector<unsigned char>& own, std::vector<unsigned char>& extended) const {
    const KZDictionaryList& list = *Dictionaries();
    for (const Cell* cell : cells_) {
        const std::string letters = cell->GetLetters().value_or(".");
        const Light* other = cell->LightCount() > 1 ? cell->GetOtherLight(this) : nullptr;
        const MaybeText crossing = other ? other->CellLetters(cell, ShownFill) : MaybeText();
        for (std::size_t k = 0; k < letters.size(); ++k) {
            if (own.size() >= static_cast<std::size_t>(MaxCodedLetters)) return false;
            const char c = letters[k];
            const unsigned char code =
                c == '.' ? kUnknownCode
                         : static_cast<unsigned char>(list.LetterIndex(i, static_cast<unsigned char>(c)));
            own.push_back(code);
            // A letter already in the cell wins over the crossing fill; only an open position
            // takes the letter at the same place in the crossing's text.
            const bool supplied = c == '.' && crossing && k < crossing->size() && (*crossing)[k] != '.';
            extended.push_back(supplied ? static_cast<unsigned char>(list.LetterIndex(i, (*crossing)[k])) : code);
        }
    }
    return true;
}

// Returns true when Consider ends the search. False means the dictionary ran out or its
// restriction could not be built, though a candidate may have been recorded.
bool Light::SearchFillDictionary(FillSearch& search, int i, const std::vector<unsigned char>& pattern) {
    const int count = static_cast<int>(pattern.size());
    ::Gimmick gimmick(pattern.data(), count, *this, i);
    MatchEngineSet set;
    const bool restricted = HasRestriction();
    bool ignorePunctuation = true;
    const std::string restriction = restricted ? RestrictionText(&ignorePunctuation) : std::string();
    if (restricted && set.Build(&search.list, i, restriction, 1, 32, ignorePunctuation) != 0) return false;
    int shortest = 0;
    int longest = 0;
    AnswerLengthRange(&shortest, &longest);
    InputEngine engine(&search.list, i);
    std::vector<unsigned char> entry(static_cast<std::size_t>(count) + 1, kEndCode);
    for (int length = shortest; length <= longest && search.state != 3; ++length) {
        if (!engine.Start(length) || (restricted && !set.SetWordLength(length))) continue;
        std::optional<KZDictionaryKillList> kills;
        // The kill list is prepared for a single word length, so it is made anew in each round.
        if (search.killList) kills.emplace(&search.list, i, *search.killList, length);
        for (;;) {
            const unsigned char* word = restricted ? engine.NextMatching(set) : engine.Next();
            if (word == nullptr && !restricted) break;
            // Under a restriction a null word does not mean the end, so the engine is asked again
            // until a word starts with kEndCode. Without a restriction null does end the words.
            if (word == nullptr) continue;
            if (word[0] == kEndCode) break;
            if (kills && kills->Contains(word)) continue;
            const std::string raw = SkipBlanks(engine.RawText());
            // A word may be entered in several ways under a gimmick. Each entry is a candidate of
            // its own, so next-fill steps through them before going to another word.
            for (int r = gimmick.Match(word, length, entry.data()); r == ::Gimmick::kFits;
                 r = gimmick.NextEntry(entry.data()))
                if (search.Consider(i, raw, engine.Annotation(), CodesToLetters(search.list, i, entry.data(), count)))
                    return true;
        }
    }
    return false;
}

// Returns 1 when a fill was stored or a nearest search has no open letter to fill, otherwise 0. A
// slot must be shown, as both the starting point and the result live there.
int Light::FindNextFill(KillList* killList, FillChoice choice) {
    KZDictionaryList* list = Dictionaries();
    const int shown = grid_->CurrentFill();
    if (list == nullptr || shown < 0 || shown >= FillSlots) return 0;
    FillSearch search{*this, *list, killList, choice, fills_[shown], 0, false, 0, FillAnswer{}};
    for (int i = 0; i < list->Count(); ++i) {
        std::vector<unsigned char> own;
        std::vector<unsigned char> extended;
        if (!FillPatterns(i, own, extended)) return 0;
        // If the crossings already settle all the letters, the extended pattern would leave no
        // choice. The light's own letters are then used, which lets the word change at the
        // crossings' expense.
        const bool useOwn = !Holds(extended, kUnknownCode);
        const bool nearest = choice == FillChoice::NearestUnchCommonality;
        if (nearest && useOwn) return 1;
        const std::vector<unsigned char>& pattern = useOwn ? own : extended;
        if (Holds(pattern, kEndCode) || !list->Refresh(i)) continue;
        SearchFillDictionary(search, i, pattern);
        // A nearest search settles for the first dictionary that offers anything. A next-fill
        // search accepts its first candidate only after the last dictionary, when nothing followed
        // the shown fill.
        const bool found = nearest ? search.recorded : search.state == 3 || (search.recorded && i == list->Count() - 1);
        if (!found) continue;
        const FillAnswer& c = search.candidate;
        SetFill(shown, c.answer, c.annotation, c.text, c.dictionary);
        if (useOwn) ClearDisagreeingCrossings();
        return 1;
    }
    return 0;
}

// A crossing without shown letters does not disagree. One that differs in a single cell loses all
// its fills, and a light that crosses itself is left alone.
void Light::ClearDisagreeingCrossings() {
    for (const Cell* cell : cells_) {
        Light* other = cell->LightCount() > 1 ? cell->GetOtherLight(this) : nullptr;
        if (other == nullptr || other == this) continue;
        const MaybeText theirs = other->CellLetters(cell, ShownFill);
        if (theirs && theirs != CellLetters(cell, ShownFill)) other->ClearFills();
    }
}

void Light::CommitFill(int n, int renewal, KZDatabaseList& databases, std::set<std::string>* given) {
    const FillAnswer* slot = StoredFill(n);
    std::string gridText;
    if (slot) {
        gridText = slot->text.value_or("");
    } else {
        // With no stored fill and a text that already agrees with the answer there is nothing to
        // commit, and the existing clue is kept.
        if (TextMatchesAnswer()) return;
        gridText = Letters();
    }
    static const std::set<std::string> kNoneGiven;
    const std::set<std::string>& taken = given != nullptr ? *given : kNoneGiven;
    KZDatabaseList::ClueRow row;
    bool found = false;
    if (KZDictionaryList* list = Dictionaries())
        for (int i = 0; i < list->Count() && !found; ++i) {
            if (!list->IsDatabase(i)) continue;
            databases.SetDatabases(list->Path(i), true);
            std::string error;
            // Emptied before each attempt so that nothing from a failed database carries over.
            row = KZDatabaseList::ClueRow{};
            found = databases.RandomClue(gridText, KZDictionaryList::QuarantineDays.first, row, error, taken) &&
                    !row.entryFull.empty();
        }
    if (!found) {
        row = KZDatabaseList::ClueRow{};
        if (slot) {
            row.entryFull = *slot->answer;
            row.entryComment = FillComment();
        }
    }
    SetComment(row.entryComment);
    // The set is passed to RandomClue as taken, so commits that share it do not draw the same clue
    // twice.
    if (given != nullptr && !row.entryClue.empty()) given->insert(row.entryClue);
    SetClue(PlainField(row.entryClue), false);
    SetExplanation(PlainField(row.entryNotes), false);
    std::string answer;
    for (char c : row.entryFull) {
        // A full stop counts as two so its escape is never split at the limit. It is escaped
        // because a bare '.' in an answer means an open letter: "U.S." is stored as "U\.S\.".
        if (answer.size() + (c == '.' ? 2 : 1) > 1999) break;
        if (c == '.') answer += '\\';
        answer += c;
    }
    if (GimmickDecouplesText()) textDecoupled_ = true;
    SetAnswer(answer);
    SetText(gridText);
    MarkDirty(renewal);
    // Comes last because slot refers to a stored fill; its text and answer have been copied by
    // now.
    ClearFills();
}
