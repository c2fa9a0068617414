/*
 * Checks that a clue database can serve as a dictionary of a KZDictionaryList: its answers are
 * converted to a dictionary file, which InputEngine then streams. Tests store clues of known age,
 * set the static QuarantineDays, and look at the headwords, the path and lifetime of the converted
 * file, the info text and the busy indicator. The quarantine setting and the registry of
 * dictionaries outlive a single list, so the fixtures put back or release what they use. Broken
 * files, the escaping done by AnswerRecord and the choice by file extension come last.
 */
#include "../clues/ClueTesting.h"
#include "DictionaryTesting.h"

#include "dictionary/DatabaseDictionary.h"
#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryConvert.h"
#include "dictionary/KZDictionaryList.h"
#include "platform/Desktop.h"

#include <filesystem>

#include <gtest/gtest.h>

using testing_clues::DaysAgoText;
using testing_clues::MakeDatabase;
using testing_clues::StoredClue;

namespace {

// With both limits set to this, no answer is held back, however new its clues are.
constexpr std::int32_t kUnset = KZDictionaryList::kNotSet;

// Every headword of a refreshed list's first dictionary, as stored, in streaming order.
std::vector<std::string> Headwords(KZDictionaryList& list) {
    std::vector<std::string> words;
    // A failed refresh also gives an empty result, so a test that expects no words has to check
    // Refresh by itself.
    if (!list.Refresh(0)) return words;
    InputEngine engine(&list, 0);
    // Slots are indexed by word length, so the words come out shortest first, and the expected
    // lists below are in that order.
    for (int length = 1; length < list.LengthSlots(0); ++length) {
        if (!engine.Start(length)) continue;
        // A first byte of 255 marks the end of the words of this length.
        while (engine.Next()[0] != 255) {
            const char* annotation = engine.Annotation();
            words.push_back(std::string(engine.RawText()) + (annotation ? std::string("+") + annotation : ""));
        }
    }
    return words;
}

class ClueDatabaseDictionaryTest : public ::testing::Test {
protected:
    // The limits are static, so a value left by another test would change which answers are
    // converted here.
    void SetUp() override { KZDictionaryList::QuarantineDays = {kUnset, kUnset}; }
    void TearDown() override {
        KZDictionaryList::ReleaseAll();
        KZDictionaryList::QuarantineDays = {kUnset, kUnset};
    }

