#include "gridedit/ShownAnswer.h"

#include <algorithm>
#include <cstddef>

#include "document/Cell.h"
#include "document/Grid.h"
#include "document/Light.h"
#include "platform/Letters1252.h"

namespace {

// The answer style that leaves the letters as they were written.
constexpr int kAsWritten = 2;
// The longest answer a description shows.
constexpr std::size_t kAnswerRoom = 1000;

// The light's letters as the grid paints them, '.' where a cell shows none.
std::string ShownLetters(const Light& light) {
    std::string shown;
    for (const Cell* cell : light.Cells()) {
        const std::string letters = ShownCellLetters(*cell);
        shown += letters.empty() ? "." : letters;
    }
    return shown;
}

// Whether the grid shows the light as a complete word of other letters than the answer's, as it
// does where letters were typed over a fill; an answer the grid has no letters for is not denied.
bool ShownOtherwise(const Light& light, const std::string& answer) {
    const std::string shown = ShownLetters(light);
    const std::string letters = light.AnswerToText(answer);
    if (letters.size() != shown.size() || shown.find('.') != std::string::npos) return false;
    return !std::equal(letters.begin(), letters.end(), shown.begin(),
                       [](char a, char b) { return platform::ToUpper1252(a) == platform::ToUpper1252(b); });
}

}  // namespace

std::string ShownAnswer(Light& light) {
    std::string answer;
    if (light.AnswerText(answer, kAnswerRoom + 1, kAsWritten) != 0 && !ShownOtherwise(light, answer)) return answer;
    std::string shown;
    return light.FormatAnswer(ShownLetters(light), shown, kAnswerRoom + 1, false, kAsWritten) != 0 ? shown
                                                                                                   : std::string();
}

std::string ShownCellLetters(const Cell& cell) {
    const CellLetterState state = cell.GetLetterState();
    if (state == LetterKnown || state == LetterUnknown) return cell.GetLetters().value_or(std::string());
    return cell.GetDisplayText();
}

bool ShowsItsFill(Light& light) {
    const MaybeText& fill = light.FillAnswerText(light.Owner().CurrentFill());
    return fill && !ShownOtherwise(light, *fill);
}
