/*
 * Supplies the fixed descriptions of the toolbars and the arithmetic for placing them, without
 * touching a window. A toolbar is known throughout by its index in the table, which also selects
 * its stored value names and its entries in the length and wrap arrays. When toolbars are made,
 * CreationOrder turns stored places into a docking sequence; later FitLines, through Reline,
 * breaks and rejoins the lines of one edge, and PlaceOnLines finds where a returning toolbar
 * belongs. The only state carried between calls is the wraps array, which the caller owns and has
 * to pass to each fitting.
 */
#include "shell/FrameToolbars.h"

// The main frame's five toolbars as data: their buttons and icons, the view modes that show them
// and where each is stored, with the order they are made in and how the bars of one edge fall into
// lines when the frame is resized, so that the bars come back as the user left them.

#include <algorithm>
#include <iterator>
#include <map>
#include <utility>

#include "gridedit/GridCommands.h"
#include "layout/LayoutCommands.h"
#include "shell/FrameMenus.h"

namespace frametoolbars {

namespace {

// The id of 0 is what BuildToolbar looks for; it never reads the kind of such an item.
constexpr Item kSeparator{0, ui::ToolBar::Command};

using enum ui::ToolBar::ButtonKind;

// The items appear on the toolbar in the order of the array, here and in the arrays below.
constexpr Item kStandard[] = {{shellcmd::FileNew, Command},
                              {shellcmd::FileOpen, Command},
                              {shellcmd::FileSave, Command},
                              {shellcmd::FileSaveAs, Command},
                              kSeparator,
                              {shellcmd::FileExport, Command},
                              {shellcmd::FilePrint, Command},
                              {shellcmd::PrintPreview, Command},
                              kSeparator,
                              {shellcmd::Undo, Command},
                              {shellcmd::Redo, Command},
                              kSeparator,
                              {gridcmd::WordSearch, Command},
                              {gridcmd::ClueWorkshop, Command}};
constexpr Item kFilling[] = {{gridcmd::Fill, Command},
                             {gridcmd::PauseFill, Command},
                             {gridcmd::AbandonFill, Command},
                             kSeparator,
                             {gridcmd::PreviousFill, Command},
                             {gridcmd::NextFill, Command},
                             kSeparator,
                             {gridcmd::RemoveAllFills, Command},
                             {gridcmd::CommitFill, Command},
                             kSeparator,
                             {gridcmd::InteractiveFilling, NonExclusive}};
// The ten symmetry buttons, one for each id from NoSymmetry to LastSymmetry.
constexpr Item kEditing[] = {{gridcmd::NoSymmetry, Exclusive},
                             {gridcmd::NoSymmetry + 1, Exclusive},
                             {gridcmd::NoSymmetry + 2, Exclusive},
                             {gridcmd::NoSymmetry + 3, Exclusive},
                             {gridcmd::NoSymmetry + 4, Exclusive},
                             {gridcmd::NoSymmetry + 5, Exclusive},
                             {gridcmd::NoSymmetry + 6, Exclusive},
                             {gridcmd::NoSymmetry + 7, Exclusive},
                             {gridcmd::NoSymmetry + 8, Exclusive},
                             {gridcmd::LastSymmetry, Exclusive},
                             kSeparator,
                             {gridcmd::BarsAllowed, NonExclusive}};
constexpr Item kGrid[] = {{gridcmd::RestartAllWhite, Command},
                          {gridcmd::RestartOddRowsOddColumnsWhite, Command},
                          {gridcmd::RestartEvenRowsEvenColumnsWhite, Command},
                          {gridcmd::RestartEvenRowsOddColumnsWhite, Command},
                          {gridcmd::RestartOddRowsEvenColumnsWhite, Command},
                          {gridcmd::RestartAllBlack, Command},
                          kSeparator,
                          {gridcmd::Reflect, Command},
                          {gridcmd::Rotate, Command}};
// The leading separator divides the buttons from the two font boxes, which BuildToolbar adds ahead
// of these items.
constexpr Item kFormatting[] = {kSeparator,
                                {layoutcmd::Bold, NonExclusive},
                                {layoutcmd::Italics, NonExclusive},
                                {layoutcmd::Underline, NonExclusive},
                                kSeparator,
                                {layoutcmd::AlignLeft, Exclusive},
                                {layoutcmd::AlignCentre, Exclusive},
                                {layoutcmd::AlignRight, Exclusive}};

// Bit n stands for view mode n, so 0x8 is mode 3 alone, 0x7 is modes 0 to 2, and 0xF is all four.
constexpr unsigned kAllViews = 0xF;
constexpr unsigned kGridView = 0x8;
constexpr unsigned kLayoutViews = 0x7;

// The order is part of the meaning: a row's index is the toolbar's number, and the formatting row
// has to stay last. The second text begins the names of the stored values, so changing it loses
// the places users have stored.
constexpr std::array<Toolbar, ToolbarCount> kToolbars{{
    {"Standard Toolbar", "StandardToolbar", kAllViews, kStandard},
    {"Filling Toolbar", "FillingToolbar", kGridView, kFilling},
    {"Editing Toolbar", "EditingToolbar", kGridView, kEditing},
    {"Grid Toolbar", "GridToolbar", kGridView, kGrid},
    {"Formatting Toolbar", "FormattingToolbar", kLayoutViews, kFormatting},
}};

constexpr int kFontSizes[] = {8, 9, 10, 11, 12, 14, 16, 18, 20, 22, 24, 26, 28, 36, 48, 72};

}  // namespace

std::span<const Toolbar, ToolbarCount> Table() { return kToolbars; }

std::span<const int> FontSizes() { return kFontSizes; }

// An id without an entry, such as those of the symmetry buttons, gives an empty name rather than
// an error. The map is built once, at the first call.
std::string IconName(int id) {
    static const std::map<int, std::string> names = {
        {shellcmd::FileNew, "document-new"},
        {shellcmd::FileOpen, "document-open"},
        {shellcmd::FileSave, "document-save"},
        {shellcmd::FileSaveAs, "document-save-as"},
        {shellcmd::FileExport, "document-export"},
        {shellcmd::FilePrint, "document-print"},
        {shellcmd::PrintPreview, "document-print-preview"},
        {shellcmd::Undo, "edit-undo"},
        {shellcmd::Redo, "edit-redo"},
        {gridcmd::WordSearch, "edit-find"},
        {gridcmd::ClueWorkshop, "story-editor"},
        {gridcmd::Fill, "media-playback-start"},
        {gridcmd::PauseFill, "media-playback-pause"},
        {gridcmd::AbandonFill, "media-playback-stop"},
        {gridcmd::PreviousFill, "go-previous"},
        {gridcmd::NextFill, "go-next"},
        {gridcmd::RemoveAllFills, "edit-clear-all"},
        {gridcmd::CommitFill, "dialog-ok-apply"},
        {gridcmd::InteractiveFilling, "tools-wizard"},
        {gridcmd::BarsAllowed, "draw-freehand"},
        {gridcmd::Reflect, "object-flip-horizontal"},
        {gridcmd::Rotate, "object-rotate-right"},
        {layoutcmd::Bold, "format-text-bold"},
        {layoutcmd::Italics, "format-text-italic"},
        {layoutcmd::Underline, "format-text-underline"},
        {layoutcmd::AlignLeft, "format-justify-left"},
        {layoutcmd::AlignCentre, "format-justify-center"},
        {layoutcmd::AlignRight, "format-justify-right"},
    };
    const auto found = names.find(id);
    return found == names.end() ? std::string() : found->second;
}

// One value serves the grid and the layouts alike, for example "GridToolbarShown"; an index
// outside the table throws.
std::string ShownValue(int n) { return std::string(kToolbars.at(static_cast<std::size_t>(n)).key) + "Shown"; }

// The grid and the layouts each have their own value, for example "StandardToolbarGridLocation"
// and "StandardToolbarLayoutLocation".
std::string LocationValue(int n, bool grid) {
    return std::string(kToolbars.at(static_cast<std::size_t>(n)).key) + (grid ? "GridLocation" : "LayoutLocation");
}

std::string CoordinatesValue(int n, bool grid) {
    return std::string(kToolbars.at(static_cast<std::size_t>(n)).key) +
           (grid ? "GridCoordinates" : "LayoutCoordinates");
}

// Goes edge by edge, and on each edge from the outermost line inwards and then along the line, so
// that docking in this order rebuilds the lines.
std::vector<int> CreationOrder(const std::array<std::optional<Pending>, ToolbarCount>& pending) {
    std::vector<int> order;
    constexpr int kFirstEdge = 1;
    constexpr int kLastEdge = 4;
    for (int edge = kFirstEdge; edge <= kLastEdge; ++edge) {
        std::vector<int> here;
        for (int n = 0; n < ToolbarCount; ++n)
            if (pending.at(static_cast<std::size_t>(n)) && pending.at(static_cast<std::size_t>(n))->location == edge)
                here.push_back(n);
        // Toolbars 0, 1 and 2 stored at (60,300), (60,0) and (30,0) come out as 2, 1, 0. Equal
        // places keep the order of the table.
        std::stable_sort(here.begin(), here.end(), [&](int a, int b) {
            const Pending& first = *pending.at(static_cast<std::size_t>(a));
            const Pending& second = *pending.at(static_cast<std::size_t>(b));
            return std::pair(first.coordinate, first.along) < std::pair(second.coordinate, second.along);
        });
        order.insert(order.end(), here.begin(), here.end());
    }
    // What is left lies on none of the four edges, which means it floats; those toolbars come
    // last, in table order.
    for (int n = 0; n < ToolbarCount; ++n)
        if (pending.at(static_cast<std::size_t>(n)) && std::find(order.begin(), order.end(), n) == order.end())
            order.push_back(n);
    return order;
}

// Fills each line until the next toolbar would pass the edge's length: 300, 200 and 400 on an edge
// of 600 give {300, 200} and {400}.
Lines Reline(const std::vector<int>& lengths, int length) {
    Lines lines;
    int running = 0;
    for (const int toolbar : lengths) {
        // A sum equal to the length still fits, and a toolbar longer than the whole edge gets a
        // line to itself.
        if (lines.empty() || (running + toolbar > length && !lines.back().empty())) {
            lines.emplace_back();
            running = 0;
        }
        running += toolbar;
        lines.back().push_back(toolbar);
    }
    return lines;
}

// First undoes the earlier wrapping, then wraps afresh for the present length, so a line broken on
// a narrow frame closes up again on a wide one.
BarLines FitLines(const BarLines& lines, const std::array<int, ToolbarCount>& lengths, int length, Wraps& wraps) {
    // The lines as the user made them: each with the toolbars the fitting moved off it.
    BarLines made;
    for (std::size_t i = 0; i < lines.size(); ++i) {
        const std::vector<int>& line = lines[i];
        if (line.empty()) continue;
        // For a toolbar that began a wrapped line, this is the toolbar it was parted from. It has
        // to be read before the loop below clears the records.
        const int wrappedAfter = wraps.at(static_cast<std::size_t>(line.front()));
        // The lines join only if that toolbar still ends the line before; if the user has moved
        // either, the break stands as a line of its own. A line broken in three closes up step by
        // step, since each joined piece becomes the end for the next.
        if (i > 0 && wrappedAfter != NoWrap && !made.empty() && made.back().back() == wrappedAfter)
            made.back().insert(made.back().end(), line.begin(), line.end());
        else
            made.push_back(line);
        for (const int n : line) wraps.at(static_cast<std::size_t>(n)) = NoWrap;
    }
    BarLines fitted;
    for (const std::vector<int>& line : made) {
        std::vector<int> lineLengths;
        for (const int n : line) lineLengths.push_back(lengths.at(static_cast<std::size_t>(n)));
        auto next = line.begin();
        for (const std::vector<int>& part : Reline(lineLengths, length)) {
            // Lengths 300, 200 and 400 on an edge of 600 split {0,1,2} into {0,1} and {2} and
            // record 1 for toolbar 2; at 1000 that record joins them again, and their 900 fits on
            // one line.
            if (next != line.begin()) wraps.at(static_cast<std::size_t>(*next)) = *std::prev(next);
            fitted.emplace_back(next, next + static_cast<std::ptrdiff_t>(part.size()));
            next += static_cast<std::ptrdiff_t>(part.size());
        }
    }
    return fitted;
}

LinePlace PlaceOnLines(const std::vector<LineSpan>& lines, int coordinate, int thickness) {
    // The code below reads the last line, so there has to be one.
    if (lines.empty()) return {0, true};
    // The lines have to come in order from the edge inwards, as EdgeLines gives them.
    const auto after =
        std::find_if(lines.begin(), lines.end(), [&](const LineSpan& line) { return line.coordinate >= coordinate; });
    const std::size_t index = static_cast<std::size_t>(after - lines.begin());
    const auto end = [](const LineSpan& line) { return line.coordinate + line.thickness; };
    // Past the last line, its inner side stands in for the start of a next one.
    const int next = after != lines.end() ? after->coordinate : end(lines.back());
    // For a bar 30 thick at 60 the marks are 69 and 79.
    const int firstThird = coordinate + (thickness - 1) / 3;
    const int lastThird = coordinate + (2 * thickness - 2) / 3;
    // With lines at 0 and 30, each 30 thick, a bar 30 thick at 30 joins the second line, while one
    // at 60 lies past both and starts a third.
    if (next < firstThird) return {index, after == lines.end()};
    // In the same case a bar at 15 has its marks at 24 and 34; the next line starts at 30, between
    // them, so the bar gets a new line before it.
    if (next < lastThird || index == 0) return {index, true};
    // A bar at 10 has its last mark at 29, and the line before reaches to 30, so the bar joins
    // that line.
    if (end(lines[index - 1]) > lastThird) return {index - 1, false};
    return {index, true};
}

}  // namespace frametoolbars
