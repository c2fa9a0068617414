/*
 * Checks how puzzle types are seeded, loaded, normalised and chosen as the current one, using the
 * settings store as the shared state. The tests write raw values through Persist or call
 * SeedPuzzleTypes, then read the result back into a NewCrosswordContext and compare its fields.
 * Seeding has to come before loading where a test expects the built-in types, since the fixture's
 * settings start without them. The last test needs no stored type: it works on key strings and
 * paths set by hand.
 */
#include <sstream>
#include <string>

#include <gtest/gtest.h>

#include "ShellTesting.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "platform/Files.h"
#include "platform/Paths.h"
#include "shell/PuzzleTypes.h"

namespace {

using namespace puzzletypes;

class PuzzleTypes : public shell_test::SettingsFixture {};

// The key of type n under the settings root, so 4 gives the root followed by "\PuzzleType4".
// LoadPuzzleType must leave this same string in keyPath.
std::string TypeKey(int n) { return std::string(SettingsRootKey) + "\\PuzzleType" + std::to_string(n); }

// The type's name is the key's unnamed value. Writing it alone is enough for the key to count as a
// stored type, which the seeding test relies on.
void WriteName(int n, const std::string& name) {
    Persist key(TypeKey(n), Persist::kWrite);
    key.WriteString("", name);
}

bool TypeExists(int n) {
    NewCrosswordContext context;
    return LoadPuzzleType(context, n);
}

TEST_F(PuzzleTypes, AFirstStartBuildsTheFourTypesFromTheTable) {
    SeedPuzzleTypes();
    NewCrosswordContext us;
    ASSERT_TRUE(LoadPuzzleType(us, 0));
    EXPECT_EQ(us.name, "US Style");
    EXPECT_EQ(us.PuzzleClass, 0);
    EXPECT_EQ(us.StockGrid, 1);
    EXPECT_EQ(us.Columns, 15);
    EXPECT_EQ(us.Rows, 15);
    EXPECT_EQ(us.Pattern, 1);
    EXPECT_EQ(us.UnchModel, "0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0 0");
    EXPECT_EQ(us.StartManual, 0);
    EXPECT_EQ(us.names[NewCrosswordContext::ClueDatabaseKind], DocumentsFolder() + "US Style Clues.lvc");
    EXPECT_EQ(us.QuarantineDays0, 400);
    EXPECT_EQ(us.QuarantineDays1, 100);
    EXPECT_EQ(us.TemplatePath(NewCrosswordContext::TemplateKind),
              ResolveProgramPath("Stock Grids") + "/15x15 - 15,15,15 - A.lvt");

    NewCrosswordContext barred;
    ASSERT_TRUE(LoadPuzzleType(barred, 2));
    EXPECT_EQ(barred.PuzzleClass, 2);
    EXPECT_EQ(barred.CheckingType, 0);
    EXPECT_EQ(barred.Columns, 12);
    NewCrosswordContext definition;
    ASSERT_TRUE(LoadPuzzleType(definition, 3));
    EXPECT_EQ(definition.PuzzleClass, 1);
    EXPECT_EQ(definition.StartManual, 1);
    EXPECT_EQ(definition.names[NewCrosswordContext::ClueDatabaseKind],
              ResolveProgramPath("Databases/Definition Clues.lvc"));

    // Every type names what ships by its real path; the user's own clue databases, a type's new
    // one among them, are looked for and made in the user's folder.
    for (int n = 0; n < BuiltInCount; ++n) {
        NewCrosswordContext type;
        ASSERT_TRUE(LoadPuzzleType(type, n));
        // The stored folder has no trailing slash while DocumentsFolder() ends with one, hence the
        // slash added before comparing.
        EXPECT_EQ(type.folders[NewCrosswordContext::ClueDatabaseKind] + "/", DocumentsFolder()) << n;
        EXPECT_TRUE(platform::FileExists(type.TemplatePath(NewCrosswordContext::TemplateKind))) << n;
        // One string holds all the dictionary paths, separated by semicolons.
        std::istringstream dictionaries(type.names[NewCrosswordContext::DictionaryKind]);
        for (std::string dictionary; std::getline(dictionaries, dictionary, ';');)
            EXPECT_TRUE(platform::FileExists(dictionary)) << n << ": " << dictionary;
        const std::string& clues = type.names[NewCrosswordContext::ClueDatabaseKind];
        EXPECT_TRUE(platform::FileExists(clues) || platform::FolderOfPath(clues) == DocumentsFolder()) << clues;
    }

    // Seeding creates the types but chooses none, so the read must report that the value is
    // absent.
    int current = -1;
    Persist root(Persist::kRead);
    EXPECT_FALSE(root.ReadDword("PuzzleType", current));
}

TEST_F(PuzzleTypes, SeedingRebuildsAMissingTypeAndStopsAtTypeTwo) {
    WriteName(0, "Mine");
    // With 0 and 2 stored, 1 and 3 are missing: seeding fills the gap at 1, but finding 2 present
    // keeps it from making 3.
    WriteName(2, "Also mine");
    SeedPuzzleTypes();
    NewCrosswordContext kept;
    ASSERT_TRUE(LoadPuzzleType(kept, 0));
    EXPECT_EQ(kept.name, "Mine");
    EXPECT_TRUE(TypeExists(1));
    EXPECT_FALSE(TypeExists(3));
}

TEST_F(PuzzleTypes, ReadingNormalisesStoredValues) {
    {
        // The block ends the writer's life before the type is loaded.
        Persist key(TypeKey(4), Persist::kWrite);
        key.WriteString("", "Odd");
        // Columns 0 and Rows 101 both come back as 15, Pattern 7 as 1, StartManual 5 as 1 and
        // PuzzleClass 4 as 1.
        key.WriteDword("Columns", 0);
        key.WriteDword("Rows", 101);
        key.WriteDword("Pattern", 7);
        key.WriteDword("StartManual", 5);
        key.WriteDword("PuzzleClass", 4);
    }
    NewCrosswordContext odd;
    ASSERT_TRUE(LoadPuzzleType(odd, 4));
    EXPECT_EQ(odd.Columns, 15);
    EXPECT_EQ(odd.Rows, 15);
    EXPECT_EQ(odd.Pattern, 1);
    EXPECT_EQ(odd.StartManual, 1);
    EXPECT_EQ(odd.PuzzleClass, 1);
    EXPECT_EQ(odd.CheckingType, 1);
    EXPECT_EQ(odd.names[NewCrosswordContext::DictionaryKind],
              BuiltInContext(odd.PuzzleClass).names[NewCrosswordContext::DictionaryKind])
        << "a type without dictionaries takes those of its class's built-in type";
    // Never written above, so this is the default for a missing value; it differs from the 1 that
    // seeding stores for type 0.
    EXPECT_EQ(odd.StockGrid, 0);
    EXPECT_EQ(odd.QuarantineDays0, 400);

    NewCrosswordContext absent;
    // A failed load still fills in the key path and defaults, so callers must go by the result,
    // not by the context looking untouched.
    EXPECT_FALSE(LoadPuzzleType(absent, 5));
    EXPECT_EQ(absent.keyPath, TypeKey(5));
    EXPECT_EQ(absent.PuzzleClass, 2);
    EXPECT_TRUE(absent.names[NewCrosswordContext::TemplateKind].empty());
}

TEST_F(PuzzleTypes, TheCurrentTypeFallsBackToTypeZero) {
    SeedPuzzleTypes();
    {
        Persist root(Persist::kWrite);
        // No type 9 is stored, which forces the fallback.
        root.WriteDword("PuzzleType", 9);
    }
    EXPECT_EQ(GetCurrentContext().name, "US Style");
    NewCrosswordContext blocked;
    ASSERT_TRUE(LoadPuzzleType(blocked, 1));
    // The root still says 9, so getting "Blocked" next proves that the fallback reads the stored
    // type 0, not the built-in table.
    SaveContext(blocked, 0);
    EXPECT_EQ(GetCurrentContext().name, "Blocked");
}

// Settings that could never be written hold no type: the current type is the first built-in one,
// whose dictionaries the program ships, never a dictionary the program folder lacks.
TEST_F(PuzzleTypes, WithNoTypeStoredTheCurrentTypeIsTheFirstBuiltInOne) {
    const NewCrosswordContext current = GetCurrentContext();
    EXPECT_EQ(current.name, "US Style");
    EXPECT_EQ(current.keyPath, TypeKey(0));
    std::istringstream dictionaries(current.names[NewCrosswordContext::DictionaryKind]);
    // Counted so that an empty dictionary list fails instead of passing with nothing checked.
    int count = 0;
    for (std::string path; std::getline(dictionaries, path, ';'); ++count)
        EXPECT_TRUE(platform::FileExists(path)) << path;
    EXPECT_GT(count, 0);
}

TEST(PuzzleTypeKeys, TheNumberFollowsTheFirstPuzzleType) {
    const struct {
        const char* key;
        int index;
    } cases[] = {{"Root\\PuzzleType12", 12}, {"Root\\Other", 0}, {"Root\\PuzzleType", 0}, {"Root\\PuzzleType7x", 7}};
    // Digits are read up to the first other character, so "7x" gives 7; a key without a number, or
    // without the PuzzleType part, gives 0, the same answer as type zero.
    for (const auto& each : cases) {
        NewCrosswordContext context;
        context.keyPath = each.key;
        EXPECT_EQ(PuzzleTypeIndexFromKey(context), each.index) << each.key;
    }
    NewCrosswordContext context;
    // With no folder and no name the path is empty, not a bare "/.lvt".
    EXPECT_EQ(context.TemplatePath(NewCrosswordContext::TemplateKind), "");
    context.folders[0] = "/g";
    context.names[0] = "T";
    EXPECT_EQ(context.TemplatePath(NewCrosswordContext::TemplateKind), "/g/T.lvt");
}

}  // namespace
