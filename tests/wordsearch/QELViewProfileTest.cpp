/*
 * Checks the word search profile: how it loads from the settings, which values it saves, how it
 * expands the macros of a pattern, and how one font follows another. Tests that need stored values
 * write them through Persist under Key before they build a profile, because the constructor reads
 * them. Loading also sets the global PatternVariablesExclusive, which the fixture puts back to
 * true after each of its tests.
 */
#include <string>

#include <gtest/gtest.h>

#include "SettingsFixture.h"
#include "dictionary/PatternVariables.h"
#include "persist/FileUtilities.h"
#include "persist/Persist.h"
#include "wordsearch/QELViewProfileWindows.h"

namespace {

constexpr const char* Key = "Software\\Test\\WordSearch";

class QELProfile : public SettingsFixture {
protected:
    void TearDown() override {
        PatternVariablesExclusive = true;
        KZDictionaryList::ReleaseAll();
        SettingsFixture::TearDown();
    }
};

}  // namespace

TEST(QELExpandPattern, MacrosExpandOnceAndEscapesStayLiteral) {
    QELViewProfileWindows profile(Key);
    profile.expansionAt = "[aeiou]";
    profile.expansionHash = "[^aeiou]";
    const struct {
        const char* at;
        const char* pattern;
        const char* expanded;
    } cases[] = {
        {"[aeiou]", "c@t", "c[aeiou]t"},
        {"[aeiou]", "#a#", "[^aeiou]a[^aeiou]"},
        {"[aeiou]", "a\\@b", "a\\@b"},
        {"[aeiou]", "a\\#\\", "a\\#\\"},
        {"", "c@t", "c@t"},
        {"[xy@]", "@@", "[xy@][xy@]"},
    };
    // Expanded text is not scanned again, so the @ inside [xy@] stays. A backslash keeps itself
    // and the character after it as they are, a lone one at the end of the pattern stays too, and
    // an empty expansion leaves its macro letter in place.
    for (const auto& c : cases) {
        profile.expansionAt = c.at;
        EXPECT_EQ(QELViewProfileWindows::ExpandPattern(profile, c.pattern), c.expanded) << c.pattern;
    }
    profile.expansionHash.clear();
    EXPECT_EQ(QELViewProfileWindows::ExpandPattern(profile, "#"), "#");
}

TEST_F(QELProfile, AbsentValuesGiveTheDefaultsAndOutOfRangeOnesAreIgnored) {
    {
        // The writer closes with this block, before the profile reads. The 3 and the 2 lie outside
        // their ranges and give way to the defaults, while 7 counts as true.
        Persist key(Key, Persist::kWrite);
        key.WriteDword("ViewMultipleDictionaries", 3);
        key.WriteDword("ViewLengthGroupingSense", 2);
        key.WriteDword("OutputUpper", 0);
        key.WriteDword("ViewSorting", 7);
    }
    const QELViewProfileWindows profile(Key);
    EXPECT_EQ(profile.viewMultipleDictionaries, QELSuppressDuplicates);
    EXPECT_EQ(profile.viewLengthGroupingSense, 0);
    EXPECT_TRUE(profile.outputLower);
    EXPECT_FALSE(profile.outputUpper);
    EXPECT_TRUE(profile.viewSorting);
    EXPECT_EQ(profile.expansionAt, "[aeiou]");
    EXPECT_EQ(profile.expansionHash, "[^aeiou]");
    EXPECT_TRUE(profile.ignoreUnusedPunctuation);
    EXPECT_EQ(profile.fontOutputAnnotation.font.italic, 255);
    EXPECT_EQ(profile.fontPrinting.font.height, -13);
    EXPECT_EQ(profile.definitionHighlightFont.textColour, ui::Rgb(255, 0, 0));
    EXPECT_EQ(profile.definitionBackgroundColour, ui::Rgb(255, 255, 255));
    EXPECT_EQ(profile.DefinitionDictionaries().Spec(),
              ResolveProgramPath(QELViewProfileWindows::DefaultDefinitionDictionary));

    Persist negative(Key, Persist::kWrite);
    negative.WriteDword("ViewMultipleDictionaries", -1);
    negative.WriteDword("ViewLengthGroupingSense", -1);
    // This writer is still open when the next profile loads, hence the flush. -1 is a valid sense
    // but not a valid choice for the dictionaries.
    negative.Flush();
    const QELViewProfileWindows again(Key);
    EXPECT_EQ(again.viewMultipleDictionaries, QELSuppressDuplicates);
    EXPECT_EQ(again.viewLengthGroupingSense, -1);
}

