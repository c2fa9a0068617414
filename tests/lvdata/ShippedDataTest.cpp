#include "FillTesting.h"
#include "ShippedTesting.h"

#include "clues/KZDatabaseList.h"
#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"
#include "wordsearch/DefinitionDisplay.h"
#include "wordsearch/DefinitionOrder.h"

#include <gtest/gtest.h>

#include <algorithm>
#include <string>
#include <vector>

using namespace shipped_testing;

namespace {

class ShippedDataTest : public ::testing::Test {
protected:
    void TearDown() override { KZDictionaryList::ReleaseAll(); }
};

bool HasDefinition(const std::string& word, const std::string& gloss) {
    auto list = KZDictionaryList::Create(ShippedPath("Dictionaries/English Definitions.kzd"));
    std::vector<Definition> definitions;
    list->FindDefinitions(word, definitions);
    for (const Definition& d : definitions)
        if (d.Text.find(gloss) != std::string::npos) return true;
    return false;
}

TEST_F(ShippedDataTest, TheDefinitionDictionaryGivesWordNetsGlossesOfWordsAndPhrases) {
    EXPECT_TRUE(HasDefinition("cat", "feline mammal usually having thick soft fur and no ability to roar"));
    EXPECT_TRUE(HasDefinition("ice cream", "frozen dessert containing cream and sugar and flavoring"));
    EXPECT_TRUE(HasDefinition("icecream", "frozen dessert containing cream and sugar and flavoring"));
    EXPECT_FALSE(HasDefinition("zzzzqx", ""));
}

TEST_F(ShippedDataTest, DefinitionsAreLabelledWithTheirSenseNumbers) {
    auto list = KZDictionaryList::Create(ShippedPath("Dictionaries/English Definitions.kzd"));
    std::vector<Definition> definitions;
    list->FindDefinitions("bank", definitions);
    std::vector<std::string> senses;
    for (const Definition& d : definitions)
        for (std::size_t f = 0; f < d.Forms.size(); ++f)
            if (d.Forms[f] == "bank") senses.push_back(d.FormSuffixes[f]);
    EXPECT_GE(senses.size(), 10u);
    EXPECT_NE(std::find(senses.begin(), senses.end(), "1"), senses.end());
    EXPECT_NE(std::find(senses.begin(), senses.end(), "2"), senses.end());
}

TEST_F(ShippedDataTest, LookingUpBankListsItsSensesInOrderUnderOneDictionary) {
    auto list = KZDictionaryList::Create(ShippedPath("Dictionaries/English Definitions.kzd"));
    std::vector<Definition> definitions;
    list->FindDefinitions("bank", definitions);
    const DefinitionTreePlan plan =
        PlanDefinitionTree(definitions, "bank", nullptr, [](const Definition&) { return std::string("English"); });
    ASSERT_GE(plan.rows.size(), 11u);
    EXPECT_TRUE(plan.rows[0].group);
    EXPECT_EQ(std::count_if(plan.rows.begin(), plan.rows.end(), [](const auto& row) { return row.group; }), 1);
    EXPECT_EQ(NaturalCompare(plan.rows[1].text, "bank1"), 0) << plan.rows[1].text;
    EXPECT_EQ(NaturalCompare(plan.rows[2].text, "bank2"), 0) << plan.rows[2].text;
    EXPECT_EQ(plan.chosenRow, 1);

    definitions.clear();
    list->FindDefinitions("icecream", definitions);
    const DefinitionTreePlan phrase =
        PlanDefinitionTree(definitions, "icecream", nullptr, [](const Definition&) { return std::string(); });
    ASSERT_GE(phrase.chosenRow, 1);
    EXPECT_EQ(NaturalCompare(phrase.rows[phrase.chosenRow].text, "ice cream 1"), 0);
    EXPECT_NE(definitions[phrase.currentDefinition].Text.find("frozen dessert"), std::string::npos);
}

std::vector<std::string> Words(const std::string& dictionary, int length) {
    auto list = KZDictionaryList::Create(ShippedPath(dictionary));
    std::vector<std::string> words;
    InputEngine engine(list.get(), 0);
    if (!list->IsValid(0) || !engine.Start(length)) return words;
    for (const unsigned char* word = engine.Next(); word != nullptr && word[0] != 255; word = engine.Next())
        words.push_back(engine.RawText());
    return words;
}

bool Holds(const std::vector<std::string>& words, const std::string& word) {
    return std::find(words.begin(), words.end(), word) != words.end();
}

TEST_F(ShippedDataTest, EachDictionaryHoldsWhatItsTypeNeeds) {
    const std::vector<std::string> core8 = Words("Dictionaries/Core English.kzd", 8);
    EXPECT_TRUE(Holds(core8, "ice cream"));
    EXPECT_TRUE(Holds(core8, "absolute"));
    EXPECT_FALSE(Holds(core8, "Portugal")) << "capitalised words stay out of the English dictionaries";
    const std::vector<std::string> us8 = Words("Dictionaries/US Puzzle.kzd", 8);
    EXPECT_TRUE(Holds(us8, "Portugal")) << "names stay in the US dictionary";
    EXPECT_TRUE(Holds(us8, "ice cream"));
    EXPECT_TRUE(Holds(Words("Dictionaries/US Puzzle.kzd", 5), "color"));
    const std::vector<std::string> edited5 = Words("Dictionaries/Edited English.kzd", 5);
    EXPECT_FALSE(edited5.empty());
    EXPECT_FALSE(Holds(edited5, "house")) << "Core English has it";
    EXPECT_FALSE(Holds(Words("Dictionaries/Core English.kzd", 4), "cat's"));
}

// A grid of one across light with all letters but one known: its only fill is the phrase.
TEST_F(ShippedDataTest, CommittingAFillOfAPhraseKeepsItsBlankInTheAnswerAndEnumeration) {
    Grid grid;
    fill_testing::BlockedGrid(grid, {"ICECREA."});
    grid.SetDictionary(ShippedPath("Dictionaries/Core English.kzd"), false);
    ASSERT_EQ(grid.Lights().size(), 1u);
    Light* light = grid.Lights()[0];
    ASSERT_EQ(FillAndCheck(grid), std::vector<std::string>{});
    KZDatabaseList databases;
    light->CommitFill(0, 0, databases);
    EXPECT_EQ(light->Answer(true).value_or(""), "ice cream");
    EXPECT_EQ(light->EnumerationText(), "3,5");
}

TEST_F(ShippedDataTest, TheClueDatabaseHasTheLayersSchemaAndOldDatedClues) {
    const std::string path = ShippedPath("Databases/Definition Clues.lvc");
    const std::string schema = RunProgram({"sqlite3", "-readonly", "-batch", path, ".schema"});
    for (const char* table :
         {"CREATE TABLE info(version              integer not null,description          varchar(256) not null);",
          "CREATE TABLE mapping(code                 integer not null,letter               integer not null);",
          "CREATE TABLE clue(entryLetters     char(32) not null,entryClue        varchar(256) not null,entryNotes"
          "       varchar(256) not null,entryComment     varchar(256) not null,entryFull        varchar(256) not "
          "null,entryCrosswordId integer not null,entryModified    datetime not null,constraint clueIndex1 primary "
          "key (entryLetters, entryClue));",
          "CREATE UNIQUE INDEX crosswordIndex1 on crossword (crosswordFile);"})
        EXPECT_NE(schema.find(table), std::string::npos) << table << "\nnot in\n" << schema;
    const std::string counts = RunProgram(
        {"sqlite3", "-readonly", "-batch", path,
         "select count(*) > 50000, min(entryModified), max(entryModified), sum(entryClue like '%\"%') from clue;"
         "select entryClue from clue where entryFull = 'ice cream';"});
    EXPECT_EQ(counts,
              "1|2000-01-01 00:00:00|2000-01-01 00:00:00|0\nFrozen dessert containing cream and sugar and "
              "flavoring\n");
}

}  // namespace
