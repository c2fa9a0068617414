#include "richtext/RTFMergeContext.h"

// The font and colour tables of an RTF text assembled from pieces: the host's entries keep their
// numbers and each piece's entries are added once, so that pieces pasted into a layout keep their
// fonts and colours.

#include <algorithm>

namespace {

int IndexOf(std::vector<std::string>& list, const std::string& entry) {
    const auto found = std::find(list.begin(), list.end(), entry);
    if (found != list.end()) return static_cast<int>(found - list.begin());
    list.push_back(entry);
    return static_cast<int>(list.size()) - 1;
}

// A table range that cannot be a table of the text (one the reader could not place) falls
// back to the place right after the opener.
void Place(int& start, int& end) {
    if (start < RTFMergeContext::OpenerEnd || end < start) start = end = RTFMergeContext::OpenerEnd;
}

}  // namespace

void RTFMergeContext::AdoptTables(int colourStart, int colourEnd, int fontStart, int fontEnd,
                                  const std::vector<std::string>& colours, const std::vector<std::string>& fonts) {
    // Offsets below 1 mean the reader found no such table, or could not place it.
    const bool hasFonts = fontStart > 0 && fontEnd >= fontStart;
    const bool hasColours = colourStart > 0 && colourEnd >= colourStart;
    if (hasFonts) {
        fontStart_ = fontStart;
        fontEnd_ = fontEnd;
    } else if (hasColours) {
        fontStart_ = fontEnd_ = colourStart;
    }
    fonts_ = fonts;
    if (hasColours) {
        colourStart_ = colourStart;
        colourEnd_ = colourEnd;
    } else if (hasFonts) {
        colourStart_ = colourEnd_ = fontEnd;
    }
    colours_ = colours;
}

int RTFMergeContext::ColourIndex(const std::string& entry) { return IndexOf(colours_, entry); }

int RTFMergeContext::FontIndex(const std::string& entry) { return IndexOf(fonts_, entry); }

void RTFMergeContext::WriteTables(std::string& text, TablePlacement placement) const {
    const bool opener = placement == TablePlacement::AfterOpener;
    int colourStart = opener ? OpenerEnd : colourStart_, colourEnd = opener ? OpenerEnd : colourEnd_;
    int fontStart = opener ? OpenerEnd : fontStart_, fontEnd = opener ? OpenerEnd : fontEnd_;
    Place(colourStart, colourEnd);
    Place(fontStart, fontEnd);
    if (static_cast<std::size_t>(colourEnd) < text.size() && !colours_.empty()) {
        std::string table = "{\\colortbl";
        for (const std::string& entry : colours_) table += entry + ";";
        table += "}";
        text.replace(static_cast<std::size_t>(colourStart), static_cast<std::size_t>(colourEnd - colourStart), table);
        // A font table that comes after the colour table moves with it.
        if (fontStart >= colourEnd && colourEnd > colourStart) {
            const int shift = static_cast<int>(table.size()) - (colourEnd - colourStart);
            fontStart += shift;
            fontEnd += shift;
        }
    }
    if (static_cast<std::size_t>(fontEnd) < text.size() && !fonts_.empty()) {
        std::string table = "{\\fonttbl";
        for (std::size_t i = 0; i < fonts_.size(); ++i) table += "{\\f" + std::to_string(i) + fonts_[i] + ";}";
        table += "}";
        text.replace(static_cast<std::size_t>(fontStart), static_cast<std::size_t>(fontEnd - fontStart), table);
    }
}
