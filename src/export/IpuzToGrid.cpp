// The grid from an ipuz document: size, metadata fields, lights from runs of joined squares,
// squares' letters, styles and numbers, then the clues matched to the lights.
#include <istream>

#include "document/Grid.h"
#include "export/IpuzFormat.h"
#include "export/JSONCrossword.h"
#include "persist/FileUtilities.h"

namespace {

using JSONCell = JSONCrossword::JSONCell;
using JSONClue = JSONCrossword::JSONClue;

constexpr int kEnumerationsShown = 0;
constexpr int kEnumerationsNone = 8;
constexpr int kBarsAllowed = 0;
constexpr int kBarsSuppressed = 1;
constexpr int kCircle = 1;
constexpr int kDashedEdge = 3;
constexpr int kDottedEdge = 8;

// The squares and the running number of one build.
class GridBuilder {
public:
    GridBuilder(Grid& grid, const JSONCrossword& document) : grid_(grid), document_(document) {}

    void Build();

private:
    const JSONCell* Puzzle(int x, int y) const { return document_.CellAt(JSONCrossword::PuzzleGrid, x, y); }
    const JSONCell* Solution(int x, int y) const { return document_.CellAt(JSONCrossword::SolutionGrid, x, y); }
    void TakeMacros();
    void CreateRuns(bool across);
    void BuildSquare(int x, int y);
    void TakeLetters(Cell& cell, const JSONCell* puzzle, const JSONCell* solution);
    void TakeStyles(Cell& cell, const JSONCell* puzzle, const JSONCell* solution);
    void TakeNumber(Cell& cell, const JSONCell& puzzle);
    void MatchClues(int direction);
    std::vector<Light*> LightsOfDirection(int direction) const;

