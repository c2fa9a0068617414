#include "layout/LayoutViewPrintContext.h"

// All three layouts built afresh for one print or preview run, fully expanded and paginated in
// twips, so that what prints never depends on the view's own zoom or expansion.

#include <algorithm>

#include "document/Grid.h"
#include "richtext/Outputter.h"

namespace layout {

LayoutViewPrintContext::LayoutViewPrintContext(const LayoutModel& view) : view_(view) {
    for (int kind = 0; kind < LayoutKindCount; ++kind)
        view_.BuildLayout(documents_[static_cast<std::size_t>(kind)], pages_[static_cast<std::size_t>(kind)], kind);
}

int LayoutViewPrintContext::PageCount(int kind) const {
    return std::max(1, static_cast<int>(pages_.at(static_cast<std::size_t>(kind)).size()));
}

void LayoutViewPrintContext::PrintPage(gdi::DeviceContext& dc, ui::Rect& gridRect, int kind, int page) const {
    const auto index = static_cast<std::size_t>(kind);
    int selection = 0;
    view_.DrawPages(dc, false, &gridRect, &selection, documents_.at(index), pages_.at(index),
                    static_cast<std::size_t>(page), static_cast<std::size_t>(page) + 1);
}

std::string LayoutViewPrintContext::PrintTitle(const std::string& fileName) const {
    constexpr const char* kTitleField = "Title";
    const Grid& grid = view_.Crossword();
    if (grid.TestMacroName(kTitleField, true)) {
        std::string title = grid.MacroText(kTitleField, true, OutputPlainText);
        title.erase(std::min(title.find_first_of("\r\n"), title.size()));
        std::erase_if(title, [](char c) { return static_cast<unsigned char>(c) < ' '; });
        if (title.find_first_not_of(' ') != std::string::npos) return title;
    }
    if (!fileName.empty()) return fileName;
    for (const auto& paragraph : documents_[Puzzle].Paragraphs) {
        std::string line;
        for (const auto& segment : paragraph->Segments) line += segment->Text;
        // The placeholders of the grid and of literal braces are no part of a title.
        std::erase_if(line, [](char c) { return static_cast<unsigned char>(c) < ' '; });
        const std::size_t first = line.find_first_not_of(' ');
        if (first != std::string::npos) return line.substr(first, line.find_last_not_of(' ') + 1 - first);
    }
    return {};
}

}  // namespace layout
