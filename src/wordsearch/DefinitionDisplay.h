#pragma once

#include <functional>
#include <string>
#include <string_view>
#include <utility>
#include <vector>

#include "dictionary/Definition.h"

// What the definition view decides before it touches a control: the words it has shown and the
// way back through them, the tree of dictionaries and definitions with the entry to show first,
// where the looked-up word stands in a text, and how far its splitter may move.

// The words shown, oldest first, with the one on show. Positions count from 1; 0 before the first.
class DefinitionHistory {
public:
    static constexpr int kGoToEntries = 10;
    static constexpr int kFirstGoToCommand = 12670;

    // Drops what lay after the word on show and appends the word, which goes on show.
    void Add(const std::string& word);
    // False (nothing changes) when the position is outside the history or already on show.
    bool MoveTo(int position);
    bool CanGoBack() const { return position_ > 1; }
    bool CanGoForward() const { return position_ < Length(); }

    int Position() const { return position_; }
    int Length() const { return static_cast<int>(words_.size()); }
    // The word on show; empty before the first.
    std::string Current() const { return position_ > 0 ? words_[position_ - 1] : std::string{}; }

    // The first position offered in the Go To menu: up to ten entries around the word on show.
    int FirstGoToPosition() const;

    struct GoToEntry {
        int command;
        std::string text;  // numbered from 1 with a mnemonic on the number
        bool current;
    };
    std::vector<GoToEntry> GoToEntries() const;

private:
    std::vector<std::string> words_;
    int position_ = 0;
};

// One row of the definition tree: a dictionary group or one of its definitions.
struct DefinitionTreeRow {
    bool group;
    int definition;  // its index in the sorted definitions; a group's first one
    std::string text;
};

struct DefinitionTreePlan {
    std::vector<DefinitionTreeRow> rows;  // display order: each group, then its definitions
    int chosenRow = -1;                   // the row to select first; -1 when there is none
    int currentDefinition = 0;
};

// Sorts the definitions into display order (after choosing each one's representative pair for
// the key) and plans the tree. A definition is chosen when it matches the key best among those of
// the first dictionary or of the preferred path (best counted afresh in every group); without a
// match the first definition is. dictionaryName names a definition's dictionary ("" when unknown).
DefinitionTreePlan PlanDefinitionTree(std::vector<Definition>& definitions, const std::string& key,
                                      const std::string* preferredPath,
                                      const std::function<std::string(const Definition&)>& dictionaryName);

// The row after (step +1) or before (step -1) the given one, wrapping around.
int SteppedRow(int row, int step, int rowCount);

// The ranges (start, end excluded) of text that spell word by its letters: a run of letters that
// may be split by blanks or punctuation (ice cream for icecream), never part of a longer word.
std::vector<std::pair<int, int>> WordRanges(std::string_view text, std::string_view word);

// The text as the rich edit counts it: without carriage returns.
std::string WithoutCarriageReturns(std::string_view text);

// The text of a lookup item with the word inserted after its first word ("&Lookup" or "Lookup").
std::string LookupItemText(const std::string& text, const std::string& word);

// The rich edit's left edge after a drag to x, or the old one when the move would leave either
// the tree or the text narrower than eight gaps.
int DraggedSplitter(int x, int treeLeft, int treeRight, int textLeft, int textRight);
// A stored splitter position brought inside the same limits.
int ClampedSplitter(int stored, int treeLeft, int treeRight, int textLeft, int textRight);
