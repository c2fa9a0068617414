#include "shell/FrameToolbars.h"

// The main frame's five toolbars as data: their buttons and icons, the view modes that show them
// and where each is stored, with the order they are made in and how the bars of one edge fall into
// lines when the frame is resized, so that the bars come back as the user left them.

#include <algorithm>
#include <map>
#include <numeric>

namespace frametoolbars {

namespace {

constexpr Item kSeparator{0, 0};

constexpr Item kStandard[] = {{1640, 0}, {1650, 0},  {1670, 0}, {1680, 0}, kSeparator, {1630, 0}, {1660, 0},
                              {5680, 0}, kSeparator, {9600, 0}, {9610, 0}, kSeparator, {4240, 0}, {11270, 0}};
constexpr Item kFilling[] = {{1700, 0},  {9150, 0}, {9140, 0}, kSeparator, {8260, 0}, {8270, 0},
                             kSeparator, {1730, 0}, {1690, 0}, kSeparator, {11480, 2}};
constexpr Item kEditing[] = {{610, 1}, {611, 1}, {612, 1}, {613, 1}, {614, 1},   {615, 1},
                             {616, 1}, {617, 1}, {618, 1}, {619, 1}, kSeparator, {8280, 2}};
constexpr Item kGrid[] = {{10141, 0}, {10142, 0}, {10143, 0}, {10144, 0}, {10145, 0},
                          {10140, 0}, kSeparator, {3750, 0},  {3740, 0}};
constexpr Item kFormatting[] = {kSeparator, {8450, 2}, {8460, 2}, {8470, 2},
                                kSeparator, {9640, 1}, {9650, 1}, {9660, 1}};

constexpr unsigned kAllViews = 0xF;
constexpr unsigned kGridView = 0x8;
constexpr unsigned kLayoutViews = 0x7;

constexpr std::array<Toolbar, ToolbarCount> kToolbars{{
    {"Standard Toolbar", "StandardToolbar", kAllViews, kStandard},
    {"Filling Toolbar", "FillingToolbar", kGridView, kFilling},
    {"Editing Toolbar", "EditingToolbar", kGridView, kEditing},
    {"Grid Toolbar", "GridToolbar", kGridView, kGrid},
    {"Formatting Toolbar", "FormattingToolbar", kLayoutViews, kFormatting},
}};

constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

// The length of a line: its toolbars overlap where they meet.
int LineLength(const std::vector<int>& line) {
    const int sum = std::accumulate(line.begin(), line.end(), 0);
    return line.empty() ? 0 : sum - Overlap * static_cast<int>(line.size() - 1);
}

}  // namespace

std::span<const Toolbar, ToolbarCount> Table() { return kToolbars; }

std::span<const int> FontSizes() { return kFontSizes; }

std::string IconName(int id) {
    static const std::map<int, std::string> names = {
        {1640, "document-new"},
        {1650, "document-open"},
        {1670, "document-save"},
        {1680, "document-save-as"},
        {1630, "document-export"},
        {1660, "document-print"},
        {5680, "document-print-preview"},
        {9600, "edit-undo"},
        {9610, "edit-redo"},
        {4240, "edit-find"},
        {11270, "story-editor"},
        {1700, "media-playback-start"},
        {9150, "media-playback-pause"},
        {9140, "media-playback-stop"},
        {8260, "go-previous"},
        {8270, "go-next"},
        {1730, "edit-clear-all"},
        {1690, "dialog-ok-apply"},
        {11480, "tools-wizard"},
        {8280, "draw-freehand"},
        {3750, "object-flip-horizontal"},
        {3740, "object-rotate-right"},
        {8450, "format-text-bold"},
        {8460, "format-text-italic"},
        {8470, "format-text-underline"},
        {9640, "format-justify-left"},
        {9650, "format-justify-center"},
        {9660, "format-justify-right"},
    };
    const auto found = names.find(id);
    return found == names.end() ? std::string() : found->second;
}

std::string ShownValue(int n) { return std::string(kToolbars.at(static_cast<std::size_t>(n)).key) + "Shown"; }

std::string LocationValue(int n, bool grid) {
    return std::string(kToolbars.at(static_cast<std::size_t>(n)).key) + (grid ? "GridLocation" : "LayoutLocation");
}

std::string CoordinatesValue(int n, bool grid) {
    return std::string(kToolbars.at(static_cast<std::size_t>(n)).key) +
           (grid ? "GridCoordinates" : "LayoutCoordinates");
}

std::vector<int> CreationOrder(const std::array<std::optional<Pending>, ToolbarCount>& pending) {
    std::vector<int> order;
    constexpr int kFirstEdge = 1;
    constexpr int kLastEdge = 4;
    for (int edge = kFirstEdge; edge <= kLastEdge; ++edge) {
        std::vector<int> here;
        for (int n = 0; n < ToolbarCount; ++n)
            if (pending.at(static_cast<std::size_t>(n)) && pending.at(static_cast<std::size_t>(n))->location == edge)
                here.push_back(n);
        std::stable_sort(here.begin(), here.end(), [&](int a, int b) {
            return pending.at(static_cast<std::size_t>(a))->coordinate <
                   pending.at(static_cast<std::size_t>(b))->coordinate;
        });
        order.insert(order.end(), here.begin(), here.end());
    }
    for (int n = 0; n < ToolbarCount; ++n)
        if (pending.at(static_cast<std::size_t>(n)) && std::find(order.begin(), order.end(), n) == order.end())
            order.push_back(n);
    return order;
}

bool NeedsReline(const Lines& lines, int length) {
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const int total = LineLength(lines[i]);
        if (total > length) return true;
        if (i + 1 < lines.size() && !lines[i + 1].empty() && lines[i + 1].front() < length - total + Overlap)
            return true;
    }
    return false;
}

Lines Reline(const std::vector<int>& lengths, int length) {
    Lines lines;
    int running = 0;
    for (const int toolbar : lengths) {
        const int after = lines.empty() || lines.back().empty() ? toolbar : running + toolbar - Overlap;
        if (lines.empty() || (after > length && !lines.back().empty())) {
            lines.emplace_back();
            running = toolbar;
        } else {
            running = after;
        }
        lines.back().push_back(toolbar);
    }
    return lines;
}

}  // namespace frametoolbars