TEST_F(QELProfile, SaveWritesOneGroupAndTheDefinitionDictionariesWithAbsolutePaths) {
    {
        Persist key(Key, Persist::kWrite);
        key.WriteString("ViewDefinitionDictionary", "Dictionaries/a.kzd;Dictionaries/b.kzd");
    }
    QELViewProfileWindows profile(Key);
    profile.viewMultipleDictionaries = QELActiveOnly;
    profile.outputLower = false;
    // outputLower belongs to another group, so its change must not be stored, and 99 names no
    // group that would store it. The relative paths come back with the program folder in front.
    profile.Save(QELDictionaryGroup);
    profile.Save(99);

    const Persist key(Key, Persist::kRead);
    int multiple = 0;
    EXPECT_TRUE(key.ReadDword("ViewMultipleDictionaries", multiple));
    EXPECT_EQ(multiple, QELActiveOnly);
    std::string spec;
    ASSERT_TRUE(key.ReadString("ViewDefinitionDictionary", spec));
    EXPECT_EQ(spec, ProgramFolder() + "Dictionaries/a.kzd;" + ProgramFolder() + "Dictionaries/b.kzd");
    int lower = 1;
    EXPECT_FALSE(key.ReadDword("OutputLower", lower));
}

TEST_F(QELProfile, LoadingThePatternSettingsDiscardsADocumentsValues) {
    {
        Persist key(Key, Persist::kWrite);
        key.WriteString("ExpansionHash", "[xyz]");
        key.WriteDword("VariablesExclusive", 0);
    }
    QELViewProfileWindows profile(Key);
    EXPECT_EQ(profile.expansionHash, "[xyz]");
    EXPECT_FALSE(PatternVariablesExclusive);
    // Neither value is saved: loading must replace [q] by the default, as ExpansionAt is not
    // stored, and read the exclusive flag back from its stored 0.
    profile.expansionAt = "[q]";
    PatternVariablesExclusive = true;
    profile.LoadPatternSettings();
    EXPECT_EQ(profile.expansionAt, "[aeiou]");
    EXPECT_FALSE(PatternVariablesExclusive);

    profile.expansionAt = "[pq]";
    profile.Save(QELPatternGroup);
    EXPECT_EQ(QELViewProfileWindows(Key).expansionAt, "[pq]");
}

TEST(QELFollowFont, TheFollowerTakesOnlyWhatItSharedWithTheLeader) {
    FontRecord results;
    ParseFontRecord("0,0,0,-16,0,0,0,400,0,0,0,0,0,0,0,49,Courier New", results);
    FontRecord annotation;
    ParseFontRecord("0,0,255,-16,0,0,0,400,255,0,0,0,0,0,0,49,Courier New", annotation);
    FontRecord arial = results;
    arial.font.SetFaceName("Arial");
    arial.font.height = -20;
    // The arguments are the leader before, the leader after and the follower. Face and height
    // matched the old leader and change to Arial and -20; italic and colour differed and stay.
    FollowFont(results, arial, annotation);
    EXPECT_EQ(annotation.font.faceName, "Arial");
    EXPECT_EQ(annotation.font.height, -20);
    EXPECT_EQ(annotation.font.italic, 255);
    EXPECT_EQ(annotation.textColour, ui::Rgb(0, 0, 255));
    FollowFont(arial, results, annotation);
    EXPECT_EQ(annotation.font.faceName, "Courier New");

    annotation.font.SetFaceName("Times New Roman");
    FollowFont(results, arial, annotation);
    EXPECT_EQ(annotation.font.faceName, "Times New Roman");
}
