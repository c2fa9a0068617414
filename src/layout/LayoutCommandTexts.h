#pragma once
#include <string>

namespace layoutcmd {

// The layout view command's status-bar hint, then after a newline its toolbar tooltip; empty for
// an id the layout view shares with the grid view or does not have.
std::string CommandText(int id);

}  // namespace layoutcmd
