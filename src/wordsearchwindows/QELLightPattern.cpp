#include "wordsearchwindows/QELLightPattern.h"

// The pattern the word search starts from for the lights selected in the grid: their letters, the
// empty cells they share as numbered variables so that crossing answers agree, their restrictions,
// and the caption that names them.

#include <algorithm>
#include <cstring>

#include "document/Cell.h"
#include "document/Light.h"

namespace {

constexpr std::size_t MaxLetterText = 1000;
constexpr int VariableCount = 10;
constexpr const char* CaptionTail = " - Word Search";
constexpr const char* EscapedCharacters = "()[]^*@#;0123456789";

std::string LetterText(const Cell* cell) {
    const std::string text = cell->GetLetters().value_or(".");
    return text.substr(0, MaxLetterText);
}

bool InSet(const std::vector<Light*>& lights, const Light* light) {
    return light && std::find(lights.begin(), lights.end(), light) != lights.end();
}

// Empty cells that two selected lights share, once for each empty place they hold; a cell's
// first place in the list is its first variable number.
std::vector<const Cell*> SharedEmptyCells(const std::vector<Light*>& lights) {
    std::vector<const Cell*> shared;
    std::for_each(lights.rbegin(), lights.rend(), [&](const Light* light) {
        for (const Cell* cell : light->Cells()) {
            if (!InSet(lights, cell->GetOtherLight(light))) continue;
            if (std::find(shared.begin(), shared.end(), cell) != shared.end()) continue;
            const std::string text = LetterText(cell);
            shared.insert(shared.end(), static_cast<std::size_t>(std::count(text.begin(), text.end(), '.')), cell);
        }
    });
    return shared;
}

void AppendCell(std::string& pattern, const Cell* cell, const std::vector<const Cell*>& shared) {
    const auto first = std::find(shared.begin(), shared.end(), cell);
    auto variable = first - shared.begin();
    for (const char c : LetterText(cell)) {
        if (c == '.') {
            if (first != shared.end() && variable < VariableCount)
                pattern += static_cast<char>('0' + variable++);
            else
                pattern += '.';
            continue;
        }
        if (std::strchr(EscapedCharacters, c)) pattern += '\\';
        pattern += c;
    }
}

}  // namespace

QELLightPattern MakeLightPattern(const std::vector<Light*>& lights) {
    QELLightPattern result;
    result.caption = CaptionTail;
    if (lights.empty()) {
        result.caption.erase(0, 3);
        return result;
    }
    std::string labels;
    std::for_each(lights.rbegin(), lights.rend(), [&labels](Light* light) { labels += light->Label(false) + " "; });
    result.caption.replace(0, 1, labels);

    const std::vector<const Cell*> shared = SharedEmptyCells(lights);
    const bool several = lights.size() >= 2;
    std::for_each(lights.rbegin(), lights.rend(), [&](const Light* light) {
        if (several) result.pattern += '(';
        for (const Cell* cell : light->Cells()) AppendCell(result.pattern, cell, shared);
        if (light->HasRestriction()) {
            bool ignoreUnusedPunctuation = false;  // the word search applies its own
            result.pattern += several ? ";(" : " & (";
            result.pattern += light->RestrictionText(&ignoreUnusedPunctuation) + ")";
        }
        if (several) result.pattern += ')';
    });
    return result;
}
