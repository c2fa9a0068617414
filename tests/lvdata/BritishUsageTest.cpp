/*
 * Checks how British words and phrases are gathered from three JSON lists into one vector of
 * entries. The British list gives its keys, the American list the equivalents named in its notes,
 * and the list of differing meanings can give either. Most tests parse the same three samples
 * through Parsed and look for entries that must or must not be there. The last one covers input
 * that fails, and reading the lists from files.
 */
#include "BritishUsage.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <filesystem>
#include <fstream>
#include <string>
#include <vector>

namespace {

// The British list: spellings joined by commas and slashes, asides in brackets, a prefix, an
// infinitive and a verb cut off before its object; notes that call an entry unfit or unknown.
const char* const kBritishList = R"json({
  "car park": "area where cars are parked (US usually parking lot)",
  "postbox, post box": "box in the street for outgoing mail",
  "off-licence / offie": "a shop selling alcohol (US liquor store)",
  "crack on(-to)": "to get on with something",
  "half-": "thirty minutes past the hour",
  "to queue": "to wait in line",
  "chat up with": "to flirt with",
  "arse over tit": "(vulgar) to fall head over heels",
  "jam sandwich": "(slang) police car",
  "mole grips": "trade name for Vise-Grips",
  "y-fronts": "men's briefs; originally a trademark",
  "communication cord": "near obsolete term for the emergency brake on a train",
  "call minder": "(rare) telephone message recorder",
  "naff off": "(dated) go away",
  "rumpy pumpy": "sexual intercourse, used jokingly"
})json";

// The American list: British equivalents in brackets after "UK", with qualifiers, remarks, capitals
// and long descriptions; asides that name other words; notes without an equivalent.
const char* const kAmericanList = R"json({
  "dish towel": "(UK: tea towel)",
  "breadbox": "a box for keeping bread (UK: usually bread bin)",
  "public holiday": "(UK: bank holiday, although public holiday is also used, more formally)",
  "band-aid": "(trademark) bandage (UK: Elastoplast (trademark), plaster)",
  "zucchini": "(UK: courgette, closely related to the larger marrow)",
  "play hooky": "(UK also: skive, bunk off or playing wag)",
  "two cents": "(UK similar: two pence, tuppence worth)",
  "mailman": "(UK: see mail carrier)",
  "sidewalk": "(UK: pavement, footpath or legally footway)",
  "drugstore": "(UK approx.: chemist or \"corner shop\")",
  "bellhop": "a hotel porter",
  "mom": 7
})json";

// Words whose meaning differs: a British note makes the key British usage, and an American note
// names British equivalents; a common or British note's asides explain.
const char* const kDifferentMeanings = R"json({
  "grammar school": {"American English": "elementary school", "British English": "a selective state school"},
  "public school": {"American English": "a state school (UK: state school)", "Common": "a school"},
  "graze": {"Common": "to feed (livestock) with grass (UK: at grass)"},
  "boob tube": {"American English": "(slang) television", "British English": "(slang) a strapless top"},
  "home run": {"American English": "a four-base hit"},
  "fanny": "not an object of notes"
})json";

std::vector<std::string> Parsed() {
    std::vector<std::string> entries;
    // An ASSERT cannot be used in a function that returns a value, so after a failed parse the
    // tests go on with whatever was gathered. Success here also shows that a value of the wrong
    // type, such as the 7 for "mom", does not fail the whole list.
    EXPECT_TRUE(ParseBritishUsage(kBritishList, kAmericanList, kDifferentMeanings, entries));
    return entries;
}

}  // namespace

TEST(BritishUsageTest, TheBritishListsKeysAreTakenInEachSpellingWithoutAsidesPrefixesOrCutOffVerbs) {
    const std::vector<std::string> entries = Parsed();
    for (const char* taken : {"car park", "postbox", "post box", "off-licence", "offie", "crack on", "queue"})
        EXPECT_NE(std::find(entries.begin(), entries.end(), taken), entries.end()) << taken;
    // Both the raw key and its trimmed form are looked for: "half-" must not come in as "half"
    // either, and "to queue" must come in only without its "to".
    for (const char* left : {"half-", "half", "to queue", "chat up with", "crack on(-to)"})
        EXPECT_EQ(std::find(entries.begin(), entries.end(), left), entries.end()) << left;
}

