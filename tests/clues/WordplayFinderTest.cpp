/*
 * Builds a small dictionary from a word list, runs WordplayFinder on four answers and prints the
 * rows found for each, for reading by eye. The fixture holds the list, the input and the rows, and
 * Use must run before Find because it fills the input that Find passes on.
 */
#include <filesystem>
#include <string>
#include <vector>

#include <gtest/gtest.h>

#include "DictionaryTesting.h"
#include "clues/WordplayFinder.h"
#include "dictionary/KZDictionaryList.h"

using namespace testing_dictionary;

namespace {

class WordplayFinderTest : public ::testing::Test {
protected:
    void TearDown() override {
        // The handle goes first, so that the list no longer uses the dictionary when the registry
        // is released, and the folder with its file goes last.
        list.reset();
        KZDictionaryList::ReleaseAll();
        std::filesystem::remove_all(folder);
    }

    std::string Build(const std::vector<std::string>& words, const std::string& name) {
        VectorSource source(WordRecords(words));
        const std::string path = folder + "/" + name;
        EXPECT_TRUE(BuildDictionary(source, path));
        return path;
    }

    void Use(const std::string& spec) {
        list = KZDictionaryList::Create(spec);
        // Only a raw pointer is kept here, so the list member must stay alive for as long as the
        // input is searched with.
        input.dictionaries = list.get();
        for (char c = 'A'; c <= 'Z'; ++c) input.abbreviations.insert(std::string(1, c));
    }

    int Find(const std::string& answer) { return WordplayFinder(input, answer, rows); }

    std::string folder = MakeTestFolder();
    KZDictionaryList::Handle list;
    WordplayFinderInput input;
    WordplayRows rows;
};

TEST_F(WordplayFinderTest, Dump) {
    Use(Build({"cat", "bat", "tac", "act", "at", "ta", "a", "heat", "eats", "meaty", "eat", "tea", "ate", "he", "the", "hat", "ha", "ah", "cast", "coat", "cart", "acts"}, "d.kzd"));
    // A two-letter abbreviation beside the single letters from Use; CAT begins with it.
    input.abbreviations.insert("CA");
    for (const char* a : {"CAT", "EAT", "HEAT", "THAT"}) {
        Find(a);
        std::printf("== %s\n", a);
        for (const auto& r : rows.Rows()) std::printf("%-30s|%-30s|%d|%d|%d\n", r.text.c_str(), r.codes.c_str(), r.treatment, r.pieces, r.order);
    }
}

}  // namespace
