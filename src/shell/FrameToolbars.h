#pragma once
// The main frame's five toolbars: what each holds, which view modes show it, where each is stored,
// and the two decisions about their order: the order the toolbars of a view mode are made in, and
// how the toolbars of one edge fall into lines when the frame's size changed.
#include <array>
#include <optional>
#include <span>
#include <string>
#include <vector>

#include "platform/ui/ToolBar.h"

namespace frametoolbars {

constexpr int ToolbarCount = 5;
constexpr int FontNameCombo = 10070;
constexpr int FontSizeCombo = 10080;
// The harbour's bars overlap by this much along a line.
constexpr int Overlap = 2;

// An item: a command id with its button kind, or id 0 for a separator.
struct Item {
    int id;
    ui::ToolBar::ButtonKind kind;
};

struct Toolbar {
    const char* caption;
    const char* key;
    unsigned viewModes;  // bit m: view mode m (0 to 2 the layouts, 3 the grid)
    std::span<const Item> items;
};

std::span<const Toolbar, ToolbarCount> Table();
// The theme's icon of a command's button; empty for the commands that draw their own picture.
std::string IconName(int id);
// The font sizes of the size combo, in list order.
std::span<const int> FontSizes();

// The stored values of one toolbar for a view mode's group.
std::string ShownValue(int n);
std::string LocationValue(int n, bool grid);
std::string CoordinatesValue(int n, bool grid);

// A toolbar to make: its stored edge (0 floating, 1 to 4 top, bottom, left, right; other values
// as stored), its position from that edge inwards and its position along the edge (its left on
// the top and bottom edges, its top on the left and right ones).
struct Pending {
    int location = 1;
    int coordinate = 0;
    int along = 0;
};
// The order in which the pending toolbars are made: each edge in turn (top, bottom, left, right)
// by increasing coordinate, those on one line by their position along it, equal ones in table
// order; then the others in table order.
std::vector<int> CreationOrder(const std::array<std::optional<Pending>, ToolbarCount>& pending);

// One edge's toolbars as lines, each toolbar by its length along the edge.
using Lines = std::vector<std::vector<int>>;
// Whether the lines must be laid out again for an edge of length L: a line is too long, or the
// first toolbar of the next line would fit at the end of a line.
bool NeedsReline(const Lines& lines, int length);
// The toolbars placed one after another into lines no longer than the edge.
Lines Reline(const std::vector<int>& lengths, int length);

}  // namespace frametoolbars
