/*
 * Checks how a light finds, encodes, scores and commits answers using word lists and clue
 * databases. A typical test builds a small grid, names its dictionaries in one string separated by
 * ';', types letters into a light and then asks the light for an answer or the next fill. Answers
 * keep the spelling of the word list, such as "cat", while the letters in the grid are capitals,
 * such as "CAT". Dictionary lists are released through a static call, so they are shared beyond a
 * single grid and have to be let go between tests that use other words.
 */
#include "../clues/ClueTesting.h"
#include "FillTesting.h"

#include "DictionaryTesting.h"
#include "clues/KZDatabaseList.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/KillList.h"
#include "document/Gimmick.h"
#include "fill/FillerLargeMemory.h"

#include <gtest/gtest.h>

#include <string>
#include <vector>

using namespace fill_testing;

namespace {

// Gives each test a one-light grid on demand and drops the dictionary lists afterwards, so that
// words loaded by one test do not reach the next.
class LightDictionaryTest : public ::testing::Test {
protected:
    void TearDown() override { KZDictionaryList::ReleaseAll(); }

    // One across light of `length` cells with its letters typed in ("." for none).
    Light* Across(Grid& grid, const std::string& letters, const std::string& spec) {
        // A light is given as first cell, last cell and step, each as x then y. "CAT" gives {0, 0,
        // 2, 0, 1, 0}: from column 0 to column 2 of row 0, moving right.
        BarredGrid(grid, static_cast<int>(letters.size()), 1, {{0, 0, static_cast<int>(letters.size()) - 1, 0, 1, 0}});
        // With an empty spec no dictionary is set at all, which is how the tests get a light
        // without any word list.
        if (!spec.empty()) grid.SetDictionary(spec, false);
        Light* light = grid.Lights().front();
        // SetText drops trailing full stops, so "..." stores no text and "CA." stores "CA". The
        // light still has three cells, and the missing letters count as unknown.
        light->SetText(letters);
        grid.Refresh();
        return light;
    }
};

// The order of choice is a word that fits the letters, taken from the first dictionary that has
// one, then the letters themselves. Under a gimmick the letters are no fallback, because the
// answer then differs from what the grid shows, and a question mark stands for each letter
// instead.
TEST_F(LightDictionaryTest, AnswerIsTheFirstFittingWordOrTheLettersAsAFallback) {
    struct Case {
        const char* name;
        std::vector<std::vector<std::string>> dictionaries;
        const char* letters;
        int gimmick;
        const char* answer;
    };
    // In {"dog", "tac"} no word fits CAT, but C, A and T all occur in the list, so the fallback is
    // plain "CAT". With {"dog"} alone none of the three occurs, and each gets a backslash. "tac"
    // fits the reversible gimmick because it reads CAT backwards.
    const Case cases[] = {
        {"first word of the letters", {{"cat", "cot"}}, "CAT", kGimmickNone, "cat"},
        {"a later dictionary", {{"dog"}, {"cat"}}, "CAT", kGimmickNone, "cat"},
        {"no word: the letters", {{"dog", "tac"}}, "CAT", kGimmickNone, "CAT"},
        {"letters the dictionary lacks are escaped", {{"dog"}}, "CAT", kGimmickNone, "\\C\\A\\T"},
        {"no word under a gimmick", {{"dog"}}, "CAT", kGimmickReversible, "???"},
        {"a reversed word", {{"tac"}}, "CAT", kGimmickReversible, "tac"},
    };
    for (const Case& c : cases) {
        std::string spec;
        // Each word list gets a name of its own, d0, d1 and so on, and the order in the spec is
        // the order of search. For {{"dog"}, {"cat"}} nothing fits in d0, so the answer comes from
        // d1.
        for (std::size_t k = 0; k < c.dictionaries.size(); ++k)
            spec += (k ? ";" : "") + WordList(c.dictionaries[k], "d" + std::to_string(k));
        Grid grid;
        Light* light = Across(grid, c.letters, spec);
        if (c.gimmick != kGimmickNone) light->SetGimmick(c.gimmick, Light::SettingChange::Load);
        // The dirty flag is what makes Answer(true) work the answer out again. The call clears the
        // flag, as checked below.
        light->SetTextDirty(true);
        EXPECT_EQ(light->Answer(true), std::string(c.answer)) << c.name;
        EXPECT_FALSE(light->TextDirty()) << c.name;
        // The next case uses the names d0 and d1 again for other words, so the lists are released
        // here and not just at the end of the test.
        KZDictionaryList::ReleaseAll();
    }
}

// Every cell of the across light is crossed, so each may hold the misprint; the answer must be a
// word that the misprint turns into the grid's letters, never the letters left unchanged.
TEST_F(LightDictionaryTest, AMisprintLightsAnswerIsMisprinted) {
    // With only "cat" for CAT no letter would have changed, so there is no answer. For COT the
    // word "cot" is passed over for the same reason, and "cat" is chosen: its A misprinted as O
    // gives COT.
    const struct {
        const char* name;
        std::vector<std::string> words;
        const char* letters;
        const char* answer;
    } cases[] = {
        {"the letters unchanged are no answer", {"cat"}, "CAT", "???"},
        {"the word whose A became the grid's letter", {"cat", "cot"}, "COT", "cat"},
    };
    for (const auto& c : cases) {
        Grid grid;
        BarredGrid(grid, 3, 3, {{0, 0, 2, 0, 1, 0}, {0, 0, 0, 2, 0, 1}, {1, 0, 1, 2, 0, 1}, {2, 0, 2, 2, 0, 1}});
        grid.SetDictionary(WordList(c.words), false);
        Light* light = LightAt(grid, 0, 0, true);
        light->SetGimmick(kGimmickMisprint, Light::SettingChange::Load);
        // Slot 0 holds the correct letter, A, that gets misprinted. Slot 1, the letter it turns
        // into, is left unset, so the O in COT is accepted.
        light->SetGimmickLetters(0, std::string("A"), Light::SettingChange::Load);
        light->SetText(c.letters);
        grid.Refresh();
        light->SetTextDirty(true);
        EXPECT_EQ(light->Answer(true), std::string(c.answer)) << c.name;
        KZDictionaryList::ReleaseAll();
    }
}

// "cat" would fit CA., but a light with an unknown letter is not looked up, so the answer it
// already has must survive.
TEST_F(LightDictionaryTest, AnIncompleteLightKeepsItsAnswer) {
    Grid grid;
    Light* light = Across(grid, "CA.", WordList({"cat"}));
    light->SetAnswer(std::string("old"));
    // Marked dirty so that the answer is kept because of the missing letter and not because
    // nothing had changed.
    light->SetTextDirty(true);
    EXPECT_EQ(light->Answer(true), std::string("old"));
}

// A result of 0 means that one code per letter was written, followed by 255 as the end mark; 254
// stands for an unknown letter. CAT becomes 2, 0, 19, 255, which is four bytes, so a buffer of
// three fails with 3. A character outside the dictionary's alphabet gives 2. In ".A." the last
// cell is still encoded, although SetText drops the trailing full stop.
TEST_F(LightDictionaryTest, LettersAreEncodedForTheDictionary) {
    struct Case {
        const char* name;
        const char* letters;
        int size;
        int result;
        std::vector<unsigned char> codes;
    };
    // The dictionary's letters A to Z are indexes 0 to 25.
    const Case cases[] = {
        {"known letters", "CAT", 51, 0, {2, 0, 19, 255}},
        {"unknown letters", ".A.", 51, 0, {254, 0, 254, 255}},
        {"a character the dictionary lacks", "C3T", 51, 2, {}},
        {"a buffer too small", "CAT", 3, 3, {}},
    };
    // Two words of 13 letters cover the whole alphabet, which fixes the index of each letter.
    const std::string spec = WordList({"abcdefghijklm", "nopqrstuvwxyz"});
    for (const Case& c : cases) {
        Grid grid;
        Light* light = Across(grid, c.letters, spec);
        // The filler value 99 is none of the expected codes, so a byte that was never written
        // shows up in the comparison.
        std::vector<unsigned char> buffer(static_cast<std::size_t>(c.size), 99);
        EXPECT_EQ(light->EncodeLetters(0, buffer.data(), c.size), c.result) << c.name;
        // After a failure the contents of the buffer are not part of the contract. On success the
        // buffer is cut to the codes and the end mark, since the bytes after them are of no
        // interest.
        if (c.result == 0) {
            buffer.resize(c.codes.size());
            EXPECT_EQ(buffer, c.codes) << c.name;
        }
    }
}

// CheckLetters returns a number for the kind of problem and appends the reason to the message, so
// the caller can put a name in front. The appended text starts with a blank for that purpose,
// which is why it leads the message when the string was empty.
TEST_F(LightDictionaryTest, CheckLettersNamesWhatCannotBeEncoded) {
    const std::string spec = WordList({"abcdefghijklm", "nopqrstuvwxyz"});
    Grid long51;
    Light* light = Across(long51, std::string(51, '.'), spec);
    std::string message = "Light";
    EXPECT_EQ(light->CheckLetters(message), 3);
    EXPECT_EQ(message, "Light (too many characters in light)");

    Grid crossed;
    BarredGrid(crossed, 3, 3, {{0, 1, 2, 1, 1, 0}, {1, 0, 1, 2, 0, 1}});
    crossed.SetDictionary(spec, false);
    // Cell (1, 1) is where the two lights cross. Two full stops in it mean two unknown letters in
    // one cell, which is reported as 1.
    crossed.CellAt(1, 1)->SetText(std::string(".."), 0);
    crossed.Refresh();
    message.clear();
    EXPECT_EQ(LightAt(crossed, 0, 1, true)->CheckLetters(message), 1);
    EXPECT_EQ(message, " (more than one match-all in a cell)");

    Grid symbol;
    message.clear();
    EXPECT_EQ(Across(symbol, "A?", spec)->CheckLetters(message), 2);
    EXPECT_EQ(message, " (non-alphabetic characters in light)");
}

// The first dictionary decides the form of a letter, here capitals. Characters it does not know,
// and everything when there is no dictionary, come back unchanged.
TEST_F(LightDictionaryTest, LettersTakeTheFirstDictionarysForm) {
    Grid grid;
    Light* light = Across(grid, "..", WordList({"ab"}));
    EXPECT_EQ(light->MapLetterCode('a'), 'A');
    EXPECT_EQ(light->MapLetterCode('?'), '?');
    Grid bare;
    EXPECT_EQ(Across(bare, "..", "")->MapLetterCode('a'), 'a');
    EXPECT_EQ(bare.Lights().front()->AnswerToText("a.b"), "a.b");
    // The hyphen and the escaped full stop are punctuation and vanish. The bare full stop is an
    // unknown letter and stays, and the escaped question mark loses its backslash: a, b, c, '.',
    // '?' give "ABC.?".
    EXPECT_EQ(light->AnswerToText("a-b\\.c.\\?"), "ABC.?");
}

// The unreadable first entry is passed over but still counts as a position, so the index reported
// for the second list is 1 and not 0. With no dictionary the result is NoWordScore.
TEST_F(LightDictionaryTest, LookupWordScoresInTheFirstDictionaryThatCan) {
    Grid grid;
    Light* light = Across(grid, "CAT", "/nowhere/first.kzd;" + WordList({"cat", "cot"}, "second"));
    int index = -1;
    EXPECT_NE(light->LookupWord(&index), Light::NoWordScore);
    EXPECT_EQ(index, 1);
    Grid none;
    EXPECT_EQ(Across(none, "CAT", "")->LookupWord(&index), Light::NoWordScore);
}

class NextFillTest : public LightDictionaryTest {
protected:
    // Asks for the next word several times and collects the answer left in slot 0 after each step.
    // The steps build on one another, so the result shows the order of the words and where the
    // walk starts again. A step that leaves no fill is recorded as "-".
    std::vector<std::string> Sequence(Light* light, KillList* kills, int steps) {
        std::vector<std::string> answers;
        for (int k = 0; k < steps; ++k) {
            EXPECT_EQ(light->FindNextFill(kills, Light::FillChoice::NextWord), 1);
            answers.push_back(light->FillAnswerText(0).value_or("-"));
        }
        return answers;
    }
};

// The walk goes through the first list, on into the second and then back to the start, so the
// fourth step gives "ant" again with dictionary index 0. The stored fill keeps both forms: the
// answer "ant" and the grid letters "ANT".
TEST_F(NextFillTest, NextFillWalksTheWordsAndWrapsRound) {
    Grid grid;
    Light* light = Across(grid, "...", WordList({"ant", "bee"}, "one") + ";" + WordList({"cat"}, "two"));
    EXPECT_EQ(Sequence(light, nullptr, 4), (std::vector<std::string>{"ant", "bee", "cat", "ant"}));
    EXPECT_EQ(light->StoredFill(0)->text, std::string("ANT"));
    EXPECT_EQ(light->StoredFill(0)->dictionary, 0);
}

// A killed word is stepped over without using up a step, so four steps still give four answers. A
// letter typed in the light filters the list in the same way: B.. leaves "bee" and "bet", and the
// third step wraps.
TEST_F(NextFillTest, KilledWordsAndLettersInTheLightAreRespected) {
    Grid grid;
    Light* light = Across(grid, "...", WordList({"ant", "bee", "bet", "cat"}));
    KillListWindows kills;
    kills.Add("bee");
    EXPECT_EQ(Sequence(light, &kills, 4), (std::vector<std::string>{"ant", "bet", "cat", "ant"}));
    Grid known;
    Light* b = Across(known, "B..", WordList({"ant", "bee", "bet", "cat"}));
    EXPECT_EQ(Sequence(b, nullptr, 3), (std::vector<std::string>{"bee", "bet", "bee"}));
}

TEST_F(NextFillTest, CrossingFillsNarrowTheWordsAndAFullyCrossedLightOverridesThem) {
    Grid grid;
    BarredGrid(grid, 3, 3, {{0, 0, 2, 0, 1, 0}, {0, 0, 0, 2, 0, 1}, {1, 0, 1, 2, 0, 1}});
    grid.SetDictionary(WordList({"ant", "cow", "cub", "ox", "at"}), false);
    Light* across = LightAt(grid, 0, 0, true);
    Light* first = LightAt(grid, 0, 0, false);
    // The fill's letters CAT put a C in cell (0, 0), which the across light shares. Of the
    // three-letter words that leaves "cow" and "cub"; "ox" and "at" are too short for the light
    // anyway.
    first->SetFill(0, std::string("cat"), std::nullopt, std::string("CAT"), 0);
    EXPECT_EQ(Sequence(across, nullptr, 3), (std::vector<std::string>{"cow", "cub", "cow"}));
    // Every letter comes from a crossing fill: the light's own letters decide, and the crossing
    // fills it no longer agrees with go.
    Grid two;
    BarredGrid(two, 2, 3, {{0, 0, 1, 0, 1, 0}, {0, 0, 0, 2, 0, 1}, {1, 0, 1, 2, 0, 1}});
    two.SetDictionary(WordList({"at", "co", "cat", "oxo"}), false);
    LightAt(two, 0, 0, false)->SetFill(0, std::string("cat"), std::nullopt, std::string("CAT"), 0);
    LightAt(two, 1, 0, false)->SetFill(0, std::string("oxo"), std::nullopt, std::string("OXO"), 0);
    Light* pair = LightAt(two, 0, 0, true);
    // Both cells get a letter from a crossing fill, C and O, so there is nothing left to choose.
    // The call still returns 1 but stores no fill.
    EXPECT_EQ(pair->FindNextFill(nullptr, Light::FillChoice::NearestUnchCommonality), 1);
    EXPECT_FALSE(pair->StoredFill(0));
    // Stepping by word ignores the two crossing letters here and takes "at", the first word of two
    // letters. A disagrees with the C of CAT and T with the O of OXO, so both crossing fills are
    // removed.
    ASSERT_EQ(pair->FindNextFill(nullptr, Light::FillChoice::NextWord), 1);
    EXPECT_EQ(pair->FillAnswerText(0), std::string("at"));
    EXPECT_FALSE(LightAt(two, 0, 0, false)->StoredFill(0));
    EXPECT_FALSE(LightAt(two, 1, 0, false)->StoredFill(0));
}

// A result of 1 does not promise a stored fill: with CAT already typed there is nothing to fill
// in. A light of 51 cells is beyond the length allowed and gives 0.
TEST_F(NextFillTest, RefillWithEveryLetterKnownStoresNothingAndTooLongFails) {
    Grid grid;
    Light* light = Across(grid, "CAT", WordList({"cat"}));
    EXPECT_EQ(light->FindNextFill(nullptr, Light::FillChoice::NearestUnchCommonality), 1);
    EXPECT_FALSE(light->StoredFill(0));
    Grid long51;
    EXPECT_EQ(Across(long51, std::string(51, '.'), WordList({"cat"}, "other"))
                  ->FindNextFill(nullptr, Light::FillChoice::NextWord),
              0);
}

TEST_F(NextFillTest, RefillChoosesTheWordNearestTheUnchCommonality) {
    Grid grid;
    Light* light = Across(grid, "...", WordList({"aaa", "aab", "aba", "baa", "zzq"}));
    ASSERT_EQ(light->FindNextFill(nullptr, Light::FillChoice::NearestUnchCommonality), 1);
    const KZDictionaryList& list = *light->Dictionaries();
    const long long target = grid.SettingValue(GridSetting::UnchCommonality);
    const std::string chosen = *light->FillAnswerText(0);
    // The chosen word is compared with every word in the list, itself included. The test uses
    // "less or equal", so it holds whichever of several equally near words is taken.
    for (const char* word : {"aaa", "aab", "aba", "baa", "zzq"})
        EXPECT_LE(std::llabs(target - list.Commonality(0, chosen)), std::llabs(target - list.Commonality(0, word)))
            << word;
}

// Committing moves slot 0 into the light and empties the slot. The full stop of "st. ives" is
// escaped, since a bare one would mean an unknown letter. The comment joins the dictionary's name
// and the note as "places - a town", and with no clue database the clue and explanation end up as
// empty strings.
TEST_F(LightDictionaryTest, CommitWithoutClueDatabaseEscapesFullStops) {
    Grid grid;
    Light* light = Across(grid, "......", WordList({"stives"}, "places"));
    light->SetFill(0, std::string("st. ives"), std::string("a town"), std::string("STIVES"), 0);
    KZDatabaseList databases;
    light->CommitFill(0, RenewNothing, databases);
    EXPECT_EQ(light->Answer(false), std::string("st\\. ives"));
    EXPECT_EQ(light->Text(), std::string("STIVES"));
    EXPECT_EQ(light->Comment(), std::string("places - a town"));
    EXPECT_EQ(light->Clue(), std::string());
    EXPECT_EQ(light->Explanation(), std::string());
    EXPECT_FALSE(light->StoredFill(0));
}

// A light without dictionaries of its own hands out the grid's list object itself, hence the
// comparison of pointers. Once it has its own, it hands out a different list.
TEST_F(LightDictionaryTest, OwnDictionariesComeBeforeTheGrids) {
    Grid grid;
    Light* light = Across(grid, "...", WordList({"abc"}, "grid"));
    EXPECT_EQ(light->Dictionaries(), grid.DictionaryList(true));
    EXPECT_TRUE(light->SetDictionary(WordList({"xyz"}, "own"), Light::SettingChange::Load));
    EXPECT_NE(light->Dictionaries(), grid.DictionaryList(true));
    EXPECT_EQ(light->FirstInvalidDictionary(), nullptr);
    // A list that cannot be opened makes the call return false, but the setting is kept: the next
    // line finds the bad entry.
    EXPECT_FALSE(light->SetDictionary(std::string("/nowhere/missing.kzd"), Light::SettingChange::Load));
    ASSERT_NE(light->FirstInvalidDictionary(), nullptr);
    std::string name;
    Light* bad = nullptr;
    // The light's own list is checked too. The result 4 comes with the file's name and the light
    // that asks for it, even though the grid's list can be read.
    EXPECT_EQ(grid.CheckDictionaries(WordList({"abc"}, "context"), &name, &bad), 4);
    EXPECT_EQ(bad, light);
    EXPECT_EQ(name, "/nowhere/missing.kzd");
}

// The results tell the cases apart: 1 when the grid's list was replaced by the readable fallback,
// 0 when the grid's list is fine, and 2 when neither can be read.
TEST_F(LightDictionaryTest, AnUnreadableAcrossListGivesWayToThePuzzleTypes) {
    Grid grid;
    Across(grid, "...", "");
    EXPECT_FALSE(grid.SetDictionary(std::string("/nowhere/a.kzd"), false));
    std::string name;
    Light* bad = nullptr;
    const std::string context = WordList({"abc"}, "context");
    EXPECT_EQ(grid.CheckDictionaries(context, &name, &bad), 1);
    EXPECT_EQ(grid.DictionarySpec(true), context);
    // The grid now holds the readable fallback from the call before, so the unreadable one given
    // here does no harm and the result is 0.
    EXPECT_EQ(grid.CheckDictionaries("/nowhere/b.kzd", &name, &bad), 0);
    EXPECT_TRUE(grid.SetDictionary(std::string("/nowhere/a.kzd"), false) == false);
    EXPECT_EQ(grid.CheckDictionaries("/nowhere/b.kzd", &name, &bad), 2);
    EXPECT_EQ(name, "/nowhere/a.kzd");
}

// Without a fallback, as when a crossword opens, nothing changes: the crossword keeps the list it
// names and every stored fill, and the count of fills.
TEST_F(LightDictionaryTest, AnUnreadableAcrossListWithoutAFallbackKeepsTheSettingAndTheFills) {
    Grid grid;
    Light* light = Across(grid, "...", "");
    grid.SetDictionary(std::string("/nowhere/a.kzd"), false);
    light->SetFillField(0, Light::FillField::Answer, std::string("CAT"));
    light->SetFillField(1, Light::FillField::Answer, std::string("DOG"));
    // The counter is set to match the two slots filled above. It must still read 2 after the
    // check, and it falls to 1 once a change of list has cleared the slots.
    grid.SetFillCounters(1, 2);
    std::string name;
    Light* bad = nullptr;
    EXPECT_EQ(grid.CheckDictionaries(std::nullopt, &name, &bad), 2);
    EXPECT_EQ(name, "/nowhere/a.kzd");
    EXPECT_EQ(grid.DictionarySpec(true), "/nowhere/a.kzd");
    ASSERT_NE(light->StoredFill(1), nullptr);
    EXPECT_EQ(light->StoredFill(1)->answer, "DOG");
    EXPECT_EQ(grid.FillCount(), 2);
    // A change of list does clear the fills: then none is counted either.
    grid.SetDictionary(WordList({"abc"}, "other"), true);
    EXPECT_EQ(light->StoredFill(0), nullptr);
    EXPECT_EQ(grid.FillCount(), 1);
}

// The hyphen and the blank in "A-B C" are not letters of the first dictionary, so they use up no
// light. The three across lights get A, B and C in turn, and the down lights get empty strings.
TEST_F(LightDictionaryTest, DistributedLettersSkipWhatTheFirstDictionaryCannotSpell) {
    Grid grid;
    BlockedGrid(grid, {"...", "...", "..."});
    grid.SetDictionary(WordList({"abc"}), false);
    grid.SetGimmick(4, false, true);
    grid.SetGimmickLetters(0, std::string("A-B C"), false, true);
    std::vector<std::string> given;
    // Across lights are read first, by row, and then down lights, by column, which matches the
    // order in which the letters are given out.
    for (bool across : {true, false})
        for (int k = 0; k < 3; ++k) {
            std::string letters;
            grid.LightGimmick(*LightAt(grid, across ? 0 : k, across ? k : 0, across), &letters);
            given.push_back(letters);
        }
    EXPECT_EQ(given, (std::vector<std::string>{"A", "B", "C", "", "", ""}));
}

}  // namespace

