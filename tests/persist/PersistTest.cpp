/*
 * Writes settings through Persist and reads them back, with a fresh settings file for each fixture
 * test. A writer mostly sits in an inner block or a temporary, so that it is gone before a reader
 * opens the file; where two writers stay open, Flush is called first. The form tests restore into
 * recognisable starting values, which show the fields a restore left alone. The last tests need no
 * file: they check the texts that window placements and integer pair lists are formatted to and
 * parsed from.
 */
#include "persist/Persist.h"

#include <gtest/gtest.h>

#include "SettingsFixture.h"

namespace {

// Serves as the default for ReadFont. It has to be spelled exactly as FormatFontRecord writes it,
// because the test compares the formatted result with it as text.
constexpr const char* kNumberFont = "0,0,0,-165,0,0,0,400,0,0,0,0,3,2,1,34,Arial";

// Adds nothing to the fixture, whose SetUp empties a folder named after the suite and the test.
// Tests that open a Persist therefore have to be TEST_F; the plain TEST cases further down touch
// no settings.
class PersistTest : public SettingsFixture {};

TEST_F(PersistTest, ReadingAMissingKeyCreatesNothingAndWritingCreatesIt) {
    const std::string sub = std::string(SettingsRootKey) + "\\PuzzleType7";
    {
        const Persist reader(sub, Persist::kRead);
        EXPECT_FALSE(reader.IsOpen());
        std::string text = "kept";
        // A failed read returns false and leaves the caller's text as it was.
        EXPECT_FALSE(reader.ReadString("", text));
        EXPECT_EQ(text, "kept");
    }
    // A second reader finds the key still missing, so opening the first one did not create it.
    EXPECT_FALSE(Persist(sub, Persist::kRead).IsOpen());
    { const Persist writer(sub, Persist::kWrite); }
    // The writer stored no value: opening for writing is enough to create the key.
    EXPECT_TRUE(Persist(sub, Persist::kRead).IsOpen());
}

TEST_F(PersistTest, ValuesOfEveryKindComeBack) {
    const unsigned char blob[] = {1, 0, 255, 7};
    {
        Persist p(Persist::kWrite);
        p.WriteString("Name", "caf\xE9 \"x\"");
        p.WriteDword("Count", -5);
        p.WriteInteger("ClueDBSort", 3);
        // The blob contains a 0 and a 255, so its length has to come from the size argument and
        // not from a terminating byte.
        p.WriteBinary("Columns", blob, sizeof blob);
        int own = 0;
        // Stored as "Count" and asked for as "count": value names match in either letter case.
        EXPECT_TRUE(p.ReadDword("count", own));  // a writer sees its own changes
        EXPECT_EQ(own, -5);
    }
    const Persist p(Persist::kRead);
    std::string text;
    EXPECT_TRUE(p.ReadString("NAME", text));
    EXPECT_EQ(text, "caf\xE9 \"x\"");
    int value = 0;
    // Crosses the pairs on purpose: WriteDword is read by ReadInteger, and WriteInteger by
    // ReadDword below, so both must store the same kind of value.
    EXPECT_TRUE(p.ReadInteger("Count", value));
    EXPECT_EQ(value, -5);
    EXPECT_TRUE(p.ReadDword("ClueDBSort", value));
    EXPECT_EQ(value, 3);
    unsigned char back[4] = {};
    EXPECT_TRUE(p.ReadBinary("Columns", back, sizeof back));
    EXPECT_EQ(std::vector<unsigned char>(back, back + 4), std::vector<unsigned char>(blob, blob + 4));
    unsigned char wrongSize[3] = {};
    // The size has to match exactly. Four bytes are stored, so a three-byte buffer is refused and
    // not filled with the first three.
    EXPECT_FALSE(p.ReadBinary("Columns", wrongSize, sizeof wrongSize));
}

TEST_F(PersistTest, ValuesOfAnotherKindReadAsMissing) {
    {
        Persist p(Persist::kWrite);
        p.WriteString("Text", "12");
        p.WriteDword("Number", 12);
    }
    const Persist p(Persist::kRead);
    int value = 99;
    // The text "12" is not converted to a number, and the 99 set beforehand survives the failed
    // read.
    EXPECT_FALSE(p.ReadDword("Text", value));
    EXPECT_EQ(value, 99);
    std::string text = "kept";
    EXPECT_FALSE(p.ReadString("Number", text));
    EXPECT_EQ(text, "kept");
}

TEST_F(PersistTest, TextsEndAtAZeroByteAndVeryLongTextsReadAsMissing) {
    {
        Persist p(Persist::kWrite);
        // The length 5 is given because a view made from the bare literal would end at the zero
        // byte and never hand the "cd" to WriteString.
        p.WriteString("Zero", std::string_view("ab\0cd", 5));
        p.WriteString("Longest", std::string(65'535, 'x'));
        p.WriteString("TooLong", std::string(65'536, 'x'));
    }
    const Persist p(Persist::kRead);
    std::string text;
    EXPECT_TRUE(p.ReadString("Zero", text));
    EXPECT_EQ(text, "ab");
    EXPECT_TRUE(p.ReadString("Longest", text));
    // One character over the 65,535 that still read back. The value counts as missing; it is not
    // returned cut short.
    EXPECT_FALSE(p.ReadString("TooLong", text));
}

TEST_F(PersistTest, FontsAndColoursUseTheirTextForms) {
    FontRecord font;
    ParseFontRecord("255,0,0,-200,0,0,0,700,1,0,0,0,3,2,1,18,Times New Roman", font);
    {
        Persist p(Persist::kWrite);
        p.WriteFont("AppearanceFontClue", font);
        p.WriteColour("AppearanceColorBlock", ui::Rgb(10, 20, 30));
    }
    const Persist p(Persist::kRead);
    FontRecord back;
    EXPECT_TRUE(p.ReadFont("AppearanceFontClue", kNumberFont, back));
    EXPECT_EQ(back, font);
    // Unlike the other reads, a failed ReadFont does change its output: back held the Times New
    // Roman record and now holds the parsed default.
    EXPECT_FALSE(p.ReadFont("Missing", kNumberFont, back));
    EXPECT_EQ(FormatFontRecord(back), kNumberFont);
    Colour colour = ui::Rgb(1, 2, 3);
    // ReadColour takes no default, so a missing value leaves the caller's colour in place.
    EXPECT_FALSE(p.ReadColour("Missing", colour));
    EXPECT_EQ(colour, ui::Rgb(1, 2, 3));
    EXPECT_TRUE(p.ReadColour("appearancecolorblock", colour));
    EXPECT_EQ(colour, ui::Rgb(10, 20, 30));
}

TEST_F(PersistTest, SubkeysCanBeDeletedWithTheirValues) {
    {
        Persist p(std::string(SettingsRootKey) + "\\PuzzleType2", Persist::kWrite);
        // Gives the subkey a value, so that the deletion below has to cope with a key that is not
        // empty.
        p.WriteString("", "Barred");
    }
    {
        Persist root(Persist::kWrite);
        // The subkey is named relative to the root the writer opened, and in a different letter
        // case than it was created with.
        root.DeleteSubkey("puzzletype2");
    }
    EXPECT_FALSE(Persist(std::string(SettingsRootKey) + "\\PuzzleType2", Persist::kRead).IsOpen());
}

TEST_F(PersistTest, TwoOpenWritersKeepEachOthersValues) {
    Persist first(Persist::kWrite);
    // Opened before "A" is written, so it cannot know of that value. If its Flush replaced the
    // file with its own view, "A" would be lost.
    Persist second(Persist::kWrite);
    first.WriteString("A", "1");
    second.WriteString("B", "2");
    EXPECT_TRUE(first.Flush());
    EXPECT_TRUE(second.Flush());
    const Persist p(Persist::kRead);
    std::string text;
    EXPECT_TRUE(p.ReadString("A", text));
    EXPECT_TRUE(p.ReadString("B", text));
}

TEST_F(PersistTest, TheLeadingBackslashFormNamesTheSameRoot) {
    { Persist(Persist::kWrite).WriteDword("X", 1); }
    int value = 0;
    // The path is spelled out and not built from SettingsRootKey, so changing that constant
    // without regard to stored settings fails here.
    EXPECT_TRUE(Persist("\\Software\\Brindle Quill\\Lorivane Evaluation 3.4", Persist::kRead).ReadDword("X", value));
    EXPECT_EQ(value, 1);
}

// --- form placements ---

FormBounds Restore(const char* form, bool withState) {
    // Each starting value differs from what the tests store, so a field that comes back as 1, 2,
    // 3, 4 or Minimized was not restored.
    FormBounds bounds{1, 2, 3, 4, WindowState::Minimized, false};
    // FormPlacement works in both directions: a Persist opened with kRead fills the bounds, one
    // opened with kWrite stores them.
    Persist(Persist::kRead).FormPlacement(form, bounds, withState);
    return bounds;
}

TEST_F(PersistTest, AMaximisedFormKeepsItsLastNormalBounds) {
    FormBounds normal{10, 20, 300, 200, WindowState::Normal, false};
    { Persist(Persist::kWrite).FormPlacement("ClueDatabaseForm", normal, true); }
    FormBounds maximised{0, 0, 1920, 1080, WindowState::Maximized, false};
    { Persist(Persist::kWrite).FormPlacement("ClueDatabaseForm", maximised, true); }
    // The second write had 0, 0, 1920, 1080, yet 10, 20, 300, 200 come back: saving a maximised
    // form updates the state and keeps the stored bounds.
    const FormBounds back = Restore("ClueDatabaseForm", true);
    EXPECT_EQ(back.left, 10);
    EXPECT_EQ(back.top, 20);
    EXPECT_EQ(back.width, 300);
    EXPECT_EQ(back.height, 200);
    EXPECT_EQ(back.state, WindowState::Maximized);
    // Was false going in; restoring a position sets it.
    EXPECT_TRUE(back.positionDesigned);
    std::string text;
    // Value names are the form's name with the field's name appended, and the values are texts,
    // here "1".
    EXPECT_TRUE(Persist(Persist::kRead).ReadString("ClueDatabaseFormMaximized", text));
    EXPECT_EQ(text, "1");
}

TEST_F(PersistTest, APositionOnlyFormWritesNoSizeOrState) {
    FormBounds about{5, 6, 70, 80, WindowState::Normal, false};
    { Persist(Persist::kWrite).FormPlacement("AboutForm", about, false); }
    const Persist p(Persist::kRead);
    std::string text;
    EXPECT_TRUE(p.ReadString("AboutFormLeft", text));
    // With withState false the size and the state are skipped on writing, not stored as zeros.
    EXPECT_FALSE(p.ReadString("AboutFormWidth", text));
    EXPECT_FALSE(p.ReadString("AboutFormMaximized", text));
    const FormBounds back = Restore("AboutForm", false);
    EXPECT_EQ(back.left, 5);
    EXPECT_EQ(back.width, 3);  // untouched
    EXPECT_EQ(back.state, WindowState::Minimized);
}

TEST_F(PersistTest, RestoringFollowsWhatIsStored) {
    {
        Persist p(Persist::kWrite);
        p.WriteString("OnlyLeftLeft", "10");
        // Stored numbers are read leniently: leading blanks and a sign are accepted and reading
        // stops at the first other character, so this gives -15.
        p.WriteString("NoHeightLeft", "  -15x");
        p.WriteString("NoHeightTop", "+25");
        p.WriteString("NoHeightWidth", "400");
        p.WriteString("NoHeightMaximized", "2");
    }
    FormBounds onlyLeft{1, 2, 3, 4, WindowState::Minimized, false};
    // Left without Top is no position: the call returns false and even the stored 10 is not
    // applied.
    EXPECT_FALSE(Persist(Persist::kRead).FormPlacement("OnlyLeft", onlyLeft, true));
    EXPECT_EQ(onlyLeft.left, 1);
    EXPECT_FALSE(onlyLeft.positionDesigned);

    const FormBounds noHeight = Restore("NoHeight", true);
    EXPECT_EQ(noHeight.left, -15);
    EXPECT_EQ(noHeight.top, 25);
    EXPECT_EQ(noHeight.width, 3);  // Width without Height leaves the size
    // The stored "2" is not "1", so the form comes back Normal; the starting Minimized is replaced
    // as well.
    EXPECT_EQ(noHeight.state, WindowState::Normal);
}

// --- text forms ---

TEST(PlacementText, MissingFieldsReadAsZeroAndRoundTrip) {
    EXPECT_EQ(ParsePlacement("1,10,20"), (WindowPlacement{1, 10, 20, 0, 0}));
    EXPECT_EQ(ParsePlacement(""), WindowPlacement{});
    const WindowPlacement p{0, -8, -8, 1936, 1056};
    EXPECT_EQ(FormatPlacement(p), "0,-8,-8,1936,1056");
    EXPECT_EQ(ParsePlacement(FormatPlacement(p)), p);
}

TEST(IntPairListText, ParsesAsTheUnchModelIsWritten) {
    // A text with no leading number gives 99 and no pairs. A last pair lacking its second number
    // is still kept: "3 0 2 1" ends in {1, 2} and "3 0" gives {0, 1}. Anything that is no number
    // ends the list, so the 9 after the x is dropped.
    const struct {
        const char* text;
        IntPairList list;
    } cases[] = {
        {"", {99, {}}},
        {"abc", {99, {}}},
        {"3 0 2 1 4", {3, {{0, 2}, {1, 4}}}},
        {"3 0 2 1", {3, {{0, 2}, {1, 2}}}},
        {"3 0", {3, {{0, 1}}}},
        {"5", {5, {}}},
        {"  7 -1 +2 x 9", {7, {{-1, 2}}}},
    };
    for (const auto& c : cases) EXPECT_EQ(ParseIntPairList(c.text), c.list) << '"' << c.text << '"';
}

TEST(IntPairListText, FormatsWhatTheSpaceHoldsAndRoundTrips) {
    EXPECT_EQ(FormatIntPairList({99, {}}), "99");
    const IntPairList list{3, {{0, 2}, {1, 4}, {2, 6}}};
    EXPECT_EQ(FormatIntPairList(list), "3 0 2 1 4 2 6");
    EXPECT_EQ(ParseIntPairList(FormatIntPairList(list)), list);
    // With this little space not even the leading number is written.
    EXPECT_EQ(FormatIntPairList(list, 12), "");
    EXPECT_EQ(FormatIntPairList(list, 25), "3");      // 24 left: no pair fits
    EXPECT_EQ(FormatIntPairList(list, 26), "3 0 2");  // 25 left for the first pair, 21 after it
    // 30 left before the first pair, 26 before the second and 22 before the third, which is under
    // the 25 a pair needs.
    EXPECT_EQ(FormatIntPairList(list, 31), "3 0 2 1 4");
    IntPairList longer{99, {}};
    // In full this takes 223 characters: 2 for the 99, 4 for each of the first nine pairs, 5 for
    // "9 10" and 6 for each of the other thirty, separators included.
    for (int j = 0; j < 40; ++j) longer.pairs.emplace_back(j, j + 1);
    const std::string text = FormatIntPairList(longer);
    EXPECT_LE(text.size(), 255u - 24);
    const IntPairList back = ParseIntPairList(text);
    // Without this an empty result would equal the empty prefix built below and the test would
    // pass.
    ASSERT_GT(back.pairs.size(), 0u);
    using Pairs = std::vector<std::pair<int, int>>;
    // Compares with as many pairs as came back, so the test does not fix how many the default
    // space takes.
    const Pairs kept(longer.pairs.begin(), longer.pairs.begin() + static_cast<long>(back.pairs.size()));
    EXPECT_EQ(back.pairs, kept);
}

}  // namespace