    Grid& grid_;
    const JSONCrossword& document_;
    // The number the next automatically numbered square is expected to carry. It is right only
    // while squares are visited row by row from the top left, as Build does.
    long long running_ = 1;
    // Set once a puzzle square's style has a barred side; Build reads it after the last square to
    // settle the checking setting for the whole grid.
    bool barred_ = false;
};

// The steps depend on each other: BuildSquare needs the runs to exist so that it can tell which
// squares have no light, and clue matching compares number texts, so it has to follow Renumber.
void GridBuilder::Build() {
    TakeMacros();
    if (const std::string* shown = document_.Value(ipuz::ShowEnumerations))
        grid_.Setting(GridSetting::EnumerationStyle)
            .SetOverride(*shown == "1" ? kEnumerationsShown : kEnumerationsNone);
    // This override stays in force for the whole build and is replaced at the end only if no
    // barred square turned up.
    grid_.Setting(GridSetting::CheckingType).SetOverride(kBarsAllowed);
    CreateRuns(true);
    CreateRuns(false);
    for (int y = 0; y < grid_.Height(); ++y)
        for (int x = 0; x < grid_.Width(); ++x) BuildSquare(x, y);
    grid_.Renumber();
    MatchClues(0);
    MatchClues(1);
    if (!barred_) grid_.Setting(GridSetting::CheckingType).SetOverride(kBarsSuppressed);
}

void GridBuilder::TakeMacros() {
    // The bound includes Kind itself. A key with no value gets no macro, while one with an empty
    // text still does.
    for (int key = 0; key <= ipuz::Kind; ++key) {
        const std::string* text = document_.Value(key);
        if (text == nullptr) continue;
        grid_.AddMacro(ipuz::KeyTableName(key));
        grid_.SetMacro(ipuz::KeyTableName(key), *text);
    }
}

// Every maximal run of two or more joined squares along each row (or column) becomes a light.
void GridBuilder::CreateRuns(bool across) {
    const int lines = across ? grid_.Height() : grid_.Width();
    const int length = across ? grid_.Width() : grid_.Height();
    // Swaps the coordinates so that the one loop below serves rows and columns alike; line is the
    // row for across and the column for down.
    const auto at = [&](int line, int i) { return across ? Puzzle(i, line) : Puzzle(line, i); };
    for (int line = 0; line < lines; ++line) {
        int start = 0;
        while (start < length) {
            int end = start;
            while (end + 1 < length && document_.Joined(across, at(line, end), at(line, end + 1))) ++end;
            // A run of one square makes no light here, because the other direction may still cover
            // it; BuildSquare handles the squares that neither direction covered. With five
            // squares of which only 0 to 2 are joined, this gives one light from 0 to 2 and
            // nothing for 3 and 4.
            if (end > start) {
                grid_.CreateLights(
                    {across ? Extent{start, line, end, line, 1, 0} : Extent{line, start, line, end, 0, 1}});
            }
            start = end + 1;
        }
    }
}

void GridBuilder::BuildSquare(int x, int y) {
    Cell& cell = *grid_.CellAt(x, y);
    const JSONCell* puzzle = Puzzle(x, y);
    const JSONCell* solution = Solution(x, y);
    const bool present = puzzle != nullptr && puzzle->present;
    // No run in either direction covers this square. A block stays without a light, another
    // present square gets a light of its own, and an absent one becomes a hole.
    if (cell.LightCount() == 0) {
        if (present && puzzle->value != document_.BlockValue())
            grid_.CreateLights({Extent{x, y, x, y, 1, 0}});
        else if (!present)
            cell.SetBlockHole(1);
    }
    // Letters and numbers are written through the square's lights, so a light made just above has
    // to exist by now.
    TakeLetters(cell, puzzle, solution);
    TakeStyles(cell, puzzle, solution);
    if (present) TakeNumber(cell, *puzzle);
}

// A given in the puzzle wins over the solution's value. Block and empty values in the solution
// count as no letters.
void GridBuilder::TakeLetters(Cell& cell, const JSONCell* puzzle, const JSONCell* solution) {
    std::string letters;
    if (puzzle != nullptr && puzzle->present && !puzzle->given.empty()) {
        cell.SetText(puzzle->given, RenewNothing);
        cell.SetTextBlank(true);
        letters = puzzle->given;
    } else if (solution != nullptr && solution->present && solution->value != document_.BlockValue() &&
               solution->value != document_.EmptyValue()) {
        letters = solution->value;
        // A square with several characters is given a text of as many dots, so "ABC" gives "...",
        // before the letters themselves go to the lights.
        if (letters.size() > 1) cell.SetText(std::string(letters.size(), '.'), 0);
    }
    if (letters.empty()) return;
    for (Light* light : cell.Lights()) light->SetCellLetters(&cell, letters, RenewOwn);
}

void GridBuilder::TakeStyles(Cell& cell, const JSONCell* puzzle, const JSONCell* solution) {
    // May be null, in which case text colours are dropped and the rest of the style is still
    // applied.
    GridView* view = grid_.View();
    const bool puzzlePresent = puzzle != nullptr && puzzle->present;
    if (puzzlePresent && puzzle->style.kind != JSONCrossword::NoStyle) {
        const JSONCrossword::JSONStyle& style = puzzle->style;
        if (style.sides[JSONCrossword::Barred] != 0) barred_ = true;
        if (style.shape == kCircle) cell.SetMarker(kCircle);
        if (style.colour) cell.SetBackgroundColour(&*style.colour);
        if (style.textColour && view != nullptr) view->SetCellTextColour(&*style.textColour, &cell);
        // The top-left mark is read by TakeNumber, which uses it when the square's value is empty.
        for (int mark = JSONCrossword::TopRight; mark <= JSONCrossword::BottomLeft; ++mark)
            if (!style.marks[mark].empty()) cell.SetNumberText(mark, style.marks[mark]);
        for (int side = North; side <= West; ++side) {
            // The side masks hold one bit for each edge, at the position of the side's own value,
            // so side 2 is tested with 4. Dashed wins when an edge is marked both ways.
            const int bit = 1 << side;
            if (style.sides[JSONCrossword::Dashed] & bit)
                grid_.SetEdgeValue(cell, side, kDashedEdge);
            else if (style.sides[JSONCrossword::Dotted] & bit)
                grid_.SetEdgeValue(cell, side, kDottedEdge);
        }
    }
    // Comes after the puzzle's style, so a text colour from the solution replaces the puzzle's,
    // except on a square with a given. The solution's fill colour becomes the highlight and leaves
    // the background alone.
    if (solution != nullptr && solution->present && solution->style.kind != JSONCrossword::NoStyle) {
        const JSONCrossword::JSONStyle& style = solution->style;
        if (style.colour) cell.SetHighlightColour(&*style.colour);
        const bool given = puzzlePresent && !puzzle->given.empty();
        if (style.textColour && view != nullptr && !given) view->SetCellTextColour(&*style.textColour, &cell);
    }
}

// Numbers that the grid would give by itself are left to it; only other numbers are stored.
void GridBuilder::TakeNumber(Cell& cell, const JSONCell& puzzle) {
    std::string number = puzzle.value;
    const std::string& empty = document_.EmptyValue();
    const std::string& topLeft = puzzle.style.marks[JSONCrossword::TopLeft];
    if (number == empty && puzzle.style.kind != JSONCrossword::NoStyle && !topLeft.empty()) number = topLeft;
    // Only lights that carry their number in this square count; a light merely passing through is
    // ignored.
    std::vector<Light*> numbered;
    for (Light* light : cell.Lights())
        if (light->NumberCell() == &cell) numbered.push_back(light);
    bool stored = false;
    if (!numbered.empty()) {
        if (number == empty) {
            // An empty value where a light starts is stored as a blank number, and running_ does
            // not advance.
            for (Light* light : numbered) light->SetNumberText(0, std::string());
        } else if (number == std::to_string(running_)) {
            // Nothing is stored; Renumber supplies this number later.
            ++running_;
        } else {
            for (Light* light : numbered) light->SetNumberText(0, number);
            stored = true;
        }
    } else if (number != empty && number != document_.BlockValue()) {
        // No light starts here, so the number goes on the square itself, even when it equals
        // running_.
        cell.SetNumberText(0, number);
        stored = true;
    }
    int value = 0;
    // Counting resumes after a stored number: with running_ at 4, a square marked 7 is stored and
    // sets running_ to 8, so a following 8 is left to the grid. A label that does not parse as a
    // number leaves running_ as it was.
    if (stored && ipuz::ParseBoundedDecimal(number, ipuz::LargestSquareNumber, &value)) running_ = value + 1LL;
}

// Lists lights in reading order of their number squares. A clue's lightIndex is a position in this
// list, so the matcher and MatchClues must share the same one.
std::vector<Light*> GridBuilder::LightsOfDirection(int direction) const {
    std::vector<Light*> lights;
    for (int y = 0; y < grid_.Height(); ++y) {
        for (int x = 0; x < grid_.Width(); ++x) {
            const Cell* cell = grid_.CellAt(x, y);
            for (Light* light : cell->Lights())
                if (light->NumberCell() == cell && light->IsAcross() == (direction == 0)) lights.push_back(light);
        }
    }
    return lights;
}

// Clue matching works on the document's clue list: first by number, then the clues left over are
// fitted between the matched ones (or, when the matched ones are out of order, to the lights left).
class ClueMatcher {
public:
    // Keeps a reference to the clues and writes lightIndex in place; a negative index means
    // unmatched.
    ClueMatcher(std::vector<JSONClue>& clues, int direction, int lightCount)
        : clues_(clues), direction_(direction), lightCount_(lightCount) {}