namespace {

TEST(CommitFromClueDatabase, ARandomClueOfTheLettersBecomesTheLightsClue) {
    const std::string path = testing_clues::MakeTestFolder() + "/clues.lvc";
    // With a single record for STIVES the random choice can have just one outcome. Its clue is
    // rich text, and the light must receive it without the formatting.
    testing_clues::MakeDatabase(
        path, {{"STIVES", "{\\rtf1 Cornish {\\b town}}", "St. Ives", testing_clues::DaysAgoText(50), 0, "seaside"}});
    Grid grid;
    BarredGrid(grid, 6, 1, {{0, 0, 5, 0, 1, 0}});
    ASSERT_TRUE(grid.SetDictionary(WordList({"stives"}, "places") + ";" + path, false));
    Light* light = grid.Lights().front();
    light->SetFill(0, std::string("stives"), std::string("a town"), std::string("STIVES"), 0);
    KZDatabaseList databases;
    // The record found by the letters STIVES takes precedence over the fill: its "St. Ives"
    // replaces "stives", and its "seaside" replaces the dictionary name and note as the comment.
    light->CommitFill(0, RenewNothing, databases);
    EXPECT_EQ(light->Answer(false), std::string("St\\. Ives"));
    EXPECT_EQ(light->Clue(), std::string("Cornish town"));
    EXPECT_EQ(light->Comment(), std::string("seaside"));
    EXPECT_EQ(light->Explanation(), std::string());
    EXPECT_EQ(light->Text(), std::string("STIVES"));
    // The spec names a word list and a clue file, and just the clue file ends up in the database
    // list.
    EXPECT_EQ(databases.GetDatabases(), path);
    KZDictionaryList::ReleaseAll();
}

}  // namespace

