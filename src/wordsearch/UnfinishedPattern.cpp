#include "wordsearch/UnfinishedPattern.h"

// The pattern is cut at its & and | operators as the pattern set cuts it; each piece stripped of
// the blanks, brackets and ! around it must still hold something to match.

#include <vector>

namespace {

constexpr const char* kAndText = "An & must stand between two patterns";
constexpr const char* kOrText = "A | must stand between two patterns";
constexpr const char* kNotText = "A ! must come before the pattern it rules out";
constexpr const char* kAnagramText = "Put the letters of the anagram after the ;";

bool Escaped(std::string_view text, std::size_t i) { return i > 0 && text[i - 1] == '\\'; }

bool IsOperator(std::string_view text, std::size_t i) {
    return (text[i] == '&' || text[i] == '|') && !Escaped(text, i);
}

// One operand of the pattern and the operator that follows it ('\0' after the last).
struct Operand {
    std::string_view text;
    char next;
};

std::vector<Operand> Operands(std::string_view pattern) {
    std::vector<Operand> operands;
    std::size_t start = 0;
    for (std::size_t i = 0; i < pattern.size(); ++i) {
        if (!IsOperator(pattern, i)) continue;
        operands.push_back({pattern.substr(start, i - start), pattern[i]});
        start = i + 1;
    }
    operands.push_back({pattern.substr(start), '\0'});
    return operands;
}

// The operand without the blanks, brackets and ! that surround what it matches.
std::string_view Core(std::string_view text, bool& negated) {
    constexpr std::string_view kFraming = " ()!";
    const std::size_t first = text.find_first_not_of(kFraming);
    if (first == std::string_view::npos) {
        negated = text.find('!') != std::string_view::npos;
        return {};
    }
    negated = text.substr(0, first).find('!') != std::string_view::npos;
    const std::size_t last = text.find_last_not_of(kFraming);
    return text.substr(first, last - first + 1);
}

}  // namespace

std::string UnfinishedPatternText(std::string_view pattern) {
    const std::vector<Operand> operands = Operands(pattern);
    for (std::size_t i = 0; i < operands.size(); ++i) {
        bool negated = false;
        const std::string_view core = Core(operands[i].text, negated);
        if (core == ";") return kAnagramText;
        if (!core.empty()) continue;
        if (negated) return kNotText;
        if (operands.size() == 1) continue;
        // The operator beside the empty operand: the one after it, or before it for the last.
        const char beside = i + 1 < operands.size() ? operands[i].next : operands[i - 1].next;
        return beside == '&' ? kAndText : kOrText;
    }
    return {};
}
