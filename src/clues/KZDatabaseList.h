#pragma once
#include <string>
#include <vector>

// The clue databases of one crossword: their paths in order. Opening and searching the
// databases belong to the clue-database layer built on this list.
class KZDatabaseList {
public:
    // The paths of a ";"-separated list; an unchanged list is left as it is.
    void SetDatabases(const std::string& paths) {
        if (paths == GetDatabases()) return;
        paths_.clear();
        std::size_t start = 0;
        while (start < paths.size()) {
            std::size_t end = paths.find(';', start);
            if (end == std::string::npos) end = paths.size();
            if (end > start) paths_.push_back(paths.substr(start, end - start));
            start = end + 1;
        }
    }
    std::string GetDatabases() const {
        std::string joined;
        for (const std::string& path : paths_) joined += (joined.empty() ? "" : ";") + path;
        return joined;
    }
    int Count() const { return static_cast<int>(paths_.size()); }
    const std::string& GetPath(int index) const { return paths_.at(index); }
    // The display name: the file name without its folder.
    std::string GetTitle(int index) const {
        const std::string& path = paths_.at(index);
        const std::size_t slash = path.find_last_of("/\\");
        return slash == std::string::npos ? path : path.substr(slash + 1);
    }

private:
    std::vector<std::string> paths_;
};
