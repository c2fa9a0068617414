/*
 * Stateless functions over text and segments. Only the splitter changes its argument; the others
 * work out a new position or string from what they are given, and a position past the end of the
 * text comes back unchanged.
 */
#include "layout/LayoutText.h"

// The small text rules of layouts: grid characters and tabs kept as segments of their own so that
// pagination can place them, field tokens kept whole, and positions carried between a document and
// its macro text.

#include <algorithm>

namespace layout {

namespace {
constexpr char kGrid = '\x07';
constexpr char kTab = '\x09';
}  // namespace

std::uint32_t SplitSpecialSegments(FormattedTextDocument& document) {
    for (auto& paragraph : document.Paragraphs) {
        auto& segments = paragraph->Segments;
        for (std::size_t s = 0; s < segments.size(); ++s) {
            const std::string& text = segments[s]->Text;
            const std::size_t found = text.find_first_of(std::string{kGrid, kTab});
            if (found == std::string::npos) continue;
            // The cut falls before the special character, or after it when it leads: "ab\tcd"
            // gives "ab" and "\tcd", and the next pass cuts "\tcd" into the tab and "cd". A
            // character already alone gives 0 and is skipped, else empty segments would be added
            // without end.
            const std::size_t split = found == 0 && text.size() > 1 ? 1 : found;
            if (split == 0) continue;
            auto rest = std::make_unique<FormattedTextSegment>(segments[s]->Format);
            rest->Text = text.substr(split);
            segments[s]->Text.resize(split);
            segments.insert(segments.begin() + static_cast<std::ptrdiff_t>(s) + 1, std::move(rest));
        }
    }
    return document.Length();
}

std::size_t SnapToFieldToken(const std::string& text, std::size_t position, bool toStart,
                             const std::string& fieldNames) {
    if (position == 0 || position > text.size()) return position;
    const std::size_t open = text.rfind('{', position - 1);
    const std::size_t close = text.find('}', position);
    if (open == std::string::npos || close == std::string::npos) return position;
    // Between the tokens of "{A}{B}" (position 3) the braces found enclose "A}{B", which is no
    // field name, so the position stays.
    const std::string name = "\n" + text.substr(open + 1, close - open - 1) + "\n";
    if (fieldNames.find(name) == std::string::npos) return position;
    return toStart ? open : close + 1;
}

std::size_t PositionWithLineBreaks(const std::string& text, std::size_t position) {
    if (position > text.size()) return position;
    // Each CR LF before the place adds one: in "ab\r\ncd" position 3 becomes 4, the offset of "c".
    for (std::size_t i = 0; i < position && i < text.size(); ++i)
        if (text[i] == '\r' && i + 1 < text.size() && text[i + 1] == '\n') ++position;
    return position;
}

std::string RestoreBraces(const std::string& text, std::size_t start, std::size_t count) {
    std::string shown = start < text.size() ? text.substr(start, count) : std::string();
    std::replace(shown.begin(), shown.end(), '\x1e', '{');
    std::replace(shown.begin(), shown.end(), '\x1f', '}');
    return shown;
}

}  // namespace layout
