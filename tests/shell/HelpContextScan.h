#pragma once
// The help contexts a program's source can ask for, read from the source itself, so that a window,
// tab or help call added later is checked for its page without anyone listing it: the ids of the
// dialog templates, the labels of the tab tables, the constants named as help contexts or topics,
// and every constant handed to a help call. A help call whose argument is not a constant is kept
// as written, for the caller to say where its values come from.
#include <filesystem>
#include <set>
#include <string>
#include <vector>

namespace shell_test {

struct HelpContextScan {
    std::set<int> contexts;
    // The arguments of help calls that are not constants, as written (blanks folded).
    std::set<std::string> carriers;
    // What could not be read: names without one value, templates without an id; "file:line: text".
    std::vector<std::string> unreadable;
};

// Reads the help calls, templates and tab tables of the folders under the source root; constants
// are looked up in the whole source tree.
HelpContextScan ScanHelpContexts(const std::filesystem::path& sourceRoot, const std::vector<std::string>& folders);

// The folders of src that make up Lorivane's windows, and Pelmarsh's.
std::vector<std::string> LorivaneFolders(const std::filesystem::path& sourceRoot);
std::vector<std::string> PelmarshFolders();

}  // namespace shell_test
