/*
 * Checks what happens to word search results once found: committing one to the grid's lights,
 * copying and saving the list, naming the saved file and feeding lines to a printout. The commit
 * test builds a small dictionary on disk and a grid; the others need only a match list or plain
 * strings.
 */
#include <filesystem>
#include <fstream>
#include <sstream>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "../document/GridTestSupport.h"
#include "DictionaryTesting.h"
#include "document/Light.h"
#include "wordsearchwindows/QELResults.h"

using namespace testing_dictionary;

namespace {

MatchList Listed(const std::vector<std::string>& texts) {
    MatchList list;
    for (const std::string& text : texts) list.AddEntry(text, nullptr, {}, 0);
    return list;
}

// Reads the bytes as they stand, so that line ends are compared unconverted; a file that cannot be
// opened gives an empty text.
std::string FileText(const std::string& path) {
    std::ifstream in(path, std::ios::binary);
    std::stringstream text;
    text << in.rdbuf();
    return text.str();
}

}  // namespace

TEST(QELResults, ACommitSharesTheNormalisedWordOverTheLightsFromTheLast) {
    const std::string folder = MakeTestFolder();
    VectorSource source(WordRecords({"tail-end", "cat"}));
    ASSERT_TRUE(BuildDictionary(source, folder + "/words.kzd"));
    auto list = KZDictionaryList::Create(folder + "/words.kzd");
    Grid grid;
    // The blocked middle row keeps the two open rows apart, which leaves one light of four cells
    // and one of three.
    testing_support::BlockedGrid(grid, {"....", "####", "...#"});
    Light* four = nullptr;
    Light* three = nullptr;
    for (Light* light : grid.Lights()) (light->CellCount() == 4 ? four : three) = light;
    // The word is dealt out from the last light in the list: four takes "tail", the hyphen takes
    // no cell, and three gets "end".
    CommitResult({three, four}, *list, 0, "tail-end");
    EXPECT_EQ(four->Text().value_or(""), list->Normalise(0, "tail"));
    EXPECT_EQ(three->Text().value_or(""), list->Normalise(0, "end"));
    // "cat" fits into the first light served, so the other must lose the "end" left from the
    // commit before.
    CommitResult({three, four}, *list, 0, "cat");
    EXPECT_EQ(four->Text().value_or(""), list->Normalise(0, "cat"));
    EXPECT_EQ(three->Text().value_or(""), "");
    list.reset();
    KZDictionaryList::ReleaseAll();
}

TEST(QELResults, CopyEndsLinesOnlyWhenSeveralAreSelected) {
    MatchList list = Listed({"tail", "tail end", "Charlie"});
    list.ChangeSelection(1, 1, MatchList::DragSelect, false, {});
    EXPECT_EQ(CopyText(list), "tail end");
    list.SelectAll();
    // With several lines each one ends in CR LF, the last too.
    EXPECT_EQ(CopyText(list), "tail\r\ntail end\r\nCharlie\r\n");
}

TEST(QELResults, SavedTextHoldsEveryEntryOrLeavesTheOldFile) {
    const std::string folder = MakeTestFolder();
    MatchList list;
    list.AddEntry("tail", "rear", " +x", 0);
    list.AddEntry("cat", nullptr, {}, 0);
    ASSERT_TRUE(SaveResultsText(list, folder + "/results.txt"));
    EXPECT_EQ(FileText(folder + "/results.txt"), "tailrear +x\ncat\n");
    // results.txt is a file, not a folder, so nothing can be created below it and the save must
    // fail.
    EXPECT_FALSE(SaveResultsText(list, folder + "/results.txt/inside.txt"));
    // The one entry is results.txt: neither save leaves a stray file beside it.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder), {}), 1);
}

TEST(QELResults, SaveNamesLoseAndGainTheirExtensions) {
    // The name is cut at its first dot, not its last; a dot in the folder does not count.
    EXPECT_EQ(SaveNameWithoutExtension("/w/my.results.txt"), "/w/my");
    EXPECT_EQ(SaveNameWithoutExtension("/w.d/results"), "/w.d/results");
    EXPECT_EQ(SaveNameWithExtension("/w/results", QELSaveDictionary), "/w/results.kzd");
    EXPECT_EQ(SaveNameWithExtension("/w/results", QELSaveText), "/w/results.txt");
    // A name that already has a dot is kept as it is, even if the ending is not the one for the
    // chosen type.
    EXPECT_EQ(SaveNameWithExtension("/w/my.results", QELSaveDictionary), "/w/my.results");
    EXPECT_EQ(SaveNameWithExtension("/w.d/results", QELSaveText), "/w.d/results.txt");
}

TEST(QELResults, TheFeederGivesEveryLineOrTheSelectedOnes) {
    MatchList list = Listed({"a", "b", "c", "d", "e"});
    list.ChangeSelection(1, 1, MatchList::DragSelect, true, {});
    // The arguments are a start and a count, and true adds to the selection: "b" from before, then
    // "d" and "e".
    list.ChangeSelection(3, 2, MatchList::DragSelect, true, {});
    QELPrintoutFeeder feeder(list);
    EXPECT_EQ(feeder.Count(), 5);
    EXPECT_EQ(feeder.SelectedCount(), 3);
    feeder.Seek(2);
    EXPECT_EQ(feeder.NextLine(), "c");
    feeder.SetSelectedOnly(true);
    // Switching to the selected lines starts again at the first of them, though "c" was the last
    // line read.
    EXPECT_EQ(feeder.NextLine(), "b");
    // The position now counts selected lines only: of "b", "d", "e", number 2 is "e".
    feeder.Seek(2);
    EXPECT_EQ(feeder.NextLine(), "e");
}
