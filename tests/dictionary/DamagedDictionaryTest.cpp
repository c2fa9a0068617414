/*
 * Damages copies of a good dictionary file and checks that each is refused with the right
 * description and damage text, and that InputEngine does not start on it. The fixture builds one
 * dictionary and keeps its bytes; a case alters a copy through a function, writes it out and opens
 * it with a new list. Field positions come from the kzd functions and depend on the slot count
 * read from the good file. The cases reuse one path, so the list and the registry are released
 * after each, before the file is written again.
 */
#include "DictionaryTesting.h"

#include "dictionary/DictionaryFormat.h"
#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionaryList.h"

#include <gtest/gtest.h>

#include <sys/stat.h>

#include <functional>

using namespace testing_dictionary;

namespace {

using Bytes = std::vector<unsigned char>;

const char* const kInvalid = "-- INVALID DICTIONARY FILE --";
// The description the good dictionary is built with.
const char* const kOwn = "test words";

class DamagedDictionary : public ::testing::Test {
protected:
    void SetUp() override {
        // One word of three letters, three of four, one of five and three of six; the counts in
        // the damage texts below rest on this.
        VectorSource source(WordRecords({"apple", "pear", "fig", "banana", "cherry", "damson", "kiwi", "lime"}));
        ASSERT_TRUE(BuildDictionary(source, good_));
        bytes_ = ReadBytes(good_);
        slots_ = kzd::ReadU16(&bytes_[4]);
        // Slots are indexed by length, 0 to 6 here, as the longest words have six letters. The
        // cases use fixed lengths and offsets, so another count would make them damage the wrong
        // fields.
        ASSERT_EQ(slots_, 7);
    }

    void TearDown() override { KZDictionaryList::ReleaseAll(); }

    // Writes the good dictionary's bytes, as the damage leaves them, to the damaged file.
    Bytes WriteDamaged(const std::function<void(Bytes&)>& damage) const {
        // Each case starts from the good bytes, so damage never adds up from one case to the next.
        Bytes bytes = bytes_;
        damage(bytes);
        WriteBytes(damaged_, bytes);
        return bytes;
    }

    // An entry takes eight bytes. The cases use the code length at offset 1, the alphabet index at
    // offset 2 and the code itself at offset 4.
    std::size_t CodeEntry(int byte) const { return kzd::CodeTableOffset(slots_) + 8 * std::size_t(byte); }
    // Each table has four bytes per length, so a length of slots_ or more would land outside its
    // table.
    std::size_t Slot(kzd::SlotTable table, int length) const {
        return kzd::SlotTableOffset(slots_, table) + 4 * std::size_t(length);
    }

