#pragma once

// Texts of the dictionary folder's string table, by id; empty for an id it does not hold.
const char* DictionaryString(int id);

inline constexpr int kPatternStatusStrings = 13080;
inline constexpr int kKillFileCannotBeAccessed = 6520;
inline constexpr int kKillFileTooManyEntries = 6530;
inline constexpr int kKillListNearlyFull = 6540;
