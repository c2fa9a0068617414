#pragma once
// What a folder holds, file by file, so that a test can show that using the programs wrote
// nothing into the program folder; and a fresh account's home folder, with no documents folder.
#include <filesystem>
#include <map>
#include <string>
#include <vector>

#include "platform/ScopedEnvironment.h"

namespace program_folder_test {

struct FileState {
    std::uintmax_t size = 0;
    std::filesystem::file_time_type written;
    bool operator==(const FileState&) const = default;
};

using Listing = std::map<std::string, FileState>;

inline Listing ListFolder(const std::filesystem::path& folder) {
    Listing listing;
    for (const auto& entry : std::filesystem::recursive_directory_iterator(folder)) {
        const std::string name = std::filesystem::relative(entry.path(), folder).string();
        listing[name] = entry.is_regular_file() ? FileState{entry.file_size(), entry.last_write_time()}
                                                : FileState{0, entry.last_write_time()};
    }
    return listing;
}

// The names added, removed or changed between two listings, each marked with '+', '-' or '*'.
inline std::vector<std::string> Changes(const Listing& before, const Listing& after) {
    std::vector<std::string> changes;
    for (const auto& [name, state] : after) {
        const auto was = before.find(name);
        if (was == before.end())
            changes.push_back("+ " + name);
        else if (!(was->second == state))
            changes.push_back("* " + name);
    }
    for (const auto& [name, state] : before) {
        if (!after.contains(name)) changes.push_back("- " + name);
    }
    return changes;
}

// A new account: HOME is a new empty folder, no documents folder is set or made, and the
// desktop's configuration starts empty inside the home folder.
class FreshHome {
public:
    explicit FreshHome(const std::filesystem::path& home) {
        std::filesystem::remove_all(home);
        std::filesystem::create_directories(home);
        environment_.Set("HOME", home.string());
        environment_.Set("XDG_CONFIG_HOME", (home / ".config").string());
        environment_.Unset("XDG_DOCUMENTS_DIR");
    }

private:
    ScopedEnvironment environment_;
};

}  // namespace program_folder_test
