/*
 * Moves a NewCrosswordContext in and out of the settings, with a table of ready-made types to fall
 * back on. The context's keyPath ties it to its type: loading sets it, and the saving and deleting
 * functions work on whatever key it names, so a context must be loaded or keyed before it is
 * saved. Reading fills the fields even when nothing is stored and brings sizes and patterns into
 * range, while the presence of the stored name alone decides whether the type counts as found.
 */
#include "shell/PuzzleTypes.h"

// The puzzle types kept in the settings: the built-in ones seeded on first run, each type's
// templates, dictionaries and settings read and saved by part, and the current type, so that a new
// crossword starts from what the user last chose.

#include <cstdlib>

#include "persist/FileUtilities.h"
#include "persist/Persist.h"

namespace puzzletypes {

namespace {

// Indexed by the context's kind number, like kNameValues, folders and names; all must keep one
// order, or a folder would be saved under another kind's value.
const char* const kFolderValues[4] = {"TemplateFolder", "LayoutFolder", "DictionaryFolder", "ClueDatabaseFolder"};
const char* const kNameValues[4] = {"Template", "Layout", "Dictionary", "ClueDatabase"};

struct BuiltInType {
    const char* name;
    const char* templateTitle;
    const char* templateFolder;
    const char* layout;
    const char* dictionaries;
    const char* clueDatabase;  // empty: "<name> Clues.lvc" in the documents folder
    const char* unchModel;
    int size;
    int pattern;
};

const char* const kUnchBarred = "1 0 0 0 0 0 0 1 1 1 1 1 2 1 2 2 3 2 3 3 4 3 4 3 4 4 5 4 5 4 5";

// The row number is the type number in the settings key, so a row inserted before the end would
// shift the later types away from the keys already saved for them.
const BuiltInType kBuiltIn[BuiltInCount] = {
    {"US Style", "15x15 - 15,15,15 - A", "Stock Grids", "One Page Two Columns 9pt Clues", "Dictionaries/US Puzzle.kzd",
     "", "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0", 15, 1},
    {"Blocked", "15x15 34 answers", "Stock Blocked Grids", "One Page Two Columns 12pt Clues",
     "Dictionaries/Core English.kzd;Dictionaries/Edited English.kzd", "",
     "1 0 0 1 1 1 1 2 2 2 2 3 3 3 3 4 4 4 4 5 5 5 5 6 6 6 6 7 7 7 7", 15, 2},
    {"Barred", "36 answer 12x12 A", "Stock Barred Grids", "One Page Two Columns with Preamble",
     "Dictionaries/Core English.kzd;Dictionaries/Edited English.kzd", "", kUnchBarred, 12, 0},
    {"Definition Type", "13x13 51 Answers", "Stock Definition Type Grids", "One Page Two Columns 12pt Clues",
     "Databases/Definition Clues.lvc", "Databases/Definition Clues.lvc", kUnchBarred, 13, 2},
};

std::string WithoutTrailingSeparators(std::string path) {
    while (!path.empty() && (path.back() == '/' || path.back() == '\\')) path.pop_back();
    return path;
}

int ReadNumber(const Persist& key, const char* name, int fallback) {
    int value = fallback;
    key.ReadDword(name, value);
    return value;
}

std::string ReadText(const Persist& key, const char* name) {
    std::string text;
    key.ReadString(name, text);
    return text;
}

// A negative stored value would give a negative remainder; it is read as the positive one.
int NonNegativeRemainder(int value, int divisor) { return (value % divisor + divisor) % divisor; }

// A size outside 1 to 100 is replaced, not clamped: 0 and 101 both give 15, while 1 and 100 stand.
int InRangeOr15(int value) { return value < 1 || value > 100 ? 15 : value; }

void WriteKind(Persist& key, const NewCrosswordContext& context, int kind) {
    key.WriteString(kFolderValues[kind], context.folders[static_cast<std::size_t>(kind)]);
    key.WriteString(kNameValues[kind], context.names[static_cast<std::size_t>(kind)]);
}

// Parts 1 to 4 do not overlap, and another number writes nothing. PuzzleClass and the name belong
// to no part, so SaveContext writes them itself; CheckingType is not written, since LoadContext
// derives it from the class.
void WritePart(Persist& key, const NewCrosswordContext& context, int part) {
    switch (part) {
        case 1:
            key.WriteDword("StockGrid", context.StockGrid);
            key.WriteDword("Columns", context.Columns);
            key.WriteDword("Rows", context.Rows);
            key.WriteDword("Pattern", context.Pattern);
            key.WriteString("UnchModel", context.UnchModel);
            WriteKind(key, context, NewCrosswordContext::TemplateKind);
            break;
        case 2:
            key.WriteDword("StartManual", context.StartManual);
            key.WriteString("KillFile", context.KillFile);
            WriteKind(key, context, NewCrosswordContext::DictionaryKind);
            break;
        case 3:
            key.WriteDword("QuarantineDays0", context.QuarantineDays0);
            key.WriteDword("QuarantineDays1", context.QuarantineDays1);
            WriteKind(key, context, NewCrosswordContext::ClueDatabaseKind);
            break;
        case 4:
            WriteKind(key, context, NewCrosswordContext::LayoutKind);
            break;
        default:
            break;
    }
}

// Sets neither keyPath nor KillFile, which keep what the caller's context held. n indexes the
// table unchecked and must lie in 0 to BuiltInCount - 1.
void BuildFromTable(NewCrosswordContext& context, int n) {
    const BuiltInType& row = kBuiltIn[n];
    // The first three types have classes 0, 1 and 2; type 3 shares class 1, and so also gets
    // StartManual 1 and CheckingType 1 below.
    context.PuzzleClass = n <= 2 ? n : 1;
    // Set before the clue database path below, which is built from it when the row names no file.
    context.name = row.name;
    context.folders = {ResolveProgramPath(row.templateFolder), ResolveProgramPath("Layouts"),
                       ResolveProgramPath("Dictionaries"), WithoutTrailingSeparators(DocumentsFolder())};
    context.names[NewCrosswordContext::TemplateKind] = row.templateTitle;
    context.names[NewCrosswordContext::LayoutKind] = row.layout;
    context.names[NewCrosswordContext::DictionaryKind] = ResolveProgramPath(row.dictionaries);
    context.names[NewCrosswordContext::ClueDatabaseKind] = *row.clueDatabase != '\0'
                                                               ? ResolveProgramPath(row.clueDatabase)
                                                               : DocumentsFolder() + context.name + " Clues" + ".lvc";
    context.StockGrid = 1;
    context.Columns = context.Rows = row.size;
    context.Pattern = row.pattern;
    context.UnchModel = row.unchModel;
    context.StartManual = context.PuzzleClass == 1 ? 1 : 0;
    context.CheckingType = context.PuzzleClass != 2 ? 1 : 0;
    context.QuarantineDays0 = 400;
    context.QuarantineDays1 = 100;
}

}  // namespace

void PuzzleTypeKey(const std::string& root, NewCrosswordContext& context, int n) {
    context.keyPath = root + "\\PuzzleType" + std::to_string(n);
}

int PuzzleTypeIndexFromKey(const NewCrosswordContext& context) {
    const std::size_t at = context.keyPath.find("PuzzleType");
    if (at == std::string::npos) return 0;
    // Skips the 10 characters of "PuzzleType"; atoi then stops at the first non-digit, so a path
    // ending in PuzzleType12 gives 12.
    return std::atoi(context.keyPath.c_str() + at + 10);
}

bool LoadContext(const Persist& key, NewCrosswordContext& context, int n) {
    context.name.clear();
    const bool present = key.ReadString("", context.name);
    // Brought into 0 to 2 before the loop, which may use it as a row of kBuiltIn: type 7 with
    // neither a class nor dictionaries stored gets 7 % 3 = 1 and so the dictionaries of row 1.
    context.PuzzleClass = NonNegativeRemainder(ReadNumber(key, "PuzzleClass", n), 3);
    const std::string programFolder = WithoutTrailingSeparators(ProgramFolder());
    for (std::size_t kind = 0; kind < 4; ++kind) {
        std::string folder;
        context.folders[kind] =
            key.ReadString(kFolderValues[kind], folder) ? ResolveProgramPath(folder) : programFolder;
        context.names[kind] = ReadText(key, kNameValues[kind]);
        if (kind == NewCrosswordContext::DictionaryKind) {
            // No dictionaries stored, as when the settings could not be written: the built-in
            // type's, which the program ships, never a file the program folder lacks.
            const int builtIn = n >= 0 && n < BuiltInCount ? n : context.PuzzleClass;
            context.names[kind] =
                ResolveProgramPath(context.names[kind].empty() ? kBuiltIn[builtIn].dictionaries : context.names[kind]);
        }
    }
    context.StockGrid = ReadNumber(key, "StockGrid", 0);
    context.Columns = InRangeOr15(ReadNumber(key, "Columns", 15));
    context.Rows = InRangeOr15(ReadNumber(key, "Rows", 15));
    // Wraps into 0 to 5: a stored 7 becomes 1 and -1 becomes 5.
    context.Pattern = NonNegativeRemainder(ReadNumber(key, "Pattern", 1), 6);
    context.UnchModel = ReadText(key, "UnchModel");
    context.StartManual = ReadNumber(key, "StartManual", 0) != 0 ? 1 : 0;
    context.KillFile = ReadText(key, "KillFile");
    context.CheckingType = context.PuzzleClass != 2 ? 1 : 0;
    context.QuarantineDays0 = ReadNumber(key, "QuarantineDays0", 400);
    context.QuarantineDays1 = ReadNumber(key, "QuarantineDays1", 100);
    return present;
}

bool LoadPuzzleType(NewCrosswordContext& context, int n) {
    PuzzleTypeKey(SettingsRootKey, context, n);
    const Persist key(context.keyPath, Persist::kRead);
    return LoadContext(key, context, n);
}

// Needs keyPath set even for part 0, which takes the type number from that path and leaves the
// type's own key alone.
void SaveContext(const NewCrosswordContext& context, int part) {
    if (part == 0) {
        Persist root(Persist::kWrite);
        root.WriteDword("PuzzleType", PuzzleTypeIndexFromKey(context));
        return;
    }
    Persist key(context.keyPath, Persist::kWrite);
    if (part != 5) {
        WritePart(key, context, part);
        return;
    }
    key.WriteDword("PuzzleClass", context.PuzzleClass);
    key.WriteString("", context.name);
    for (int each = 1; each <= 4; ++each) WritePart(key, context, each);
}

void SaveContextName(const NewCrosswordContext& context) {
    Persist key(context.keyPath, Persist::kWrite);
    key.WriteString("", context.name);
}

bool DeleteContextKey(const NewCrosswordContext& context) {
    // The trailing backslash keeps the root itself, or a key whose name merely begins like it,
    // from passing the test below; what follows it is the subkey name, such as PuzzleType5.
    const std::string root = std::string(SettingsRootKey) + "\\";
    if (!context.keyPath.starts_with(root) || !Persist(context.keyPath, Persist::kRead).IsOpen()) return false;
    Persist settings(Persist::kWrite);
    settings.DeleteSubkey(context.keyPath.substr(root.size()));
    return settings.Flush();
}

// Sets no keyPath, so PuzzleTypeKey must be called before the result is saved.
NewCrosswordContext BuiltInContext(int n) {
    NewCrosswordContext context;
    BuildFromTable(context, n);
    return context;
}

// On a first run every built-in type is absent and is written in turn. Later, a missing type 0 or
// 1 is rebuilt because it comes before type 2, but finding type 2 ends the loop, so a missing type
// 3 stays missing.
void SeedPuzzleTypes() {
    for (int n = 0; n < BuiltInCount; ++n) {
        NewCrosswordContext context;
        if (LoadPuzzleType(context, n)) {
            if (n == 2) return;
            continue;
        }
        // The failed load has already set keyPath, which BuildFromTable leaves alone and
        // SaveContext needs.
        BuildFromTable(context, n);
        SaveContext(context, 5);
    }
}

NewCrosswordContext GetCurrentContext() {
    int current = 0;
    {
        const Persist root(Persist::kRead);
        root.ReadDword("PuzzleType", current);
    }
    NewCrosswordContext context;
    // The second load overwrites what the first left, keyPath included, so a current number whose
    // type is gone leads to type 0.
    if (LoadPuzzleType(context, current) || LoadPuzzleType(context, 0)) return context;
    // No type stored at all, as when the settings could never be written: the first built-in one.
    PuzzleTypeKey(SettingsRootKey, context, 0);
    BuildFromTable(context, 0);
    return context;
}

NewCrosswordContext OpeningContext() {
    NewCrosswordContext context = GetCurrentContext();
    // GetCurrentContext gives a named type when nothing is stored, so an empty name here means
    // that a type was found with an empty name stored; the first built-in one replaces it.
    if (!context.name.empty()) return context;
    PuzzleTypeKey(SettingsRootKey, context, 0);
    BuildFromTable(context, 0);
    return context;
}

int ReadOpenWizardSetting() {
    int value = 1;
    const Persist root(Persist::kRead);
    root.ReadDword("OpenWizard", value);
    return value;
}

void WriteOpenWizardSetting(int value) {
    Persist root(Persist::kWrite);
    root.WriteDword("OpenWizard", value);
}

}  // namespace puzzletypes
