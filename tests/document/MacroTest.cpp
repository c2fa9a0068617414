/*
 * Checks the named texts a grid carries: seven built-in macros, followed by the user's own in the
 * order they were added. Setting a value stores three control characters as readable markers such
 * as {Grid}, and reading it can turn the markers back and convert the text for an output mode. The
 * last test ties the name check to the native file format by writing a grid and reading it into
 * another.
 */
#include <gtest/gtest.h>

#include "NativeTesting.h"
#include "document/Grid.h"

using namespace testing_support;

namespace {

TEST(Macros, ANewDocumentHasTheSevenBuiltInMacrosWithTheirDefaults) {
    Grid grid;
    EXPECT_EQ(grid.MacroNames(0),
              "_puzzle\n_publication\n_solution\nEnumeration Schema\nClue Schema\nAnswer Schema\n"
              "Explanation Schema");
    EXPECT_EQ(grid.MacroNames(7), "");
    EXPECT_EQ(grid.MacroName(4), "Clue Schema");
    EXPECT_EQ(grid.MacroName(7), "");
    EXPECT_EQ(grid.MacroText("Clue Schema", false, OutputNone), "{number}\t{clue}{enumeration}\r\n");
    EXPECT_EQ(grid.MacroText("_puzzle", false, OutputNone).substr(0, 16), "{\\rtf1 {\\fonttbl");
    EXPECT_EQ(grid.MacroText("No such", false, OutputNone), "");
}

// With userOnly false the question is whether a new macro may take the name, so names in use,
// empty names and names with an equals sign, a brace or a line break fail. With userOnly true it
// is whether a user macro of that name exists, so built-in names fail.
TEST(Macros, NamesAreTestedForFreedomAndForUserMacros) {
    Grid grid;
    grid.AddMacro("Title");
    const struct {
        const char* name;
        bool userOnly;
        bool result;
    } cases[] = {
        {"Clue Schema", false, false}, {"Title", false, false}, {"Author", false, true},      {"", false, false},
        {"Clue Schema", true, false},  {"Title", true, true},   {"Author", true, false},      {"a=b", false, false},
        {"{x}", false, false},         {"x}", false, false},    {"two\nlines", false, false}, {"cr\r", false, false},
    };
    for (const auto& c : cases)
        EXPECT_EQ(grid.TestMacroName(c.name, c.userOnly), c.result) << c.name << ' ' << c.userOnly;
}

TEST(Macros, AddAndRemoveKeepBuiltInMacrosAndOrder) {
    Grid grid;
    grid.AddMacro("A");
    grid.AddMacro("B");
    grid.AddMacro("A");
    grid.AddMacro("C");
    grid.RemoveMacro("_puzzle");
    grid.RemoveMacro("B");
    grid.RemoveMacro("Z");
    // Skipping six names leaves the seventh built-in first. Had _puzzle been removed, the list
    // would have moved up by one and started at A. The second A added nothing.
    EXPECT_EQ(grid.MacroNames(6), "Explanation Schema\nA\nC");
}

TEST(Macros, ValuesStoreFieldCharactersAsMarkersAndAppendLines) {
    Grid grid;
    grid.AddMacro("M");
    grid.SetMacro("M", "x\x07y");
    EXPECT_EQ(grid.Macros()[7].value, "x{Grid}y");
    grid.SetMacro("M", "{\\rtf1 \x1e\x1f}");
    // In an RTF value the braces of a marker are escaped, since bare ones would open and close an
    // RTF group.
    EXPECT_EQ(grid.Macros()[7].value, "{\\rtf1 \\{Lbrace\\}\\{Rbrace\\}}");
    grid.SetMacro("M", "a");
    grid.SetMacro("M", "b", true);
    EXPECT_EQ(grid.Macros()[7].value, "a\r\nb");
    grid.SetMacro("M", "");
    // Appending to an empty value adds no line break before the new text.
    grid.SetMacro("M", "b", true);
    EXPECT_EQ(grid.Macros()[7].value, "b");
}

// A marker must match in case, be closed and not sit inside further braces. The rest of the text
// is still escaped for the mode, while the restored character passes through as it is.
TEST(Macros, RestoringTurnsOnlyExactMarkersBackIntoCharacters) {
    const struct {
        const char* value;
        OutputMode mode;
        const char* text;
    } cases[] = {
        {"x{Grid}y", OutputPlainText, "x\x07y"},
        {"{Lbrace}{Rbrace}", OutputNone, "\x1e\x1f"},
        {"{grid}", OutputPlainText, "{grid}"},
        {"{{Grid}}", OutputPlainText, "{{Grid}}"},
        {"{Grid}{Grid}", OutputPlainText, "\x07\x07"},
        {"a<{Grid}>", OutputHtml, "a&lt;\x07&gt;"},
        {"{Grid}\t{x}", OutputRtfGroup, "\x07\\tab \\{x\\}"},
        {"{Lbrace", OutputPlainText, "{Lbrace"},
    };
    for (const auto& c : cases) {
        Grid grid;
        grid.AddMacro("M");
        grid.SetMacro("M", c.value);
        EXPECT_EQ(grid.MacroText("M", true, c.mode), c.text) << c.value << " mode " << c.mode;
    }
}

TEST(Macros, RtfValuesAreConvertedForTheMode) {
    Grid grid;
    grid.SetMacro("_solution", "{\\rtf1 x\x07}");
    EXPECT_EQ(grid.Macros()[2].value, "{\\rtf1 x\\{Grid\\}}");
    EXPECT_EQ(grid.MacroText("_solution", true, OutputNone), "{\\rtf1 x\x07}");
    // The second argument decides whether markers become characters again; without it the marker
    // stays visible in the converted text.
    EXPECT_EQ(grid.MacroText("_solution", false, OutputPlainText), "x{Grid}");
    EXPECT_EQ(grid.MacroText("_solution", true, OutputPlainText), "x\x07");
}

TEST(Macros, EveryNameThatPassesTheTestSurvivesSavingAndReading) {
    const char* names[] = {"Title", "with blank", "#hash", "[bracket]", "x\x07y", "Gr\xe9", "a=b", "{b}", "l\nf"};
    for (const char* name : names) {
        Grid grid;
        // The native header must give a size of at least 1 by 1 to be read back.
        grid.AllocateCells(2, 2);
        if (!grid.TestMacroName(name, false)) continue;
        grid.AddMacro(name);
        grid.SetMacro(name, "value");
        Grid copy;
        ASSERT_EQ(ReadText(copy, WriteText(grid, Grid::WriteMacros)), 0) << name;
        EXPECT_EQ(copy.MacroText(name, false, OutputNone), "value") << name;
        // The names after the seven built-in ones must be this name alone, so a name altered or
        // split on reading fails here.
        EXPECT_EQ(copy.MacroNames(7), name);
    }
}

}  // namespace
