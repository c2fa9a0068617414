#include "wordsearch/QELPaneLayout.h"

// The share of each result pane in the search window, kept as the text of the last splitter drag
// and scaled to the area of the moment, so that a layout saved on one screen fits another.

#include <charconv>
#include <cmath>
#include <optional>

namespace {

std::optional<long long> NumberAt(std::string_view text) {
    long long value = 0;
    const auto [end, error] = std::from_chars(text.data(), text.data() + text.size(), value);
    if (error != std::errc() || end == text.data()) return std::nullopt;
    return value;
}

int Rounded(double value) { return static_cast<int>(std::llround(value)); }

}  // namespace

int QELPaneSize(std::string_view saved, int total, int n, int i) {
    const std::optional<long long> savedTotal = NumberAt(saved);
    if (savedTotal && *savedTotal > 0) {
        std::size_t position = 0;
        for (int comma = 0; comma <= i && position != std::string_view::npos; ++comma) {
            position = saved.find(',', position);
            if (position != std::string_view::npos) ++position;
        }
        if (position != std::string_view::npos) {
            const std::optional<long long> extent = NumberAt(saved.substr(position));
            if (extent && *extent >= 0) return Rounded(static_cast<double>(*extent) * total / *savedTotal);
        }
    }
    return Rounded(static_cast<double>(i + 1) * total / n) - Rounded(static_cast<double>(i) * total / n);
}

std::string QELPanesText(int total, const std::vector<int>& extents) {
    std::string text = std::to_string(total);
    for (int extent : extents) text += "," + std::to_string(extent);
    return text;
}