    std::string folder_ = testing_clues::MakeTestFolder();
    std::string path_ = folder_ + "/answers.lvc";
};

TEST_F(ClueDatabaseDictionaryTest, TheDictionaryStreamsExactlyTheAnswersOutOfQuarantine) {
    // With limits of 10 and 3 days, ANT and ICECREAM pass at 50 days. BEE is held back by its
    // one-day-old clue although its other clue is 50 days old. CAT, at 5 days, is past the 3 but
    // not the 10, and is held back too.
    MakeDatabase(path_, {{"ANT", "Worker", "ant", DaysAgoText(50)},
                         {"BEE", "Buzzer", "bee", DaysAgoText(50)},
                         {"BEE", "Stinger", "bee", DaysAgoText(1)},
                         {"CAT", "Pet", "cat", DaysAgoText(5)},
                         {"ICECREAM", "Cold dessert", "ice-cream", DaysAgoText(50)}});
    KZDictionaryList::QuarantineDays = {10, 3};
    auto list = KZDictionaryList::Create(path_);
    EXPECT_TRUE(list->IsDatabase(0));
    EXPECT_EQ(Headwords(*list), (std::vector<std::string>{"ant", "ice-cream"}));

    // The same list sees the new limits, because Headwords refreshes it before streaming.
    KZDictionaryList::QuarantineDays = {kUnset, kUnset};
    EXPECT_EQ(Headwords(*list), (std::vector<std::string>{"ant", "bee", "cat", "ice-cream"}));
}

TEST_F(ClueDatabaseDictionaryTest, ConvertsAgainOnlyWhenTheDatabaseOrTheQuarantineChanges) {
    MakeDatabase(path_, {{"ANT", "Worker", "ant", DaysAgoText(50)}});
    auto list = KZDictionaryList::Create(path_);
    ASSERT_TRUE(list->Refresh(0));
    const std::string first = list->DictionaryAt(0).DataPath();
    ASSERT_TRUE(list->Refresh(0));
    // The path stands for the conversion: the same path means that the file was not made again.
    EXPECT_EQ(list->DictionaryAt(0).DataPath(), first);
    EXPECT_TRUE(std::filesystem::exists(first));

    // ANT is 50 days old and passes these limits as well, so the words stay the same; the changed
    // setting alone brings a new file, and the old one is deleted.
    KZDictionaryList::QuarantineDays = {10, 10};
    ASSERT_TRUE(list->Refresh(0));
    const std::string second = list->DictionaryAt(0).DataPath();
    EXPECT_NE(second, first);
    EXPECT_FALSE(std::filesystem::exists(first));

    // Written over a separate connection, behind the list's back. At 40 days EMU is past the limit
    // of 10, so it must appear after the next refresh.
    testing_clues::AddClues(path_, {{"EMU", "Bird", "emu", DaysAgoText(40)}});
    EXPECT_EQ(Headwords(*list), (std::vector<std::string>{"ant", "emu"}));
    EXPECT_NE(list->DictionaryAt(0).DataPath(), second);
}

TEST_F(ClueDatabaseDictionaryTest, AReleasedDatabaseStaysConvertedAndItsFileGoesWithTheObject) {
    MakeDatabase(path_, {{"ANT", "Worker", "ant", DaysAgoText(50)}});
    std::string converted;
    {
        auto list = KZDictionaryList::Create(path_);
        ASSERT_TRUE(list->Refresh(0));
        converted = list->DictionaryAt(0).DataPath();
    }
    // The list is gone, but the registry still holds its dictionary.
    EXPECT_EQ(KZDictionaryList::RegisteredCount(), 1);
    auto again = KZDictionaryList::Create(path_);
    // The new list is the only user: the first one gave up its use when it was destroyed.
    EXPECT_EQ(again->DictionaryAt(0).UseCount(), 1);
    ASSERT_TRUE(again->Refresh(0));
    EXPECT_EQ(again->DictionaryAt(0).DataPath(), converted);
    // The list has to let go before ReleaseAll, which then drops the dictionary and deletes its
    // converted file.
    again.reset();
    KZDictionaryList::ReleaseAll();
    EXPECT_FALSE(std::filesystem::exists(converted));
}

TEST_F(ClueDatabaseDictionaryTest, AnswersWithTheBuildersSeparatorsStayOneHeadword) {
    // Each answer holds a character that means something in a builder's record, and the last holds
    // the line break that ends one. The break comes out as a space, the others unchanged. Length
    // is counted in the letters of the full text: c++p streams between the two-letter a;b and x|y,
    // although its letters are stored as CPP.
    MakeDatabase(path_, {{"REMIX", "Redo", "re:mix", DaysAgoText(50)},
                         {"AB", "Pair", "a;b", DaysAgoText(50)},
                         {"XY", "Either", "x|y", DaysAgoText(50)},
                         {"CPP", "Language", "c++p", DaysAgoText(50)},
                         {"BACKSLASH", "Stroke", "back\\slash", DaysAgoText(50)},
                         {"TWOLINES", "Broken", "two\nlines", DaysAgoText(50)}});
    auto list = KZDictionaryList::Create(path_);
    EXPECT_EQ(Headwords(*list), (std::vector<std::string>{"a;b", "c++p", "x|y", "re:mix", "two lines", "back\\slash"}));
}

TEST_F(ClueDatabaseDictionaryTest, LongAnswersAreLeftOutAndAllQuarantinedGivesAnEmptyValidDictionary) {
    // An answer of 32 letters is left out even with no quarantine set, while the one-day-old BEE
    // streams until the limits are set below.
    MakeDatabase(path_, {{std::string(32, 'A'), "Scream", std::string(32, 'a'), DaysAgoText(50)},
                         {"BEE", "Buzzer", "bee", DaysAgoText(1)}});
    auto list = KZDictionaryList::Create(path_);
    EXPECT_EQ(Headwords(*list), std::vector<std::string>{"bee"});
    KZDictionaryList::QuarantineDays = {10, 10};
    // Checked apart from the words, since Headwords would be empty after a failed refresh as well.
    EXPECT_TRUE(list->Refresh(0));
    EXPECT_TRUE(Headwords(*list).empty());
}

TEST_F(ClueDatabaseDictionaryTest, InfoTellsTheClueAndAnswerCounts) {
    // Both BEE clues count as quarantined because one of them is a day old. That gives 3 clues as
    // 1 available and 2 quarantined, and 2 answers as 1 and 1.
    MakeDatabase(path_, {{"ANT", "Worker", "ant", DaysAgoText(50)},
                         {"BEE", "Buzzer", "bee", DaysAgoText(50)},
                         {"BEE", "Stinger", "bee", DaysAgoText(1)}});
    KZDictionaryList::QuarantineDays = {10, 10};
    auto list = KZDictionaryList::Create(path_);
    std::string text;
    EXPECT_TRUE(list->Info(0, text, KZDictionaryList::kBasicInfo));
    EXPECT_EQ(text, "answers.lvc\nClues: 3\nDescription: test clues");
    EXPECT_TRUE(list->Info(0, text, KZDictionaryList::kFullInfo));
    EXPECT_EQ(text,
              "answers.lvc\nClues: 3 (1 available, 2 quarantined)\nAnswers: 2 (1 available, 1 quarantined)"
              "\nDescription: test clues");
    // The words streamed must agree with the one available answer that the info text tells of.
    EXPECT_EQ(Headwords(*list), std::vector<std::string>{"ant"});
    EXPECT_TRUE(list->IsValid(0));
    EXPECT_EQ(list->Description(0), "test clues");
    EXPECT_FALSE(list->DateText(0).empty());
}

// What the busy cursor saw of a database's first dictionary: as each scope opened and as it closed,
// whether the dictionary was loaded and whether the file it reads was there.
struct BusyMoment {
    bool busy;
    bool loaded;
    bool fileThere;
    bool operator==(const BusyMoment&) const = default;
};
// WatchBusy is told only whether the indicator is on, so it finds the list to look at here.
// BusyWatch sets the pointer and clears it again; the indicator must not fire through WatchBusy
// while it is null.
KZDictionaryList* watchedList = nullptr;
std::vector<BusyMoment> busyMoments;

void WatchBusy(bool busy) {
    // Empty before the first conversion, which is recorded as no file.
    const std::string data = watchedList->DictionaryAt(0).DataPath();
    busyMoments.push_back(
        {busy, watchedList->DictionaryAt(0).IsValid(), !data.empty() && std::filesystem::exists(data)});
}

// Puts WatchBusy in place for its own lifetime and then restores the previous indicator. Declare
// it after the list it watches, so that it is destroyed first and the pointer never outlives the
// list.
class BusyWatch {
public:
    explicit BusyWatch(KZDictionaryList& list) : previous_(platform::SetBusyIndicator(WatchBusy)) {
        watchedList = &list;
        busyMoments.clear();
    }
    ~BusyWatch() {
        platform::SetBusyIndicator(previous_);
        watchedList = nullptr;
    }
    BusyWatch(const BusyWatch&) = delete;
    BusyWatch& operator=(const BusyWatch&) = delete;

private:
    platform::BusyIndicator previous_;
};

TEST_F(ClueDatabaseDictionaryTest, TheBusyCursorShowsWhileTheAnswersAreConvertedOrCountedAndNotOtherwise) {
    MakeDatabase(path_, {{"ANT", "Worker", "ant", DaysAgoText(50)}});
    auto list = KZDictionaryList::Create(path_);
    const BusyWatch watch(*list);
    ASSERT_TRUE(list->Refresh(0));
    // Exactly one scope, opened before there is a file and closed only when the new file is
    // loaded.
    const std::vector<BusyMoment> converting = {{true, false, false}, {false, true, true}};
    EXPECT_EQ(busyMoments, converting) << "the whole conversion, from no file to the file loaded";

    busyMoments.clear();
    ASSERT_TRUE(list->Refresh(0));
    std::string text;
    EXPECT_TRUE(list->Info(0, text, KZDictionaryList::kFullInfo));
    EXPECT_TRUE(busyMoments.empty()) << "an unchanged database is neither converted nor counted again";

    // New limits make the counts stale, but Info only counts: the dictionary converted earlier
    // stays loaded, with its file in place, from start to end.
    KZDictionaryList::QuarantineDays = {10, 10};
    EXPECT_TRUE(list->Info(0, text, KZDictionaryList::kFullInfo));
    const std::vector<BusyMoment> counting = {{true, true, true}, {false, true, true}};
    EXPECT_EQ(busyMoments, counting) << "counting the answers anew";
}

struct BrokenCase {
    const char* name;
    const char* contents;  // null: no file at all
    const char* description;
};

class BrokenClueDatabaseDictionaryTest : public ::testing::TestWithParam<BrokenCase> {
protected:
    void TearDown() override { KZDictionaryList::ReleaseAll(); }
};

TEST_P(BrokenClueDatabaseDictionaryTest, IsInvalidWithTheDatabasesFailureInItsDescription) {
    const std::string path = testing_clues::MakeTestFolder() + "/broken.lvc";
    // The Empty case writes a file of zero bytes and Missing writes none, two states that are told
    // apart in the description.
    if (GetParam().contents)
        testing_clues::WriteBytes(path, {GetParam().contents, GetParam().contents + std::strlen(GetParam().contents)});
    auto list = KZDictionaryList::Create(path);
    EXPECT_FALSE(list->IsValid(0));
    EXPECT_FALSE(list->Refresh(0));
    EXPECT_EQ(list->Description(0), GetParam().description);
    ASSERT_NE(list->FirstInvalid(), nullptr);
    InputEngine engine(list.get(), 0);
    EXPECT_FALSE(engine.Start(3));
    // Asking again, after the engine has tried as well, must not turn the failure into a success.
    EXPECT_FALSE(list->Refresh(0));
}

// SQLite accepts a file of zero bytes as an empty database, so Empty fails only for want of the
// clue tables, while Text already fails as a database. The names become parts of test names, where
// GoogleTest does not allow spaces or punctuation.
INSTANTIATE_TEST_SUITE_P(
    Files, BrokenClueDatabaseDictionaryTest,
    ::testing::Values(BrokenCase{"Missing", nullptr, "-- INVALID DATABASE FILE (database file not found) --"},
                      BrokenCase{"Text", "ANT|Worker\n", "-- INVALID DATABASE FILE (file is not a database) --"},
                      BrokenCase{"Empty", "", "-- INVALID DATABASE FILE (file is not a clue database) --"}),
    [](const auto& info) { return std::string(info.param.name); });

TEST(AnswerRecordTest, EscapesSeparatorsAndNeverCutsAnEscapeInTwo) {
    // The limit of 5 leaves room for three characters before the line break. "ab+c" would need
    // four for "ab" and the escaped plus, so the whole escape is dropped and not just its second
    // half; "abc" fits, and "abcd" loses its d.
    EXPECT_EQ(AnswerRecord("a:b;c|d+e\\f", 100), "a\\:b\\;c\\|d\\+e\\\\f\n");
    EXPECT_EQ(AnswerRecord("ab+c", 5), "ab\n");
    EXPECT_EQ(AnswerRecord("abc", 5), "abc\n");
    EXPECT_EQ(AnswerRecord("abcd", 5), "abc\n");
}

TEST(ClueDatabaseRegistryTest, OnlyTheLowerCaseExtensionMakesAClueDatabaseDictionary) {
    // Neither file is created here, so the kind is decided by the name alone; the semicolon
    // separates the two dictionaries.
    auto list = KZDictionaryList::Create("x.LVC;y.lvc");
    EXPECT_FALSE(list->IsDatabase(0));
    EXPECT_TRUE(list->IsDatabase(1));
    EXPECT_FALSE(list->IsValid(0));
    list.reset();
    KZDictionaryList::ReleaseAll();
}

}  // namespace
