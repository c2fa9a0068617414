/*
 * Checks how dictionaries named in one semicolon-separated string are loaded, shared and asked
 * questions. Create splits the string into entries; entries with the same path, in the same list
 * or another, point to one loaded dictionary held in a registry with a use count. Destroying a
 * list gives its uses back, and a dictionary without uses leaves the registry. Further cases cover
 * files that are missing or change on disk, the information text and the alphabet tables.
 */
#include "DictionaryTesting.h"

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionary.h"
#include "dictionary/KZDictionaryList.h"

#include <gtest/gtest.h>

using namespace testing_dictionary;

namespace {

class KZDictionaryListTest : public ::testing::Test {
protected:
    void TearDown() override { KZDictionaryList::ReleaseAll(); }

    // Building again under a name already used overwrites that file, which the reload case relies
    // on.
    std::string Build(const std::string& name, const std::vector<std::string>& records) {
        VectorSource source(records);
        const std::string path = folder_ + "/" + name;
        EXPECT_TRUE(BuildDictionary(source, path));
        return path;
    }

    std::int64_t Headwords(const KZDictionaryList& list, int i) {
        std::int64_t headwords = 0, definitions = 0;
        int shortest = 0, longest = 0;
        list.Statistics(i, headwords, definitions, shortest, longest);
        return headwords;
    }

    std::string folder_ = MakeTestFolder();
};

TEST_F(KZDictionaryListTest, APathNamedTwiceIsLoadedOnceAndSharedWithUseCounts) {
    const std::string a = Build("a.kzd", WordRecords({"one"}));
    const std::string b = Build("b.kzd", WordRecords({"two", "three"}));
    auto first = KZDictionaryList::Create(a + ";" + b + ";" + a);
    ASSERT_EQ(first->Count(), 3);
    EXPECT_EQ(KZDictionaryList::RegisteredCount(), 2);
    EXPECT_EQ(&first->DictionaryAt(0), &first->DictionaryAt(2));
    // Uses are counted per entry, not per list, so the path named twice gives 2.
    EXPECT_EQ(first->DictionaryAt(0).UseCount(), 2);
    EXPECT_EQ(first->Spec(), a + ";" + b + ";" + a);

    auto second = KZDictionaryList::Create(a);
    EXPECT_EQ(&second->DictionaryAt(0), &first->DictionaryAt(0));
    EXPECT_EQ(second->DictionaryAt(0).UseCount(), 3);
    first.reset();
    // The first list gave back two uses of a, 3 - 2 = 1, and the sole use of b, so just a stays
    // registered.
    EXPECT_EQ(KZDictionaryList::RegisteredCount(), 1);
    EXPECT_EQ(second->DictionaryAt(0).UseCount(), 1);
    EXPECT_TRUE(second->IsValid(0));
    second.reset();
    EXPECT_EQ(KZDictionaryList::RegisteredCount(), 0);
}

// Relies on a file system that tells letter case apart; if paths were folded, both entries would
// share one dictionary and report the same count.
TEST_F(KZDictionaryListTest, PathsDifferingInCaseAreDifferentFiles) {
    const std::string lower = Build("a.kzd", WordRecords({"one"}));
    const std::string upper = Build("A.kzd", WordRecords({"two", "three"}));
    auto list = KZDictionaryList::Create(lower + ";" + upper);
    EXPECT_NE(&list->DictionaryAt(0), &list->DictionaryAt(1));
    EXPECT_EQ(Headwords(*list, 0), 1);
    EXPECT_EQ(Headwords(*list, 1), 2);
}

TEST_F(KZDictionaryListTest, EmptyPiecesAreInvalidEntries) {
    const std::string a = Build("a.kzd", WordRecords({"one"}));
    EXPECT_EQ(KZDictionaryList::Create("")->Count(), 0);
    // Two separators make three pieces, the last two without a path.
    auto list = KZDictionaryList::Create(a + ";;");
    ASSERT_EQ(list->Count(), 3);
    EXPECT_TRUE(list->IsValid(0));
    EXPECT_FALSE(list->IsValid(1));
    ASSERT_NE(list->FirstInvalid(), nullptr);
    EXPECT_EQ(*list->FirstInvalid(), "");
}

TEST_F(KZDictionaryListTest, AFileRewrittenOnDiskIsReloaded) {
    const std::string path = Build("words.kzd", WordRecords({"one", "two"}));
    auto list = KZDictionaryList::Create(path);
    EXPECT_EQ(Headwords(*list, 0), 2);
    Build("words.kzd", WordRecords({"alpha", "beta", "gamma"}));
    // The list was made before the rewrite, so Refresh has to notice the new file and replace the
    // two words already loaded.
    EXPECT_TRUE(list->Refresh(0));
    EXPECT_EQ(Headwords(*list, 0), 3);
    InputEngine engine(list.get(), 0);
    ASSERT_TRUE(engine.Start(5));
    engine.Next();
    EXPECT_STREQ(engine.RawText(), "alpha");
}

TEST_F(KZDictionaryListTest, AMissingFileLoadsOnceItAppears) {
    const std::string path = folder_ + "/later.kzd";
    auto list = KZDictionaryList::Create(path);
    std::string info;
    EXPECT_FALSE(list->Info(0, info, KZDictionaryList::kBasicInfo));
    EXPECT_EQ(info, "later.kzd\nDescription: -- DICTIONARY FILE NOT FOUND --");
    Build("later.kzd", WordRecords({"one", "two"}));
    // No Refresh is called: asking for information is enough to try the file again.
    EXPECT_TRUE(list->Info(0, info, KZDictionaryList::kBasicInfo));
    EXPECT_EQ(info, "later.kzd\nHeadwords: 2\nDescription: test words");
}

TEST_F(KZDictionaryListTest, InfoCountsDefinitions) {
    auto list = KZDictionaryList::Create(Build("d.kzd", {"one|first\n", "two:three|second\n", "four\n"}));
    std::string info;
    EXPECT_TRUE(list->Info(0, info, KZDictionaryList::kBasicInfo));
    // The four headwords are one, two, three and four. The words two and three share a record, and
    // the count of 3 includes the record without definition text.
    EXPECT_EQ(info, "d.kzd\nHeadwords: 4\nDefinitions: 3\nDescription: test words");
    EXPECT_TRUE(list->HasDefinitions(0));
    EXPECT_EQ(list->Name(0), "d.kzd");
}

TEST_F(KZDictionaryListTest, AlphabetQuestions) {
    auto list = KZDictionaryList::Create(Build("w.kzd", WordRecords({"O'Neil", "cab"})));
    EXPECT_EQ(list->AlphabetSize(0), 8);  // A B C E I L N O
    // Signs outside the map are dropped, here the apostrophe and hyphen, while q stays although no
    // word uses it.
    EXPECT_EQ(list->Normalise(0, "o'neil-q"), "ONEILQ");
    EXPECT_EQ(list->LetterIndex(0, 'q'), 255);  // in the map, never in the words
    EXPECT_EQ(list->CanonicalChar(0, 'q'), 'Q');
    EXPECT_EQ(list->CanonicalChar(0, '-'), '-');
    EXPECT_EQ(list->LetterIndex(0, 'b'), 1);
    EXPECT_EQ(list->Letter(0, 1), 'B');
    EXPECT_EQ(list->SymbolTable(0)['n'], 'N');
}

}  // namespace