    void MatchNumbers(const std::vector<Light*>& lights) {
        for (std::size_t i = 0; i < lights.size(); ++i) {
            const std::string number = lights[i]->NumberText(false, nullptr);
            // Without this, a light with a blank number would take a clue that has no number.
            if (number.empty()) continue;
            for (JSONClue& clue : clues_) {
                // Each clue is taken once. When two clues share a number, the first goes to the
                // first light with it and the second waits for a later light or for MatchTheRest.
                if (Unmatched(clue) && clue.number == number) {
                    clue.lightIndex = static_cast<int>(i);
                    break;
                }
            }
        }
    }

    void MatchTheRest() {
        if (MatchedRise())
            FitGaps();
        else
            FillFreeLights();
    }

private:
    bool Ours(const JSONClue& clue) const { return clue.direction == direction_; }
    bool Unmatched(const JSONClue& clue) const { return Ours(clue) && clue.lightIndex < 0; }
    bool Matched(const JSONClue& clue) const { return Ours(clue) && clue.lightIndex >= 0; }

    // True also when nothing matched by number, so the clues are then simply dealt out in order
    // from light 0.
    bool MatchedRise() const {
        int last = -1;
        for (const JSONClue& clue : clues_) {
            if (!Matched(clue)) continue;
            if (clue.lightIndex <= last) return false;
            last = clue.lightIndex;
        }
        return true;
    }

