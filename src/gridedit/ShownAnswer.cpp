#include "gridedit/ShownAnswer.h"

#include <cstddef>

#include "document/Light.h"

namespace {

// The answer style that leaves the letters as they were written.
constexpr int kAsWritten = 2;
// The longest answer a description shows.
constexpr std::size_t kAnswerRoom = 1000;

}  // namespace

std::string ShownAnswer(Light& light) {
    std::string answer;
    return light.AnswerText(answer, kAnswerRoom + 1, kAsWritten) != 0 ? answer : std::string();
}
