#pragma once
#include <string>

#include "document/NewCrosswordContext.h"

class Persist;

// The puzzle types in the settings: one key per type below the settings root, "PuzzleType" plus
// the type number, and the value "PuzzleType" at the root naming the current type.
namespace puzzletypes {

constexpr int BuiltInCount = 4;

// The settings root followed by "\PuzzleType" and n.
void PuzzleTypeKey(const std::string& root, NewCrosswordContext& context, int n);
// The number after the first "PuzzleType" in the key path; 0 when there is none.
int PuzzleTypeIndexFromKey(const NewCrosswordContext& context);
// Fills every member from the open key; true when the type's name was there.
bool LoadContext(const Persist& key, NewCrosswordContext& context, int n);
// Reads type n; the key path is set even when the type is absent.
bool LoadPuzzleType(NewCrosswordContext& context, int n);
// Part 0 writes the current type number at the root; 1 to 4 a wizard page's values; 5 all.
void SaveContext(const NewCrosswordContext& context, int part);
// Writes only the type's name.
void SaveContextName(const NewCrosswordContext& context);
// Removes the type's key with all its values; false when there was none to remove.
bool DeleteContextKey(const NewCrosswordContext& context);
// Built-in type n (0 to BuiltInCount - 1) as the program seeds it; the settings are not read.
NewCrosswordContext BuiltInContext(int n);
// Builds the missing built-in types, stopping once type 2 is found.
void SeedPuzzleTypes();
// The type the root's "PuzzleType" names, else type 0.
NewCrosswordContext GetCurrentContext();
// The type a document opens with: the current type, or, before any type was saved, the first
// built-in type as the program seeds it (without saving it).
NewCrosswordContext OpeningContext();

// "OpenWizard" at the root: whether the New Crossword wizard opens at start-up (1 when unset).
int ReadOpenWizardSetting();
void WriteOpenWizardSetting(int value);

}  // namespace puzzletypes
