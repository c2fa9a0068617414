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

// Whether the grid shows the light as a complete word of other letters than the answer's, as it
// does where letters were typed over a fill; an answer the grid has no letters for is not denied.
bool ShownOtherwise(const Light& light, const std::string& answer) {
    const std::string shown = light.Letters();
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
    return light.FormatAnswer(light.Letters(), shown, kAnswerRoom + 1, false, kAsWritten) != 0 ? shown : std::string();
}

bool ShowsItsFill(Light& light) {
    const MaybeText& fill = light.FillAnswerText(light.Owner().CurrentFill());
    return fill && !ShownOtherwise(light, *fill);
}
