#include "gridedit/ShownAnswer.h"

#include <algorithm>
#include <cstddef>

#include "document/Grid.h"
#include "document/Light.h"
#include "platform/Letters1252.h"

namespace {

// The answer style that leaves the letters as they were written.
constexpr int kAsWritten = 2;
// The longest answer a description shows.
constexpr std::size_t kAnswerRoom = 1000;

bool SameLetters(const std::string& one, const std::string& other) {
    return std::equal(one.begin(), one.end(), other.begin(), other.end(),
                      [](char a, char b) { return platform::ToUpper1252(a) == platform::ToUpper1252(b); });
}

}  // namespace

// Letters typed over a fill, or a crossing light's fill over typed letters, make the grid show
// another word than the fill's or the light's own: the grid's letters are then the answer.
std::string ShownAnswer(Light& light) {
    std::string answer;
    const std::string shown = light.Letters();
    if (light.AnswerText(answer, kAnswerRoom + 1, kAsWritten) != 0) {
        const std::string letters = light.AnswerToText(answer);
        if (letters.size() != shown.size() || SameLetters(letters, shown)) return answer;
    }
    std::string asShown;
    return light.FormatAnswer(shown, asShown, kAnswerRoom + 1, false, kAsWritten) != 0 ? asShown : std::string();
}

bool ShowsItsFill(Light& light) {
    const MaybeText& fill = light.FillAnswerText(light.Owner().CurrentFill());
    return fill && SameLetters(light.AnswerToText(*fill), light.Letters());
}
