#pragma once
#include <string>
#include <vector>

// The names in a folder that match a wildcard pattern such as "C:\Templates\*.lvl" or
// "folder/*.*", sorted by their letters only (CompareLettersOnly). As on the systems these
// patterns come from, letter case does not matter, "*.*" also matches names without a dot, and
// "." and ".." are among the names when the pattern matches them. A folder that does not exist
// or matches nothing gives an empty list.
std::vector<std::string> ListFolderFiles(const std::string& pattern);
