#pragma once
#include <span>

namespace platform {

// The texts a part of the program shows, kept in a table by resource id, and their lookup.
// A table that lacks an id says so, so that its owner may ask the table of the level below.

struct StringEntry {
    int id;
    const char* text;
};

// The text of the id, or nullptr when the table has none.
inline const char* FindString(std::span<const StringEntry> table, int id) {
    for (const StringEntry& entry : table)
        if (entry.id == id) return entry.text;
    return nullptr;
}

}  // namespace platform