    std::string folder_ = MakeTestFolder();
    std::string good_ = folder_ + "/good.kzd";
    std::string damaged_ = folder_ + "/damaged.kzd";
    Bytes bytes_;
    int slots_ = 0;
};

TEST_F(DamagedDictionary, EachBrokenRuleIsRejectedAsInvalid) {
    const auto u16 = [](std::size_t at, int value) {
        // Captures by value, because the returned function runs after this call has ended.
        return [at, value](Bytes& b) { kzd::PutU16(&b[at], static_cast<std::uint16_t>(value)); };
    };
    const auto u32 = [](std::size_t at, std::uint32_t value) {
        return [at, value](Bytes& b) { kzd::PutU32(&b[at], value); };
    };
    const std::size_t a = CodeEntry('a');
    const std::size_t size = bytes_.size();
    const std::size_t description = kzd::DescriptionOffset(slots_);
    // A file that fails before its description is read says it is invalid; one that fails later
    // keeps the description it was read with.
    const struct {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* description;
    } cases[] = {
        {"wrong magic", [](Bytes& b) { b[3] = '2'; }, kInvalid},
        {"unfinished build", [](Bytes& b) { std::fill(b.begin(), b.begin() + 4, ' '); }, kInvalid},
        {"33 length slots", u16(4, 33), kInvalid},
        {"cut inside the header", [](Bytes& b) { b.resize(40); }, kInvalid},
        {"cut after the code table", [&](Bytes& b) { b.resize(kzd::ScoreCountOffset(slots_)); }, kOwn},
        {"cut inside the scores", [&](Bytes& b) { b.resize(kzd::ScoreRowsOffset(slots_) + 3); }, kOwn},
        {"alphabet index 300", u16(a + 2, 300), kOwn},
        {"alphabet index -2", u16(a + 2, 0xFFFE), kOwn},
        {"alphabet size above the symbols", u16(kzd::AlphabetOffset(slots_), 30), kOwn},
        {"no symbols", u16(kzd::AlphabetOffset(slots_) + 2, 0), kOwn},
        {"254 symbols", u16(kzd::AlphabetOffset(slots_) + 2, 254), kOwn},
        {"code length 33", [&](Bytes& b) { b[a + 1] = 33; }, kOwn},
        {"two bytes with one code",
         [&](Bytes& b) {
             // Copies the code length and the four code bytes of a to b, but leaves b's alphabet
             // index alone, so that only the codes clash.
             std::copy(b.begin() + long(a) + 1, b.begin() + long(a) + 2, b.begin() + long(CodeEntry('b')) + 1),
                 std::copy(b.begin() + long(a) + 4, b.begin() + long(a) + 8, b.begin() + long(CodeEntry('b')) + 4);
         },
         kOwn},
        {"a leaf on the path of a longer code",
         [&](Bytes& b) {
             // Gives z, which is in none of the words, a one-bit code equal to the first bit of
             // a's code. If a had the four-bit code 0110, shifting it by 3 would leave 0, and z
             // would end where a's path still goes on.
             const int length = b[a + 1];
             b[CodeEntry('z') + 1] = 1;
             kzd::PutU32(&b[CodeEntry('z') + 4], (kzd::ReadU32(&b[a + 4]) >> (length - 1)) & 1);
         },
         kOwn},
        {"more than 255 inner nodes",
         [&](Bytes& b) {
             // All codes differ in their first eight bits, which alone need 1 + 2 + 4 and so on up
             // to 128, or 255 inner nodes. The 24 zero bits that follow in each code take the tree
             // past that number.
             for (int byte = 0; byte < 256; ++byte) {
                 b[CodeEntry(byte) + 1] = 32;
                 kzd::PutU32(&b[CodeEntry(byte) + 4], std::uint32_t(byte) << 24);
             }
         },
         kOwn},
        {"score row count", u16(kzd::ScoreCountOffset(slots_), kzd::ScoreRowCount(7) + 1), kOwn},
        {"word list past the end", u32(Slot(kzd::kWordList, 6), std::uint32_t(size) + 100), kOwn},
        {"extra words past the end", u32(Slot(kzd::kExtraTable, 5), std::uint32_t(size) + 8), kOwn},
        {"entry list past the end",
         [&](Bytes& b) {
             // The list starts inside the file, four bytes before its end, so only the check of
             // its extent can catch the two entries.
             kzd::PutU32(&b[Slot(kzd::kEntryList, 4)], std::uint32_t(size) - 4);
             kzd::PutU32(&b[Slot(kzd::kEntryCount, 4)], 2);
         },
         kOwn},
        {"two word counts that overflow a sum",
         [&](Bytes& b) {
             // Each count fits a signed 32-bit integer, but their sum, 4294967294, does not.
             kzd::PutU32(&b[Slot(kzd::kWordCount, 4)], 0x7FFFFFFFu);
             kzd::PutU32(&b[Slot(kzd::kWordCount, 5)], 0x7FFFFFFFu);
         },
         kOwn},
        {"4294967295 three-letter words", u32(Slot(kzd::kWordCount, 3), 0xFFFFFFFFu), kOwn},
        {"one word more than its list's bits hold",
         [&](Bytes& b) {
             // Counts the bits from the start of the six-letter list to the end of the file and
             // reckons seven as the least a word can take. With 70 bits, ten words could fit, and
             // the count would be set to eleven.
             const std::uint32_t bits = 8 * std::uint32_t(size - kzd::ReadU32(&b[Slot(kzd::kWordList, 6)]));
             kzd::PutU32(&b[Slot(kzd::kWordCount, 6)], bits / 7 + 1);
         },
         kOwn},
        {"entries without an entry list", u32(Slot(kzd::kEntryCount, 4), 1), kOwn},
        {"definitions past the end", u32(kzd::DefinitionBoundsOffset() + 8, std::uint32_t(size) + 1), kOwn},
        {"definition bounds out of order", u32(kzd::DefinitionBoundsOffset(), 5000), kOwn},
        {"cut inside the description", [&](Bytes& b) { b.resize(description + 4); }, kInvalid},
        {"cut after the description", [&](Bytes& b) { b.resize(description + kzd::kDescriptionSize); }, kOwn},
        {"300 symbols", u16(kzd::AlphabetOffset(slots_) + 2, 300), kOwn},
    };
    for (const auto& c : cases) {
        WriteDamaged(c.damage);
        auto list = KZDictionaryList::Create(damaged_);
        EXPECT_FALSE(list->IsValid(0)) << c.name;
        EXPECT_EQ(list->Description(0), c.description) << c.name;
        // A file that does not start as a dictionary is no dictionary; any other is a damaged one.
        const bool noDictionary = c.name == std::string("wrong magic") || c.name == std::string("unfinished build");
        EXPECT_EQ(list->Damage(0).empty(), noDictionary) << c.name;
        std::string info;
        // Even for a refused file the info gives the name and description, but no word counts.
        list->Info(0, info, KZDictionaryList::kBasicInfo);
        EXPECT_EQ(info, "damaged.kzd\nDescription: " + std::string(c.description)) << c.name;
        InputEngine engine(list.get(), 0);
        EXPECT_FALSE(engine.Start(5)) << c.name;
        list.reset();
        KZDictionaryList::ReleaseAll();
    }
}

// A file whose header reads as a dictionary's but whose lists do not hold what it counts was cut
// short or altered: it is refused, saying why, rather than streamed with words missing.
TEST_F(DamagedDictionary, ListsThatDoNotHoldWhatTheHeaderCountsAreToldAsDamage) {
    // Six letters is the greatest length here, so this list is the last in the file and cutting
    // the end of the file damages it alone.
    const std::size_t lastList = kzd::ReadU32(&bytes_[Slot(kzd::kWordList, 6)]);
    const auto count = [&](int length, std::uint32_t value) {
        return [at = Slot(kzd::kWordCount, length), value](Bytes& b) { kzd::PutU32(&b[at], value); };
    };
    // The good file has three four-letter words, one five-letter word and none of two letters,
    // which gives the numbers in the texts. Taking away the code of e shows first in the
    // four-letter list, as the only three-letter word, FIG, has no e.
    const struct {
        const char* name;
        std::function<void(Bytes&)> damage;
        const char* told;
    } cases[] = {
        {"a word count one lower", count(4, 2), "its list of 4-letter words holds 3 where its header counts 2"},
        {"a word count one higher", count(4, 4), "its list of 4-letter words holds 3 where its header counts 4"},
        {"no count for a length with a word", count(5, 0),
         "its list of 5-letter words holds 1 where its header counts 0"},
        {"a count for a length without a list", count(2, 1),
         "its list of 2-letter words holds 0 where its header counts 1"},
        {"cut inside the last list", [&](Bytes& b) { b.resize(lastList + 6); },
         "its list of 6-letter words ends before its last word"},
        {"the last list without its end marker", [&](Bytes& b) { b.resize(b.size() - 1); },
         "its list of 6-letter words ends before its last word"},
        {"a byte without its code", [&](Bytes& b) { b[CodeEntry('e') + 1] = 0; },
         "its list of 4-letter words holds a code that stands for no character"},
    };
    for (const auto& c : cases) {
        WriteDamaged(c.damage);
        auto list = KZDictionaryList::Create(damaged_);
        EXPECT_FALSE(list->IsValid(0)) << c.name;
        EXPECT_EQ(list->Damage(0), c.told) << c.name;
        // The file's own description is kept, since it was read before the lists were found
        // wanting.
        EXPECT_EQ(list->Description(0), kOwn) << c.name;
        InputEngine engine(list.get(), 0);
        EXPECT_FALSE(engine.Start(4)) << c.name;
        list.reset();
        KZDictionaryList::ReleaseAll();
    }
    // The control: the undamaged file tells of no damage, so the texts above come from the changes
    // made.
    EXPECT_EQ(KZDictionaryList::Create(good_)->Damage(0), "");
}

// The lists end on a whole 16-bit unit, their last bits zero: a file cut by its last byte may lose
// no bit of a word, yet is not the file that was written. Dictionaries of one word, two, and so
// on, each cut by its last byte, are all refused, some of them losing only those zero bits.
TEST_F(DamagedDictionary, ADictionaryCutByItsLastByteIsToldAsDamage) {
    const std::vector<std::string> words = {"apple", "pear", "fig", "banana", "cherry", "damson", "kiwi", "lime"};
    int onlyZeroBitsLost = 0;
    for (std::size_t count = 1; count <= words.size(); ++count) {
        // Takes the first count words, so the lists end at a different bit from one round to the
        // next.
        VectorSource source(WordRecords({words.begin(), words.begin() + static_cast<std::ptrdiff_t>(count)}));
        ASSERT_TRUE(BuildDictionary(source, good_));
        const Bytes bytes = ReadBytes(good_);
        // A last byte of zero means that the cut takes away no set bit, the case that is hardest
        // to notice.
        if (bytes.back() == 0) ++onlyZeroBitsLost;
        WriteBytes(damaged_, Bytes(bytes.begin(), bytes.end() - 1));
        auto list = KZDictionaryList::Create(damaged_);
        EXPECT_FALSE(list->IsValid(0)) << count << " words";
        // Only the ending is compared, because the length named before it changes: five letters
        // for the first three rounds, six once BANANA is in.
        EXPECT_TRUE(list->Damage(0).ends_with("ends before its last word")) << count << " words: " << list->Damage(0);
        list.reset();
        KZDictionaryList::ReleaseAll();
    }
    // Guards the test itself: without at least one such round, the loss of nothing but zero bits
    // would not have been tried.
    EXPECT_GT(onlyZeroBitsLost, 0);
}

// The words found only in definitions have a table of references that ends where the word list
// begins: one reference more or fewer than the list holds words is damage too.
TEST_F(DamagedDictionary, ExtraWordsThatDoNotMatchTheirTableAreToldAsDamage) {
    // A record is a headword, a bar and its definition. APPLE is the only five-letter headword;
    // the other four words of that length come from the definitions.
    VectorSource source({"apple|a round fruit\n", "pear|a fruit with a waist\n", "plum|a round stone fruit\n"});
    ASSERT_TRUE(BuildDictionary(source, good_));
    const Bytes bytes = ReadBytes(good_);
    const int slots = kzd::ReadU16(&bytes[4]);
    // The slot of the five-letter words, at four bytes per length.
    const std::size_t table = kzd::SlotTableOffset(slots, kzd::kExtraTable) + 4 * 5;
    const std::uint32_t start = kzd::ReadU32(&bytes[table]);
    ASSERT_NE(start, 0u) << "FRUIT, ROUND, STONE and WAIST are found only in definitions";
    // The control: the file must be valid before its table is moved, or the refusals below would
    // prove nothing.
    ASSERT_TRUE(KZDictionaryList::Create(good_)->IsValid(0));
    KZDictionaryList::ReleaseAll();
    // A reference takes four bytes and the end of the table stays where it is. Starting four bytes
    // later leaves room for 3 of the 4 references, and starting four bytes earlier makes it 5.
    const struct {
        std::uint32_t tableStart;
        const char* told;
    } cases[] = {
        {start + 4,
         "its list of 5-letter words holds 4 words found only in definitions where its table of them counts 3"},
        {start - 4,
         "its list of 5-letter words holds 4 words found only in definitions where its table of them counts 5"},
    };
    for (const auto& c : cases) {
        Bytes damaged = bytes;
        kzd::PutU32(&damaged[table], c.tableStart);
        WriteBytes(damaged_, damaged);
        auto list = KZDictionaryList::Create(damaged_);
        EXPECT_FALSE(list->IsValid(0));
        EXPECT_EQ(list->Damage(0), c.told);
        list.reset();
        KZDictionaryList::ReleaseAll();
    }
}

TEST_F(DamagedDictionary, AMissingFileIsReportedAsNotFound) {
    auto list = KZDictionaryList::Create(folder_ + "/absent.kzd");
    EXPECT_FALSE(list->IsValid(0));
    // A missing file has a description of its own, apart from that of a file that is there but
    // cannot be used.
    EXPECT_EQ(list->Description(0), "-- DICTIONARY FILE NOT FOUND --");
    EXPECT_EQ(*list->FirstInvalid(), folder_ + "/absent.kzd");
}

// A document names its dictionaries: a pipe or a folder in their place is no dictionary, and
// opening it must not wait for a writer.
TEST_F(DamagedDictionary, APipeOrAFolderIsInvalidAndNotWaitedFor) {
    // Nothing here opens the pipe for writing, so a blocking open would hang the test instead of
    // failing it.
    const std::string pipe = folder_ + "/pipe.kzd";
    ASSERT_EQ(::mkfifo(pipe.c_str(), 0600), 0);
    for (const std::string& path : {pipe, folder_}) {
        auto list = KZDictionaryList::Create(path);
        EXPECT_FALSE(list->IsValid(0)) << path;
        EXPECT_EQ(list->Description(0), kInvalid) << path;
    }
}

// Asks only that streaming comes to an end, without a crash or endless words; which words come out
// is left open.
TEST_F(DamagedDictionary, DamagedWordListsEndTheStreamCleanly) {
    const struct {
        const char* name;
        std::function<void(Bytes&)> damage;
    } cases[] = {
        {"a byte without its code", [&](Bytes& b) { b[CodeEntry('e') + 1] = 0; }},
        {"word lists overwritten",
         [&](Bytes& b) {
             // Fills everything from the three-letter list, the first one with words, to the end
             // of the file. The bytes depend only on their position, so each run sees the same
             // damage.
             for (std::size_t i = kzd::ReadU32(&b[Slot(kzd::kWordList, 3)]); i < b.size(); ++i)
                 b[i] = static_cast<unsigned char>(i * 151);
         }},
        {"word lists cut short", [&](Bytes& b) { b.resize(kzd::ReadU32(&b[Slot(kzd::kWordList, 6)]) + 1); }},
    };
    for (const auto& c : cases) {
        const Bytes bytes = WriteDamaged(c.damage);
        const std::vector<StreamedWord> words = StreamAll(damaged_);
        // A bound of one word for each bit of the file: a stream that went on past its data would
        // exceed it.
        EXPECT_LE(words.size(), bytes.size() * 8) << c.name;
        KZDictionaryList::ReleaseAll();
    }
}

}  // namespace