namespace {

// A file that is no dictionary: nothing is read from it and nothing fails loudly.
TEST(DamagedDictionary, LightsAndTheFillerTreatItAsUnreadable) {
    const std::string path = testing_dictionary::MakeTestFolder() + "/damaged.kzd";
    testing_dictionary::WriteBytes(path, std::vector<unsigned char>(300, 0xA5));
    Grid grid;
    BlockedGrid(grid, {"CAT", "...", "..."});
    EXPECT_FALSE(grid.SetDictionary(path, false));
    Light* light = LightAt(grid, 0, 0, true);
    light->SetTextDirty(true);
    // The light is complete, and a readable dictionary would at least give the letters back as a
    // fallback. Without one there is no answer at all.
    EXPECT_FALSE(light->Answer(true));
    EXPECT_EQ(light->FindNextFill(nullptr, Light::FillChoice::NextWord), 0);
    EXPECT_EQ(light->MapLetterCode('c'), 'c');
    int index = -1;
    EXPECT_EQ(light->LookupWord(&index), Light::NoWordScore);
    std::string message;
    // With no alphabet to check against, the letters are reported under the same number as
    // characters a dictionary lacks.
    EXPECT_EQ(light->CheckLetters(message), 2);
    FillerLargeMemory filler(grid, nullptr, {});
    filler.Prepare(grid.Lights(), false);
    EXPECT_EQ(filler.PrepareLexicons(0), FillStepCode::Back);
    KZDictionaryList::ReleaseAll();
}

}  // namespace
