// The texts of a light as printed and exported: the clue and explanation in an output format.
#include "document/Light.h"

namespace {
std::string Formatted(const MaybeText& text, OutputMode mode, int adopt, RTFMergeContext* context) {
    if (!text) return "";
    constexpr int kNoPlain = 1;
    return ConvertRtf(*text, mode, adopt, context, nullptr, nullptr, kNoPlain);
}
}  // namespace

std::string Light::FormattedClue(OutputMode mode, int adopt, RTFMergeContext* context) const {
    return Formatted(clue_, mode, adopt, context);
}

std::string Light::FormattedExplanation(OutputMode mode, int adopt, RTFMergeContext* context) const {
    return Formatted(explanation_, mode, adopt, context);
}
