#pragma once
// How the word search shares its pane area among its panes: each orientation and pane count keeps
// the extents of the last splitter drag as a text of its own, scaled to the area of the moment.

#include <string>
#include <string_view>
#include <vector>

// Pane i of n in an area of the total extent: the saved extent scaled to the total when the text
// starts with a positive total and holds a non-negative extent for the pane, else an equal share.
int QELPaneSize(std::string_view saved, int total, int n, int i);

// The text a splitter drag saves: the total, then each pane's extent.
std::string QELPanesText(int total, const std::vector<int>& extents);
