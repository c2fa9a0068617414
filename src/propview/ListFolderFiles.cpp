#include "propview/ListFolderFiles.h"

// The names in a folder that match a wildcard pattern, matched without letter case and sorted by
// their letters, as patterns stored in documents from other systems expect.

#include <fnmatch.h>

#include <algorithm>
#include <filesystem>
#include <system_error>

#include "letters/LetterTable.h"
#include "platform/Paths.h"

namespace {

bool NameMatches(const std::string& glob, const std::string& name) {
    if (glob == "*.*") return true;
    return fnmatch(glob.c_str(), name.c_str(), FNM_CASEFOLD) == 0;
}

std::vector<std::string> NamesInFolder(const std::string& folder) {
    std::vector<std::string> names{".", ".."};
    std::error_code error;
    const std::filesystem::path where(platform::SystemPath(folder.empty() ? "." : folder));
    for (std::filesystem::directory_iterator it(where, error), end; !error && it != end; it.increment(error)) {
        names.push_back(platform::PathFromSystem(it->path().filename().string()));
    }
    if (error) names.clear();
    return names;
}

}  // namespace

std::vector<std::string> ListFolderFiles(const std::string& pattern) {
    const std::string glob = platform::SystemPath(platform::FileNameOfPath(pattern));
    std::vector<std::string> names;
    for (std::string& name : NamesInFolder(platform::FolderOfPath(pattern))) {
        if (NameMatches(glob, platform::SystemPath(name))) names.push_back(std::move(name));
    }
    std::stable_sort(names.begin(), names.end(), [](const std::string& a, const std::string& b) {
        return CompareLettersOnly(a.data(), a.size(), b.data(), b.size()) < 0;
    });
    return names;
}
