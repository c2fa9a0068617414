#pragma once
// The main frame's five toolbars: what each holds, which view modes show it, where each is stored,
// and the decisions about their order: the order the toolbars of a view mode are made in, the line
// a toolbar shown again joins, and how the toolbars of one edge fall into lines when the frame's
// size changed.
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
// The toolbars placed one after another into lines no longer than the edge.
Lines Reline(const std::vector<int>& lengths, int length);

// One edge's shown toolbars in their lines from the edge inwards, each line in order along the
// edge, each toolbar by its number in the table.
using BarLines = std::vector<std::vector<int>>;
// For each toolbar, the one it followed in its line when the fitting moved it to the start of a
// new line; NoWrap for a toolbar the fitting did not move, and whose line is thus the user's.
constexpr int NoWrap = -1;
using Wraps = std::array<int, ToolbarCount>;
constexpr Wraps NoWraps{NoWrap, NoWrap, NoWrap, NoWrap, NoWrap};
// The lines for an edge of that length, each toolbar by its length along it: a line the fitting
// made takes its toolbars back up once they fit again, a line too long for the edge puts its last
// toolbars on a new line below it, and a line of the user's stays a line of its own. The wraps of
// the edge's toolbars are brought up to date.
BarLines FitLines(const BarLines& lines, const std::array<int, ToolbarCount>& lengths, int length, Wraps& wraps);

// A line of an edge, from the edge inwards: where it starts and how thick it is.
struct LineSpan {
    int coordinate = 0;
    int thickness = 0;
};
// Where a toolbar put on an edge goes: the line it joins, or the index its own new line takes.
struct LinePlace {
    std::size_t line = 0;
    bool newLine = true;
};
// For a toolbar whose near side lies at that coordinate: it joins a line whose near side lies in
// the first third of the toolbar, or a line before it that still reaches past the toolbar's last
// third; otherwise it starts a line of its own between them.
LinePlace PlaceOnLines(const std::vector<LineSpan>& lines, int coordinate, int thickness);

}  // namespace frametoolbars
