/*
 * Checks the progress scale, which spreads the words of a length range over a bar and tells how
 * much of it is filled. The fixture builds a dictionary with two words of length 2, one of length
 * 3 and four of length 5, seven in all, and the expected numbers follow from those counts.
 */
#include <gtest/gtest.h>

#include "DictionaryTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "wordsearch/QELProgressScale.h"

using namespace testing_dictionary;

namespace {

class QELProgress : public ::testing::Test {
protected:
    void SetUp() override {
        VectorSource source(WordRecords({"ab", "cd", "abc", "abcde", "bcdef", "cdefg", "defgh"}));
        ASSERT_TRUE(BuildDictionary(source, folder + "/words.kzd"));
        list = KZDictionaryList::Create(folder + "/words.kzd");
    }
    void TearDown() override {
        list.reset();
        KZDictionaryList::ReleaseAll();
    }
    std::string folder = MakeTestFolder();
    KZDictionaryList::Handle list;
};

}  // namespace

TEST_F(QELProgress, TheScaleWalksTheLengthsWithWordsAndCountsThosePassed) {
    QELProgressScale scale;
    // The scan stands at length 3 with none of it read, so 2 of 7 words are behind: 70 * 2 / 7 =
    // 20.
    scale.Start(list.get(), 0, 1, 31, 1, 3, 0);
    ASSERT_EQ(scale.Segments().size(), 3u);
    EXPECT_EQ(scale.Segments().front().length, 2);
    EXPECT_EQ(scale.Total(), 7);
    EXPECT_EQ(scale.Filled(70), 20);  // the two words of length 2 are behind

    scale.Start(list.get(), 0, 1, 31, -1, 3, 1);
    EXPECT_EQ(scale.Segments().front().length, 5);
    EXPECT_EQ(scale.Filled(70), 50);  // four of length 5 passed, one of length 3 read
}

TEST_F(QELProgress, WithoutWordsNothingIsFilledOrUpdated) {
    QELProgressScale scale;
    scale.Start(list.get(), 0, 10, 20, 1, 10, 0);
    EXPECT_FALSE(scale.HasScale());
    EXPECT_FALSE(scale.Update(5, 100));
    EXPECT_EQ(scale.Filled(100), 0);
    scale.Start(nullptr, 0, 1, 31, 1, 0, 0);
    EXPECT_FALSE(scale.HasScale());
}

TEST_F(QELProgress, UpdatesReportOnlyAVisibleChangeAndWideBarsDoNotOverflow) {
    QELProgressScale scale;
    scale.Start(list.get(), 0, 1, 31, 1, 2, 0);
    EXPECT_FALSE(scale.Update(0, 7));
    EXPECT_TRUE(scale.Update(1, 7));
    // A product taken in 32 bits would overflow: 2000000000 * 7 is 14000000000 before the division
    // by 7.
    EXPECT_EQ(scale.Share(2000000000, 7), 2000000000);
}