// The telling word may stand anywhere in the note: "(vulgar)" opens one, while "originally a
// trademark" closes another and "near obsolete" has no brackets.
TEST(BritishUsageTest, AnEntryWhoseNoteCallsItUnfitUnknownOrATradeNameIsNotTaken) {
    const std::vector<std::string> entries = Parsed();
    for (const char* left : {"arse over tit", "jam sandwich", "mole grips", "y-fronts", "communication cord",
                             "call minder", "naff off", "rumpy pumpy"})
        EXPECT_EQ(std::find(entries.begin(), entries.end(), left), entries.end()) << left;
}

TEST(BritishUsageTest, TheAmericanNotesGiveTheBritishEquivalentsTheyNameAfterUk) {
    const std::vector<std::string> entries = Parsed();
    // Qualifiers are dropped and alternatives split: "usually bread bin" gives "bread bin", and
    // "pavement, footpath or legally footway" gives three entries. From "Elastoplast (trademark),
    // plaster" just "plaster" is kept.
    for (const char* taken : {"tea towel", "bread bin", "bank holiday", "plaster", "courgette", "pavement", "footpath",
                              "footway", "chemist", "corner shop"})
        EXPECT_NE(std::find(entries.begin(), entries.end(), taken), entries.end()) << taken;
    // Remarks after the equivalents, trade names in capitals, descriptions, other words than the
    // British one, cross-references and notes that name no equivalent in brackets.
    for (const char* left :
         {"more formally", "public holiday", "Elastoplast", "closely related to the larger marrow", "skive",
          "playing wag", "two pence", "see mail carrier", "mail carrier", "hotel porter", "dish towel"})
        EXPECT_EQ(std::find(entries.begin(), entries.end(), left), entries.end()) << left;
}

TEST(BritishUsageTest, AWordWhoseMeaningDiffersIsBritishUsageWhenABritishNoteSaysWhatItMeansThere) {
    const std::vector<std::string> entries = Parsed();
    // "grammar school" is taken as a key because it has a British note; "state school" comes from
    // the brackets in the American note on "public school".
    for (const char* taken : {"grammar school", "state school"})
        EXPECT_NE(std::find(entries.begin(), entries.end(), taken), entries.end()) << taken;
    // "public school" has no British note, the British note on "boob tube" is marked as slang, and
    // "at grass" stands in a common note, whose brackets are not read for equivalents. The plain
    // string under "fanny" is passed over.
    for (const char* left : {"public school", "at grass", "boob tube", "home run", "fanny"})
        EXPECT_EQ(std::find(entries.begin(), entries.end(), left), entries.end()) << left;
}

TEST(BritishUsageTest, AListThatIsNoJsonObjectOrAMissingFileIsNoList) {
    std::vector<std::string> entries;
    // One bad list of the three is enough to fail the call: here an array, then an object cut off,
    // then empty text.
    EXPECT_FALSE(ParseBritishUsage("[\"car park\"]", kAmericanList, kDifferentMeanings, entries));
    EXPECT_FALSE(ParseBritishUsage(kBritishList, "{\"dish towel\": ", kDifferentMeanings, entries));
    EXPECT_FALSE(ParseBritishUsage(kBritishList, kAmericanList, "", entries));
    const std::filesystem::path folder = std::filesystem::path(LV_TEST_TMP_DIR) / "british usage";
    // A folder left from an earlier run would still hold the third list, and the check for a
    // missing file would then fail.
    std::filesystem::remove_all(folder);
    std::filesystem::create_directories(folder);
    // The stream is a temporary, closed at the end of the statement, so the file is complete
    // before it is read.
    std::ofstream(folder / "british_only.json") << kBritishList;
    std::ofstream(folder / "american_only.json") << kAmericanList;
    EXPECT_FALSE(ReadBritishUsage(folder.string(), entries)) << "the list of differing meanings is missing";
    std::ofstream(folder / "different_meanings.json") << kDifferentMeanings;
    // The failed calls above may have left entries behind, and the comparison below needs those of
    // this one read, in the same order as Parsed gives them.
    entries.clear();
    ASSERT_TRUE(ReadBritishUsage(folder.string(), entries));
    EXPECT_EQ(entries, Parsed());
}
