#pragma once
#include <string>

namespace gridcmd {

// The grid view command's status-bar hint, then after a newline its toolbar tooltip; empty for an
// id that is no command of the grid view.
std::string CommandText(int id);
// The command's toolbar tooltip alone; empty where it has none.
std::string CommandToolTip(int id);

}  // namespace gridcmd
