/*
 * Turns a grid into the counter's input and a fill back into rows of text. ReadGridProblem loads
 * the file and sets its dictionaries, then hands the grid to ProblemOfGrid, which goes light by
 * light: it refuses the grid at the first light the counter cannot take, numbers the light's
 * cells, streams the words of its length and narrows them by the letters already entered. FillRows
 * undoes the same cell numbering, so the two must agree on it.
 */
#include "GridProblem.h"

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "document/Gimmick.h"
#include "document/Grid.h"

#include <cctype>
#include <fstream>
#include <map>

namespace fill_count {

namespace {

// The words the filler streams for a light of the length from the list, as grid letters.
std::vector<std::string> StreamWords(KZDictionaryList& list, int length) {
    std::vector<std::string> words;
    for (int d = 0; d < list.Count(); ++d) {
        // A database's words are converted on first use, so its counts are known only after that.
        if (!list.Refresh(d) || list.WordCount(d, length) == 0) continue;
        InputEngine engine(&list, d);
        if (!engine.Start(length)) continue;
        for (const unsigned char* word = engine.Next(); word != nullptr && word[0] != Gimmick::kNoLetter;
             word = engine.Next()) {
            // The engine gives a word as codes of database d, which only that database's Letter
            // turns into characters. Upper case here matches KnownLetter, so Fitting can compare
            // plain characters.
            std::string letters;
            for (int k = 0; k < length; ++k) letters += static_cast<char>(std::toupper(list.Letter(d, word[k])));
            words.push_back(std::move(letters));
        }
    }
    return words;
}

// Why the counter cannot take the light as it is, or empty.
std::string Unsupported(Light& light) {
    int shortest = 0;
    int longest = 0;
    light.AnswerLengthRange(&shortest, &longest);
    const int n = light.CellCount();
    // ProblemOfGrid dereferences this pointer once the light has passed, so a null must be refused
    // here.
    if (light.Dictionaries() == nullptr) return "has no dictionary";
    if (light.Gimmick(nullptr) != kGimmickNone) return "has a gimmick";
    if (light.HasRestriction()) return "has a restriction";
    if (light.Status() == 1) return "has an answer";
    // One letter a cell lets position k of a word stand for cell k, as Fitting and FillRows
    // assume.
    if (light.LetterCount() != n || shortest != n || longest != n) return "has cells of several letters";
    return {};
}

// The letter already in the cell, or '\0'.
char KnownLetter(const Cell& cell) {
    const MaybeText& known = cell.GetLetters();
    // Text of several letters or a '.' counts as unknown and so rules out no word.
    if (!known || known->size() != 1 || (*known)[0] == '.') return '\0';
    return static_cast<char>(std::toupper(static_cast<unsigned char>((*known)[0])));
}

// Keeps the words that agree with each known letter, in their order: with C, unknown, T in the
// cells, CAT and COT stay and CAR goes. Each word must be at least as long as the light.
std::vector<std::string> Fitting(const std::vector<std::string>& words, const std::vector<Cell*>& cells) {
    std::vector<std::string> kept;
    for (const std::string& word : words) {
        bool fits = true;
        for (std::size_t k = 0; k < cells.size() && fits; ++k) {
            const char known = KnownLetter(*cells[k]);
            fits = known == '\0' || known == word[k];
        }
        if (fits) kept.push_back(word);
    }
    return kept;
}

}  // namespace

GridProblem ProblemOfGrid(Grid& grid) {
    GridProblem result;
    result.problem.repeatsAllowed = grid.SettingValue(GridSetting::DuplicatesAllowed) != 0;
    result.rows.assign(static_cast<std::size_t>(grid.Height()),
                       std::string(static_cast<std::size_t>(grid.Width()), '#'));
    // Holds the words before narrowing, so lights with the same list and length can share one
    // stream whatever letters their cells hold.
    std::map<std::pair<KZDictionaryList*, int>, std::vector<std::string>> streamed;
    for (Light* light : grid.Lights()) {
        result.labels.push_back(light->Label(false));
        if (const std::string why = Unsupported(*light); !why.empty()) {
            // The problem is left partly built here, so callers must look at error before using
            // it.
            result.error = "light " + result.labels.back() + " " + why;
            return result;
        }
        std::vector<int> cells;
        for (const Cell* cell : light->Cells()) {
            // Crossing lights get the same number for their shared cell. In a grid 15 wide, row 2,
            // column 3 is 33, and FillRows gets back 33 / 15 = 2 and 33 % 15 = 3.
            cells.push_back(cell->Row() * grid.Width() + cell->Column());
            result.rows[static_cast<std::size_t>(cell->Row())][static_cast<std::size_t>(cell->Column())] = '.';
        }
        const std::pair key{light->Dictionaries(), light->CellCount()};
        if (streamed.count(key) == 0) streamed[key] = StreamWords(*key.first, key.second);
        result.problem.lights.push_back(std::move(cells));
        result.problem.words.push_back(Fitting(streamed[key], light->Cells()));
    }
    return result;
}

GridProblem ReadGridProblem(const std::string& gridPath, const std::vector<std::string>& dictionaries) {
    Grid grid;
    std::ifstream in(gridPath, std::ios::binary);
    if (!in || (grid.ReadNative(&in, 0, 0, 0) & Grid::LoadFailures)) {
        GridProblem unread;
        unread.error = "cannot read the grid \"" + gridPath + "\"";
        return unread;
    }
    std::string spec;
    for (const std::string& d : dictionaries) spec += (spec.empty() ? "" : ";") + d;
    grid.SetDictionary(spec, false);
    return ProblemOfGrid(grid);
}

std::vector<std::string> FillRows(const GridProblem& grid, const Fill& fill) {
    std::vector<std::string> rows = grid.rows;
    const std::size_t width = rows.empty() ? 0 : rows.front().size();
    for (std::size_t l = 0; l < fill.size() && l < grid.problem.lights.size(); ++l)
        for (std::size_t k = 0; k < fill[l].size(); ++k) {
            const auto cell = static_cast<std::size_t>(grid.problem.lights[l][k]);
            // A crossing cell is written once by each of its lights, with the same letter when the
            // fill is valid.
            rows[cell / width][cell % width] = fill[l][k];
        }
    return rows;
}

}  // namespace fill_count
