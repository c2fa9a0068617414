#pragma once
#include <string>

namespace gridcmd {

// The grid view command's status-bar hint, then after a newline its toolbar tooltip; empty for an
// id that is no command of the grid view.
std::string CommandText(int id);

}  // namespace gridcmd
