/*
 * Works on plain values, with no control in sight. The history is a list of words with a 1-based
 * current position, from which the Go To menu takes a window of entries. PlanDefinitionTree sorts
 * the definitions in place and lays them out as dictionary rows and definition rows, so its
 * indices are valid only for the vector as it left it. The remaining functions are independent of
 * each other and keep no state.
 */
#include "wordsearch/DefinitionDisplay.h"

// The definition window's decisions kept apart from its controls: the history of words shown and
// its Go To menu, where the looked-up word stands in a definition, and the limits on the splitter,
// so that they can be tested without a window.

#include <algorithm>

#include "letters/LetterTable.h"
#include "wordsearch/DefinitionOrder.h"

namespace {

// Neither the tree nor the text may be narrower than this many gaps between them.
constexpr int kMinimumGaps = 8;
constexpr std::size_t kLookupItemSplit[] = {7, 6};  // after "&Lookup", after "Lookup"

bool IsLetter(char c) { return LetterTable[static_cast<unsigned char>(c)] != 0; }

}  // namespace

void DefinitionHistory::Add(const std::string& word) {
    // Cuts off the words after the current one, as a browser does: with A, B, C and position 2,
    // adding D leaves A, B, D at position 3.
    words_.resize(position_);
    words_.push_back(word);
    position_ = Length();
}

bool DefinitionHistory::MoveTo(int position) {
    if (position < 1 || position > Length() || position == position_) return false;
    position_ = position;
    return true;
}

int DefinitionHistory::FirstGoToPosition() const {
    // Puts the current word near the middle, then shifts the window back if it would pass the end.
    // With ten entries and 30 words, position 20 starts at 15, but position 29 starts at 21
    // instead of 24.
    const int first = std::max(1, position_ - kGoToEntries / 2);
    if (Length() >= first + kGoToEntries - 1) return first;
    return Length() >= kGoToEntries ? Length() - kGoToEntries + 1 : 1;
}

std::vector<DefinitionHistory::GoToEntry> DefinitionHistory::GoToEntries() const {
    std::vector<GoToEntry> entries;
    const int first = FirstGoToPosition();
    for (int j = 0; j < kGoToEntries && first + j <= Length(); ++j) {
        std::string number = std::to_string(j + 1);
        number.insert(number.size() - 1, "&");  // on the 0 of 10, so that each key is one digit
        // The command carries the offset within the window, not the history position, which is
        // first + j.
        entries.push_back({kFirstGoToCommand + j, number + " " + words_[first + j - 1], first + j == position_});
    }
    return entries;
}

DefinitionTreePlan PlanDefinitionTree(std::vector<Definition>& definitions, const std::string& key,
                                      const std::string* preferredPath,
                                      const std::function<std::string(const Definition&)>& dictionaryName) {
    for (auto& d : definitions) ChooseRepresentativePair(d, key);
    std::sort(definitions.begin(), definitions.end(), DefinitionLess);
    DefinitionTreePlan plan;
    int best = 0;
    for (int k = 0; k < static_cast<int>(definitions.size()); ++k) {
        const Definition& d = definitions[k];
        if (k == 0 || d.DictionaryIndex != definitions[k - 1].DictionaryIndex) {
            // Each dictionary starts its own contest, so a preferred definition in a later
            // dictionary can win with a lower count than the one chosen earlier.
            best = 0;
            plan.rows.push_back({true, k, dictionaryName(d)});
        }
        plan.rows.push_back({false, k, DefinitionLabel(d)});
        const bool qualifies = d.DictionaryIndex == definitions.front().DictionaryIndex ||
                               (preferredPath != nullptr && *preferredPath == d.Path);
        if (!qualifies) continue;
        int count = 0;
        // An exact match replaces the choice whatever its count; otherwise only a strictly greater
        // count does, so the earlier of two equals stays.
        if (NaturalCompare(key, plan.rows.back().text, count) == 0 || count > best) {
            best = count;
            plan.chosenRow = static_cast<int>(plan.rows.size()) - 1;
            plan.currentDefinition = k;
        }
    }
    // Row 0 is a dictionary heading, so row 1 is the first definition. currentDefinition is not
    // touched here.
    if (plan.chosenRow < 0 && plan.rows.size() > 1) plan.chosenRow = 1;
    return plan;
}

int SteppedRow(int row, int step, int rowCount) {
    if (rowCount <= 0) return -1;
    // The remainder of a negative number is negative in C++, hence the second addition: from row 0
    // of 5, a step of -1 gives -1, then 4.
    return ((row + step) % rowCount + rowCount) % rowCount;
}

std::vector<std::pair<int, int>> WordRanges(std::string_view text, std::string_view word) {
    const auto letters = static_cast<int>(CountLetters(word.data(), word.size()));
    std::vector<std::pair<int, int>> ranges;
    if (letters == 0) return ranges;
    const int size = static_cast<int>(text.size());
    for (int start = 0; start < size; ++start) {
        // A match can start only at the beginning of a run of letters, so "ice" is not found
        // inside "nice".
        if (!IsLetter(text[start]) || (start > 0 && IsLetter(text[start - 1]))) continue;
        int count = 0;
        for (int i = start; i < size; ++i) {
            if (!IsLetter(text[i])) continue;
            ++count;
            const bool runEnds = i + 1 == size || !IsLetter(text[i + 1]);
            // Only the end of a run can end a match, and shorter counts go on across hyphens and
            // blanks: "ice cream" is found in "an ice-cream" as {3, 12}, the end being exclusive.
            // In "iceberg" the count for "ice" is already 7 at the run's end, so that start is
            // given up.
            if (!runEnds || count < letters) continue;
            if (count == letters &&
                CompareLettersOnly(text.data() + start, i + 1 - start, word.data(), word.size()) == 0)
                ranges.emplace_back(start, i + 1);
            break;
        }
    }
    return ranges;
}

std::string WithoutCarriageReturns(std::string_view text) {
    std::string out(text);
    std::erase(out, '\r');
    return out;
}

std::string LookupItemText(const std::string& text, const std::string& word) {
    if (word.empty()) return text;
    const std::size_t at = text.starts_with("&") ? kLookupItemSplit[0] : kLookupItemSplit[1];
    std::string out = text;
    // The min keeps insert from throwing when the text is shorter than the split point.
    out.insert(std::min(at, out.size()), " \"" + word + "\"");
    return out;
}

int DraggedSplitter(int x, int treeLeft, int treeRight, int textLeft, int textRight) {
    const int gap = textLeft - treeRight;
    // x is taken as the middle of the gap, and the result is the text's new left edge; returning
    // textLeft means the drag is refused.
    const int moved = x + gap / 2;
    const int d = moved - textLeft;
    // Only the side that shrinks is checked. With a gap of 4 and textRight 300, a drag to the
    // right may put the edge at 268 but not beyond.
    if (d > 0 && textRight - moved < kMinimumGaps * gap) return textLeft;
    if (d < 0 && treeRight + d - treeLeft < kMinimumGaps * gap) return textLeft;
    return moved;
}

int ClampedSplitter(int stored, int treeLeft, int treeRight, int textLeft, int textRight) {
    const int gap = textLeft - treeRight;
    const int lowest = treeLeft + kMinimumGaps * gap + gap;
    const int highest = textRight - kMinimumGaps * gap;
    // When both minimum widths cannot fit, the splitter stays where it is; std::clamp also
    // requires its lower bound not to exceed the upper.
    if (lowest > highest) return textLeft;
    return std::clamp(stored, lowest, highest);
}
