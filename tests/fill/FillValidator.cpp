/*
 * Judges stored fills from what the lights hold and renders them as rows of text.
 * AddGridDictionaries puts the word set and the repeat setting into the Rules, optionally narrowed
 * to the set that Answers collects, while killed words are left to the caller. Check then reads
 * fill n against those Rules and gathers problems as text instead of stopping at the first.
 * Comparisons are made in capitals, so words put into the Rules by hand must be upper case as
 * well.
 */
#include "FillValidator.h"

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "letters/LetterTable.h"

#include <algorithm>

#include <cctype>
#include <map>
#include <utility>

namespace fill_validator {

std::string Upper(std::string text) {
    // toupper is undefined for negative char values, which accented bytes can be, hence the cast
    // through unsigned char.
    for (char& c : text) c = static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
    return text;
}

namespace {

// An answer as the grid shows it: its letters only, folded to unaccented capitals, so "ice cream"
// fills ICECREAM.
std::string GridLetters(const std::string& answer) {
    std::string letters;
    for (char c : answer)
        if (const unsigned char letter = LetterTable[static_cast<unsigned char>(c)])
            letters += static_cast<char>(letter);
    return letters;
}

// The letter stored fill n puts in the cell through the light, or '\0'.
char LetterOf(const Light& light, const Cell* cell, int n) {
    // A missing fill, a text too short for the cell and a cell outside the light all give '\0', so
    // callers can skip them alike.
    const Light::FillAnswer* fill = light.StoredFill(n);
    if (fill == nullptr || !fill->text) return '\0';
    const auto& cells = light.Cells();
    for (std::size_t k = 0; k < cells.size(); ++k)
        if (cells[k] == cell) return k < fill->text->size() ? (*fill->text)[k] : '\0';
    return '\0';
}

}  // namespace

std::vector<std::string> Check(const std::vector<Light*>& lights, int n, const Rules& rules) {
    std::vector<std::string> problems;
    std::map<std::string, int> used;
    for (Light* light : lights) {
        const Light::FillAnswer* fill = light->StoredFill(n);
        const std::string label = light->Label(false);
        if (fill == nullptr || !fill->text) {
            problems.push_back(label + " has no word");
            continue;
        }
        const std::string entry = Upper(*fill->text);
        const std::string answer = Upper(*fill->answer);
        if (entry.size() != light->Cells().size()) problems.push_back(label + " entry " + entry + " does not fit");
        if (rules.words.count(answer) == 0) problems.push_back(label + " " + answer + " is not a dictionary word");
        if (GridLetters(answer) != entry)
            problems.push_back(label + " entry " + entry + " is not its answer " + answer);
        if (rules.killed.count(answer) != 0) problems.push_back(label + " " + answer + " is killed");
        // Repeats are counted by answer, not by entry, and the first use is not reported: a word
        // standing in three lights gives two problems.
        if (++used[answer] > 1 && !rules.duplicatesAllowed) problems.push_back(label + " repeats " + answer);
        for (std::size_t k = 0; k < light->Cells().size() && k < entry.size(); ++k) {
            const Cell* cell = light->Cells()[k];
            const MaybeText& known = cell->GetLetters();
            // Just a single known letter is compared; '.' counts as open, and a cell holding
            // several letters is passed over.
            if (known && known->size() == 1 && (*known)[0] != '.' && Upper(*known)[0] != entry[k])
                problems.push_back(label + " overwrites the known letter " + *known);
            Light* other = cell->GetOtherLight(light);
            if (other == nullptr) continue;
            const char crossing = LetterOf(*other, cell, n);
            // When both lights are in the list, a clash is reported from each side. A crossing
            // light outside the list is still compared if it holds fill n.
            if (crossing != '\0' && std::toupper(static_cast<unsigned char>(crossing)) != entry[k])
                problems.push_back(label + " disagrees with " + other->Label(false));
        }
    }
    return problems;
}

void AddGridDictionaries(Grid& grid, Rules& rules, const std::set<std::string>* only) {
    constexpr int kLongestStreamed = 50;
    // The repeat setting is overwritten, whereas the words below are added to those already in the
    // Rules.
    rules.duplicatesAllowed = grid.SettingValue(GridSetting::DuplicatesAllowed) != 0;
    std::vector<KZDictionaryList*> lists;
    // Lights can share a list, so pointers are collected once each to avoid streaming a dictionary
    // again. A null pointer can get in here and is skipped by the loop below.
    for (Light* light : grid.Lights())
        if (std::find(lists.begin(), lists.end(), light->Dictionaries()) == lists.end())
            lists.push_back(light->Dictionaries());
    for (KZDictionaryList* list : lists)
        for (int d = 0; list != nullptr && d < list->Count(); ++d) {
            if (!list->IsValid(d)) continue;
            InputEngine engine(list, d);
            for (int length = 1; length <= kLongestStreamed; ++length) {
                if (list->WordCount(d, length) == 0 || !engine.Start(length)) continue;
                // A length ends with null or with a word whose first byte is 255. RawText is
                // upper-cased but not folded to grid letters, because Check looks up the answer in
                // that same form.
                for (const unsigned char* word = engine.Next(); word != nullptr && word[0] != 255;
                     word = engine.Next()) {
                    std::string text = Upper(engine.RawText());
                    if (only == nullptr || only->count(text) != 0) rules.words.insert(std::move(text));
                }
            }
        }
}

std::set<std::string> Answers(const std::vector<Light*>& lights, int count) {
    std::set<std::string> answers;
    for (int n = 0; n < count; ++n)
        for (const Light* light : lights)
            if (const Light::FillAnswer* fill = light->StoredFill(n); fill != nullptr && fill->answer)
                answers.insert(Upper(*fill->answer));
    return answers;
}

std::vector<std::string> Rows(Grid& grid, int n) {
    std::vector<std::string> rows(static_cast<std::size_t>(grid.Height()),
                                  std::string(static_cast<std::size_t>(grid.Width()), '#'));
    // Where two lights cross, the later one overwrites the earlier, so a disagreement does not
    // show in the rows. Cells of a light without this fill keep their '#' unless a crossing light
    // supplies a letter.
    for (Light* light : grid.Lights())
        for (const Cell* cell : light->Cells()) {
            const char c = LetterOf(*light, cell, n);
            if (c != '\0')
                rows[static_cast<std::size_t>(cell->Row())][static_cast<std::size_t>(cell->Column())] =
                    static_cast<char>(std::toupper(static_cast<unsigned char>(c)));
        }
    return rows;
}

}  // namespace fill_validator