    void FitGaps() {
        const std::size_t n = clues_.size();
        std::size_t k = 0;
        while (k < n) {
            if (!Unmatched(clues_[k])) {
                ++k;
                continue;
            }
            int next = k > 0 && Matched(clues_[k - 1]) ? clues_[k - 1].lightIndex + 1 : 0;
            std::size_t following = k + 1;
            while (following < n && !Matched(clues_[following])) ++following;
            // The gap ends before the next matched clue's light, or at the end of the lights. With
            // matched clues on lights 0 and 2 and two unmatched between them, the first gets light
            // 1 and the second stays unmatched.
            const int limit = following < n ? clues_[following].lightIndex : lightCount_;
            for (std::size_t j = k; j < n && Unmatched(clues_[j]); ++j)
                if (next < limit) clues_[j].lightIndex = next++;
            // The clue at following is already matched, so it can be skipped; the next gap starts
            // from its light.
            k = following + 1;
        }
    }

    // Pairs the lowest free light with the first unmatched clue until either runs out. If the
    // matched clues hold lights 2 and 0 of four, two leftover clues get 1 and 3.
    void FillFreeLights() {
        for (int index = 0; index < lightCount_; ++index) {
            const bool held = std::any_of(clues_.begin(), clues_.end(),
                                          [&](const JSONClue& c) { return Ours(c) && c.lightIndex == index; });
            if (held) continue;
            const auto free =
                std::find_if(clues_.begin(), clues_.end(), [&](const JSONClue& c) { return Unmatched(c); });
            if (free == clues_.end()) return;
            free->lightIndex = index;
        }
    }

    std::vector<JSONClue>& clues_;
    int direction_;
    int lightCount_;
};

void GridBuilder::MatchClues(int direction) {
    const std::vector<Light*> lights = LightsOfDirection(direction);
    // The document is const, so indexes are written to a copy, which also keeps one direction's
    // matching from reaching the other's.
    std::vector<JSONClue> clues = document_.clues;
    ClueMatcher matcher(clues, direction, static_cast<int>(lights.size()));
    matcher.MatchNumbers(lights);
    matcher.MatchTheRest();
    for (const JSONClue& clue : clues) {
        // Clues that found no light are passed over here.
        if (clue.direction != direction || clue.lightIndex < 0) continue;
        Light* light = lights[static_cast<std::size_t>(clue.lightIndex)];
        // Empty fields are skipped, so they do not overwrite what the light already has.
        if (!clue.clue.empty()) light->SetClue(clue.clue, false);
        if (!clue.answer.empty()) {
            light->SetTextDecoupled(true);
            light->SetAnswerText(clue.answer);
        }
        if (!clue.enumeration.empty()) light->SetIpuzEnumeration(clue.enumeration);
    }
}

}  // namespace

int Grid::ReadIpuz(std::istream& in) {
    JSONCrossword document;
    const int result = ParseIpuz(*this, in, document);
    // The result is a set of flags. Only these two stop the import; any others are returned to the
    // caller along with the built grid.
    if ((result & (JsonError | IpuzError)) != 0) return result;
    // The builder takes its loop bounds from the grid and dereferences its cells, so the size must
    // be set first.
    AllocateCells(document.width, document.height);
    NotifyGeometryChanged();
    GridBuilder(*this, document).Build();
    return result;
}
