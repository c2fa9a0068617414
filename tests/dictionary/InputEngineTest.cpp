/*
 * Checks how an InputEngine streams the words of one length from a built dictionary. A test writes
 * a dictionary into its own folder, opens it through KZDictionaryList::Create, then calls Start
 * with a length and Next until a first byte of 255 ends a run. Letters come as alphabet indexes,
 * while RawText and Annotation describe the word last read. The later cases cover filtering in
 * bounded steps and more engines than there are file handles.
 */
#include "DictionaryTesting.h"

#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"

#include <gtest/gtest.h>

#include <sys/resource.h>
#include <filesystem>
#include <memory>

using namespace testing_dictionary;

namespace {

class InputEngineTest : public ::testing::Test {
protected:
    // Loaded dictionaries are kept in a registry shared by the whole process, so it is emptied
    // before the next test.
    void TearDown() override { KZDictionaryList::ReleaseAll(); }

    std::string Build(const std::vector<std::string>& records, int shortest = 1) {
        VectorSource source(records);
        EXPECT_TRUE(BuildDictionary(source, path_, shortest));
        return path_;
    }

    std::string folder_ = MakeTestFolder();
    std::string path_ = folder_ + "/words.kzd";
};

class RejectEverything : public WordFilter {
public:
    bool Accepts(WordRecord&) override { return false; }
};

std::vector<int> Letters(const unsigned char* letters, int count) { return std::vector<int>(letters, letters + count); }

int OpenFileCount() {
    int count = 0;
    for ([[maybe_unused]] const auto& entry : std::filesystem::directory_iterator("/proc/self/fd")) ++count;
    return count - 1;  // the listing's own handle
}

// The same seed gives the same words on each run. Letters come from the top byte of the state,
// since the low bits of such a generator repeat in short cycles; repeated words are possible.
std::vector<std::string> RandomWords(int count, int length, std::uint32_t seed) {
    std::vector<std::string> words;
    for (int i = 0; i < count; ++i) {
        std::string word;
        for (int k = 0; k < length; ++k) {
            seed = seed * 1664525u + 1013904223u;
            word += static_cast<char>('a' + (seed >> 24) % 26);
        }
        words.push_back(word);
    }
    return words;
}

// Everything one engine delivers for one length: headwords, then extra words.
std::vector<std::string> ReadList(KZDictionaryList* list, int length) {
    std::vector<std::string> words;
    InputEngine engine(list, 0);
    EXPECT_TRUE(engine.Start(length));
    for (int end = 0; end < 2;) {
        if (engine.Next()[0] == 255)
            ++end;
        else
            words.push_back(engine.RawText());
    }
    return words;
}

TEST_F(InputEngineTest, EmptyAndOutOfRangeLengthsDoNotStart) {
    auto list = KZDictionaryList::Create(Build(WordRecords({"ab", "abcd", "abcdefg"}), 2));
    InputEngine engine(list.get(), 0);
    // The longest word has 7 letters and slots are numbered from 0, hence 8.
    EXPECT_EQ(list->LengthSlots(0), 8);
    for (int length : {0, 1, 3, 5, 6, 8, 40, -1}) EXPECT_FALSE(engine.Start(length)) << length;
    for (int length : {2, 4, 7})  // 7 is the last slot: no later offset bounds it
        EXPECT_TRUE(engine.Start(length)) << length;
    // Each Start replaced the one before it, so the engine now reads length 7. The words use only
    // A to G, which makes the indexes 0 to 6.
    EXPECT_EQ(Letters(engine.Next(), 8), (std::vector<int>{0, 1, 2, 3, 4, 5, 6, 255}));
    EXPECT_STREQ(engine.RawText(), "abcdefg");
    EXPECT_EQ(engine.Annotation(), nullptr);
    EXPECT_EQ(engine.Next()[0], 255);
}

TEST_F(InputEngineTest, LettersAreAlphabetIndexesAndTheAnnotationFollowsTheWord) {
    auto list = KZDictionaryList::Create(Build({"it's+a contraction\n", "zoo\n"}));
    InputEngine engine(list.get(), 0);
    // The apostrophe is not a letter, so it's counts as three letters and shares a length with
    // zoo.
    ASSERT_TRUE(engine.Start(3));
    const unsigned char* letters = engine.Next();
    // Letters that occur, in byte order: A C I N O R S T Z (the annotation's letters count too).
    EXPECT_EQ(letters[0], list->LetterIndex(0, 'I'));
    EXPECT_EQ(letters[1], list->LetterIndex(0, 't'));
    EXPECT_EQ(letters[2], list->LetterIndex(0, 's'));
    EXPECT_EQ(letters[3], 255);
    EXPECT_STREQ(engine.RawText(), "it's");
    EXPECT_STREQ(engine.Annotation(), "a contraction");
    EXPECT_EQ(Letters(engine.Next(), 4), (std::vector<int>{8, 4, 4, 255}));
    EXPECT_EQ(engine.Annotation(), nullptr);
}

TEST_F(InputEngineTest, ATextLongerThanTheWordBufferIsCut) {
    const std::string annotation(1500, 'n');
    auto list = KZDictionaryList::Create(Build({"abcdef+" + annotation + "\n", "ghijkl\n"}));
    InputEngine engine(list.get(), 0);
    ASSERT_TRUE(engine.Start(6));
    EXPECT_EQ(Letters(engine.Next(), 7), (std::vector<int>{0, 1, 2, 3, 4, 5, 255}));
    EXPECT_STREQ(engine.RawText(), "abcdef");
    // 1000 - 2 - 7 leaves 991 of the 1500 characters; the 7 covers the six letters and the one
    // character after them.
    EXPECT_EQ(std::string(engine.Annotation()), annotation.substr(0, 1000 - 2 - 7));
    engine.Next();
    EXPECT_STREQ(engine.RawText(), "ghijkl");
}

TEST_F(InputEngineTest, NextMatchingGivesUpAfterEach2000RejectedWords) {
    const std::vector<std::string> words = RandomWords(4500, 6, 7);
    auto list = KZDictionaryList::Create(Build(WordRecords(words)));
    // Taken from the list rather than as 4500, since random words may repeat.
    const auto total = static_cast<int>(list->WordCount(0, 6));
    InputEngine engine(list.get(), 0);
    ASSERT_TRUE(engine.Start(6));
    RejectEverything filter;
    EXPECT_EQ(engine.NextMatching(filter), nullptr);
    EXPECT_EQ(engine.Examined(), 2000);
    // Null means stopped for now with words left, and the next call goes on from there: 2000, then
    // 4000, then the end marker with Examined at the full count.
    EXPECT_EQ(engine.NextMatching(filter), nullptr);
    const unsigned char* end = engine.NextMatching(filter);
    ASSERT_NE(end, nullptr);
    EXPECT_EQ(end[0], 255);
    EXPECT_EQ(engine.Examined(), total);
}

TEST_F(InputEngineTest, EnginesBeyondTheOpenFileLimitBorrowHandlesAndResumeWhereTheyStopped) {
    std::vector<std::string> words;
    for (int length = 4; length <= 9; ++length) {
        const std::vector<std::string> some = RandomWords(5000, length, std::uint32_t(length));
        words.insert(words.end(), some.begin(), some.end());
    }
    auto list = KZDictionaryList::Create(Build(WordRecords(words)));
    std::vector<std::vector<std::string>> expected(10);
    // Read before the limit drops, one engine at a time, as the yardstick for the crowded run
    // below.
    for (int length = 4; length <= 9; ++length) expected[length] = ReadList(list.get(), length);

    rlimit saved{};
    ASSERT_EQ(::getrlimit(RLIMIT_NOFILE, &saved), 0);
    rlimit lowered = saved;
    // Leaves about two descriptors for twelve engines, so they have to take handles from one
    // another.
    lowered.rlim_cur = rlim_t(OpenFileCount() + 2);
    ASSERT_EQ(::setrlimit(RLIMIT_NOFILE, &lowered), 0);

    constexpr int kEngines = 12;
    std::vector<std::unique_ptr<InputEngine>> engines;
    std::vector<std::vector<std::string>> streamed(kEngines);
    std::vector<int> ends(kEngines, 0);
    for (int k = 0; k < kEngines; ++k) {
        engines.push_back(std::make_unique<InputEngine>(list.get(), 0));
        // Twelve engines over the lengths 4 to 9 put two on each length, so a position cannot be
        // kept per length alone.
        EXPECT_TRUE(engines[k]->Start(4 + k % 6)) << k;
    }
    for (bool busy = true; busy;) {
        busy = false;
        for (int k = 0; k < kEngines; ++k) {
            // Turns of up to 37 words break off in the middle of a list, so an engine must find
            // its place again after others have read.
            for (int step = 0; step < 37 && ends[k] < 2; ++step) {
                if (engines[k]->Next()[0] == 255)
                    ++ends[k];
                else
                    streamed[k].push_back(engines[k]->RawText());
            }
            busy = busy || ends[k] < 2;
        }
    }
    for (int k = 0; k < kEngines; ++k) EXPECT_EQ(streamed[k], expected[4 + k % 6]) << "engine " << k;
    for (int k : {5, 0, 11, 3})  // out of order: the chain stays whole
        engines[k].reset();
    InputEngine late(list.get(), 0);
    EXPECT_TRUE(late.Start(9));
    EXPECT_STREQ(late.RawText(), "");
    engines.clear();
    ::setrlimit(RLIMIT_NOFILE, &saved);
}

}  // namespace
