/*
 * Builds whole dictionary files and reads them back, by streaming their words, through
 * KZDictionaryList, or from the raw bytes with FileView. Words come back grouped by their count of
 * letters, headwords before the extra words known only from definitions. One fixture gives each
 * test its own folder and output path, and a second builds a fixed set of definitions on top of
 * it. The last tests make the build stop or fail and check that an existing file survives with
 * nothing left beside it.
 */
#include "../FileSizeLimit.h"
#include "DictionaryTesting.h"

#include "dictionary/DictionaryFormat.h"
#include "dictionary/KZDictionary.h"
#include "dictionary/KZDictionaryList.h"
#include "dictionary/RecordFileSource.h"

#include <gtest/gtest.h>

#include <filesystem>
#include <set>

using namespace testing_dictionary;

namespace {

using Bytes = std::vector<unsigned char>;

const std::string kWordList = std::string(LV_FIXTURES_DIR) + "/dictionary/words.txt";

// Expected results for words without definitions: no annotation, definition index -1, and not an
// extra word.
std::vector<StreamedWord> Headwords(std::initializer_list<std::pair<int, const char*>> words) {
    std::vector<StreamedWord> result;
    for (const auto& [length, text] : words) result.push_back({length, text, "", -1, false});
    return result;
}

// The parts of a built file that the readers of definitions use, read straight from its bytes.
class FileView {
public:
    // Takes a copy of the bytes, so the file may be rewritten or released afterwards.
    explicit FileView(const std::string& path) : bytes_(ReadBytes(path)) {}

    int Slots() const { return kzd::ReadU16(&bytes_[4]); }
    // The check is made on the last of the four bytes, so an offset past the end throws instead of
    // reading outside the vector; the pointer then steps back to the first.
    std::uint32_t U32(std::size_t offset) const { return kzd::ReadU32(&bytes_.at(offset + 3) - 3); }
    // Each table has one 32-bit number per length, so a length's slot lies 4 * length bytes into
    // it.
    std::uint32_t Slot(kzd::SlotTable table, int length) const {
        return U32(kzd::SlotTableOffset(Slots(), table) + 4 * std::size_t(length));
    }
    // The entries of group k of a length's entry list, bit 31 cleared.
    std::vector<std::uint32_t> Group(int length, int k) const {
        // Groups follow each other without a count; the last entry of each has its top bit set. To
        // reach group k, that many flagged entries are passed.
        std::uint32_t at = Slot(kzd::kEntryList, length);
        for (int group = 0; group < k; ++group) {
            while (!(U32(at) & kzd::kLastEntryBit)) at += 4;
            // Steps over the flagged entry itself, to the first entry of the next group.
            at += 4;
        }
        std::vector<std::uint32_t> entries;
        // The flag is read before it is cleared, and the flagged entry still belongs to the group,
        // so a group has at least one entry.
        for (bool last = false; !last; at += 4) {
            last = U32(at) & kzd::kLastEntryBit;
            entries.push_back(U32(at) & ~kzd::kLastEntryBit);
        }
        return entries;
    }
    // The same layout as a single group, starting at a known offset.
    std::vector<std::uint32_t> List(std::uint32_t at) const {
        std::vector<std::uint32_t> offsets;
        for (bool last = false; !last; at += 4) {
            last = U32(at) & kzd::kLastEntryBit;
            offsets.push_back(U32(at) & ~kzd::kLastEntryBit);
        }
        return offsets;
    }
    // A definition record as headword pairs and the definition text, joined by " / ".
    std::string Definition(std::uint32_t at) const {
        // A count byte comes first, then two strings per pair and the text: 2 * pairs + 1 strings.
        // One pair "kiwi" without a note gives "kiwi /  / A fuzzy fruit", and a count of 0 gives
        // the text alone.
        const int pairs = bytes_.at(at++);
        std::string text;
        for (int i = 0; i < 2 * pairs + 1; ++i) {
            // The terminator is tested before unscrambling, since the constant XORed with itself
            // would give a zero byte.
            while (bytes_.at(at) != kzd::kDefinitionConstant)
                text += static_cast<char>(bytes_[at++] ^ kzd::kDefinitionConstant);
            ++at;
            text += i < 2 * pairs ? " / " : "";
        }
        return text;
    }

private:
    std::vector<unsigned char> bytes_;
};

class DictionaryRoundTrip : public ::testing::Test {
protected:
    std::string folder_ = MakeTestFolder();
    // Members are initialised in the order they are declared, so folder_ must stay above this
    // line.
    std::string path_ = folder_ + "/words.kzd";
};

// Words are grouped by length and keep their input order within it. A length counts letters of the
// alphabet only: "rock'n'roll" has 9, and the word beginning with \xE9 has 5. Cat and cat stay
// separate headwords.
TEST_F(DictionaryRoundTrip, WordListStreamsBackItsDistinctHeadwordsInInputOrder) {
    RecordFileSource source(kWordList);
    ASSERT_TRUE(source.IsOpen());
    ASSERT_TRUE(BuildDictionary(source, path_));
    EXPECT_EQ(StreamAll(path_), Headwords({{1, "a"},
                                           {2, "to"},
                                           {2, "ox"},
                                           {3, "cat"},
                                           {3, "Dog"},
                                           {3, "Cat"},
                                           {5, "apple"},
                                           {5, "zebra"},
                                           {5,
                                            "\xE9"
                                            "clair"},
                                           {9, "rock'n'roll"}}));
}

// The 70000 characters give no headword, neither whole nor as leftover pieces, and reading goes on
// at the next line. "last" has no line feed but is still read.
TEST_F(DictionaryRoundTrip, ALineLongerThanTheRecordBufferIsCut) {
    const std::string list = folder_ + "/long.txt";
    std::string text = "first\n" + std::string(70000, 'x') + "\nlast";
    WriteBytes(list, Bytes(text.begin(), text.end()));
    RecordFileSource source(list);
    ASSERT_TRUE(BuildDictionary(source, path_));
    EXPECT_EQ(StreamAll(path_), Headwords({{4, "last"}, {5, "first"}}));
}

// A word list saved in UTF-8 (with or without its mark) or UTF-16 builds the same dictionary as
// the list saved in 1252.
TEST_F(DictionaryRoundTrip, UnicodeWordListsBuildTheir1252Words) {
    // The UTF-16 text holds zero bytes, so its length is given: a mark of 2 bytes and 9 characters
    // of 2 make 20.
    const std::vector<std::pair<const char*, std::string>> lists = {
        {"1252", "\xE9p\xE9\x65\r\ncaf\xE9\r\n"},
        {"utf-8", "\xC3\xA9p\xC3\xA9\x65\ncaf\xC3\xA9\n"},
        {"utf-8 with a mark", "\xEF\xBB\xBF\xC3\xA9p\xC3\xA9\x65\r\ncaf\xC3\xA9\r\n"},
        {"utf-16 with a mark", std::string("\xFF\xFE\xE9\0p\0\xE9\0\x65\0\n\0c\0\x61\0\x66\0\xE9\0", 20)},
    };
    for (const auto& [name, text] : lists) {
        const std::string list = folder_ + "/list.txt";
        WriteBytes(list, Bytes(text.begin(), text.end()));
        RecordFileSource source(list);
        ASSERT_TRUE(BuildDictionary(source, path_)) << name;
        // The default alphabet has no accented letters: the words keep them, their lengths do not.
        EXPECT_EQ(StreamAll(path_), Headwords({{2, "\xE9p\xE9\x65"}, {3, "caf\xE9"}})) << name;
    }
}

// A word with a character 1252 cannot hold would become another word without it: it is left out,
// and its line told.
TEST_F(DictionaryRoundTrip, WordsWithCharacters1252CannotHoldAreLeftOutAndTheirLinesTold) {
    // The second line has two letters outside 1252. The other accented letters exist there, so
    // their lines stay.
    const std::string text = "caf\xC3\xA9\n\xC5\x81\xC3\xB3\x64\xC5\xBA\nzebra\nna\xC3\xAFve\n";
    const std::string list = folder_ + "/list.txt";
    WriteBytes(list, Bytes(text.begin(), text.end()));
    RecordFileSource source(list);
    ASSERT_TRUE(BuildDictionary(source, path_));
    EXPECT_EQ(StreamAll(path_), Headwords({{3, "caf\xE9"}, {4, "na\xEFve"}, {5, "zebra"}}));
    // Lines are counted from 1.
    EXPECT_EQ(source.LinesLeftOut(), std::vector<int>{2});
}

// Letters are compared without case, and bytes settle ties, so Cat comes before cat. The accented
// letter is not in the alphabet, so its word sorts as "clair", between apple and zebra. A shortest
// length of 2 drops "a".
TEST_F(DictionaryRoundTrip, KeepSortedOrdersByLettersThenBytes) {
    RecordFileSource source(kWordList);
    ASSERT_TRUE(BuildDictionary(source, path_, 2, 31, 100, true));
    EXPECT_EQ(StreamAll(path_), Headwords({{2, "ox"},
                                           {2, "to"},
                                           {3, "Cat"},
                                           {3, "cat"},
                                           {3, "Dog"},
                                           {5, "apple"},
                                           {5,
                                            "\xE9"
                                            "clair"},
                                           {5, "zebra"},
                                           {9, "rock'n'roll"}}));
}

// Compares every byte, so anything that varies between runs, such as a time or an unordered
// container's order, would show here.
TEST_F(DictionaryRoundTrip, TheSameInputGivesTheSameFile) {
    RecordFileSource source(kWordList);
    ASSERT_TRUE(BuildDictionary(source, path_));
    const std::string second = folder_ + "/again.kzd";
    ASSERT_TRUE(BuildDictionary(source, second));
    EXPECT_EQ(ReadBytes(path_), ReadBytes(second));
}

TEST_F(DictionaryRoundTrip, ManyWordsCrossChunksAndLongCodes) {
    // Skewed letter use gives codes well over eight bits; the lists span several chunks.
    std::vector<std::string> words;
    // A fixed seed with wrapping 32-bit arithmetic gives the same words on every run.
    std::uint32_t seed = 12345;
    for (int i = 0; i < 30000; ++i) {
        std::string word;
        const int length = 3 + i % 12;
        for (int k = 0; k < length; ++k) {
            seed = seed * 1103515245u + 12345u;
            // Out of 1000 values, 500 give 'e', 490 a small letter and 10 a capital, so capitals
            // are rare enough to get long codes.
            const unsigned r = (seed >> 16) % 1000;
            word += static_cast<char>(r < 500 ? 'e' : r < 990 ? 'a' + r % 26 : 'A' + r % 26);
        }
        words.push_back(word);
    }
    VectorSource source(WordRecords(words));
    ASSERT_TRUE(BuildDictionary(source, path_, 1, 31, 100, false));
    // Lengths run from 3 to 14, so 16 groups are enough. Every character is a letter, so the size
    // of a word is also its length in the dictionary.
    std::vector<std::vector<std::string>> byLength(16);
    std::set<std::string> seen;
    for (const std::string& word : words) {
        // Keeps the first appearance of each exact spelling, as the build does.
        if (seen.insert(word).second) byLength[word.size()].push_back(word);
    }
    std::vector<std::string> wanted;
    // Joining the groups by rising length gives the order in which the file streams them.
    for (const auto& group : byLength) wanted.insert(wanted.end(), group.begin(), group.end());
    std::vector<std::string> streamed;
    for (const StreamedWord& word : StreamAll(path_)) streamed.push_back(word.text);
    EXPECT_EQ(streamed, wanted);
}

// Each test starts from a new build of the same records. They cover two records for one headword,
// two headwords for one text, escapes, annotations, RTF, and two records without a line feed at
// the end.
class DefinitionRoundTrip : public DictionaryRoundTrip {
protected:
    void SetUp() override {
        // "fig:date" has no line feed, so "date" is dropped as unended, but the unended definition
        // of kiwi is kept. The two fruitbat records have equal texts without headword pairs.
        VectorSource source({
            "apple+fruit|A round fruit that grows on trees\n",
            "Apple|{\\rtf1\\ansi A computer\\par maker}\n",
            "banana:plantain;yellow fruit|A long yellow fruit like a plantain\n",
            ";fruitbat|A bat that eats fruit\n",
            ";fruit bat|A bat that eats fruit\n",
            "cherry+red+Prunus avium|A small round red fruit\n",
            "rock\\:n\\:roll+music|A style of music\n",
            "half\\+half|Equal parts of milk and cream\n",
            "tree:pear\n",
            "apple+fruit|A second sense\n",
            "fig:date",
            "kiwi|A fuzzy fruit",
        });
        ASSERT_TRUE(BuildDictionary(source, path_));
        // The source ends with this function, so its messages are copied for the test that checks
        // them.
        progress_ = source.progress;
    }

    std::vector<std::string> progress_;
};

// Definition indexes start at 0 for each length and count only headwords that have a definition;
// extra words have their own count, also from 0. RTF control words do not become extra words.
// Neither do "bat" and "eats", which stand only in the text without headword pairs, nor words of
// two letters or fewer.
TEST_F(DefinitionRoundTrip, StreamsHeadwordsWithAnnotationsAndDefinitionIndexesThenExtraWords) {
    // Extra words are written with the most frequent byte of each letter; a letter known only
    // from definitions counts once under its capital, which wins a tie with a rare small letter.
    const std::vector<StreamedWord> expected = {
        {3, "fig", "", -1, false},
        {3, "anD", "", 0, true},
        {3, "reD", "", 1, true},
        {4, "pear", "", -1, false},
        {4, "tree", "", -1, false},
        {4, "kiwi", "", 0, false},
        {4, "like", "", 0, true},
        {4, "lonG", "", 1, true},
        {4, "Milk", "", 2, true},
        {4, "that", "", 3, true},
        {5, "apple", "fruit", 0, false},
        {5, "Apple", "", 1, false},
        {5, "creaM", "", 0, true},
        {5, "eQual", "", 1, true},
        {5, "fruit", "", 2, true},
        {5, "fuZZy", "", 3, true},
        {5, "GrowS", "", 4, true},
        {5, "Maker", "", 5, true},
        {5, "MuSic", "", 6, true},
        {5, "partS", "", 7, true},
        {5, "rounD", "", 8, true},
        {5, "SenSe", "", 9, true},
        {5, "SMall", "", 10, true},
        {5, "Style", "", 11, true},
        {5, "treeS", "", 12, true},
        {6, "banana", "", 0, false},
        {6, "cherry", "red", 1, false},
        {6, "SeconD", "", 0, true},
        {6, "yellow", "", 1, true},
        {8, "plantain", "", 0, false},
        {8, "fruitbat", "", 1, false},
        {8, "fruit bat", "", 2, false},
        {8, "half+half", "", 3, false},
        {8, "coMputer", "", 0, true},
        {9, "rock:n:roll", "music", 0, false},
        {11, "yellow fruit", "", 0, false},
    };
    EXPECT_EQ(StreamAll(path_), expected);
}

// A group belongs to one headword and is numbered by its definition index. The two apple records
// share group 0 of length 5, while Apple has group 1.
TEST_F(DefinitionRoundTrip, GroupsHoldEachRecordsDefinitionAndSharedTextsAreStoredOnce) {
    const FileView file(path_);
    const auto definitions = [&](int length, int group) {
        std::vector<std::string> texts;
        for (std::uint32_t offset : file.Group(length, group)) texts.push_back(file.Definition(offset));
        return texts;
    };
    EXPECT_EQ(definitions(5, 0),
              (std::vector<std::string>{"apple /  / A round fruit that grows on trees", "apple /  / A second sense"}));
    EXPECT_EQ(definitions(5, 1), std::vector<std::string>{"Apple /  / {\\rtf1\\ansi A computer\\par maker}"});
    EXPECT_EQ(definitions(6, 1), std::vector<std::string>{"cherry / Prunus avium / A small round red fruit"});
    EXPECT_EQ(definitions(8, 0),
              std::vector<std::string>{"banana /  / plantain /  / A long yellow fruit like a plantain"});
    // "yellow fruit" comes after a semicolon, so it reaches the banana record without being among
    // its pairs.
    EXPECT_EQ(definitions(11, 0), definitions(8, 0));
    EXPECT_EQ(definitions(8, 1), std::vector<std::string>{"A bat that eats fruit"});
    // Equal offsets, not just equal texts, show that the shared definition is in the file once.
    EXPECT_EQ(file.Group(8, 1), file.Group(8, 2));
    EXPECT_EQ(definitions(4, 0), std::vector<std::string>{"kiwi /  / A fuzzy fruit"});
}

TEST_F(DefinitionRoundTrip, ExtraWordsListTheRecordsWhoseDefinitionsHoldThem) {
    const FileView file(path_);
    // "fruit" has index 2 among the extra words of length 5, after creaM and eQual, and each word
    // has a 4-byte reference to its list.
    const std::uint32_t fruitList = file.U32(file.Slot(kzd::kExtraTable, 5) + 4 * 2);
    std::vector<std::string> texts;
    for (std::uint32_t offset : file.List(fruitList)) texts.push_back(file.Definition(offset));
    // The bat definition also contains "fruit" but has no headword pairs, so it is not listed.
    EXPECT_EQ(texts,
              (std::vector<std::string>{"apple /  / A round fruit that grows on trees",
                                        "banana /  / plantain /  / A long yellow fruit like a plantain",
                                        "cherry / Prunus avium / A small round red fruit", "kiwi /  / A fuzzy fruit"}));
}

// Lengths 7 and 10 have no words here, so no line is sent for them.
TEST_F(DefinitionRoundTrip, ReportsEachPhase) {
    EXPECT_EQ(progress_, (std::vector<std::string>{"Alphabet analysis completed OK - compressing\n",
                                                   "Frequency analysis completed OK\n", "3 letter words handled OK\n",
                                                   "4 letter words handled OK\n", "5 letter words handled OK\n",
                                                   "6 letter words handled OK\n", "8 letter words handled OK\n",
                                                   "9 letter words handled OK\n", "11 letter words handled OK\n"}));
}

// Every one of the 150 definitions contains "common", so its share is 100 percent: too much for a
// limit of 10, but not for 100.
TEST_F(DictionaryRoundTrip, CommonWordsLoseTheirListsBelowThePercentage) {
    std::vector<std::string> records;
    // Letter and repeat count together make each headword different: 45 gives 'c' six times,
    // "wcccccc".
    for (int i = 0; i < 150; ++i)
        records.push_back("w" + std::string(1 + i % 20, char('a' + i / 20)) + "|a common word\n");
    for (const int percentage : {0, 10, 100}) {  // 0: built without an occurrence index
        VectorSource source(records);
        ASSERT_TRUE(BuildDictionary(source, path_, 1, 31, percentage));
        const FileView file(path_);
        // COMMON is the first extra word of length 6 after its headwords.
        const std::uint32_t reference = file.U32(file.Slot(kzd::kExtraTable, 6));
        if (percentage < 100)
            EXPECT_EQ(reference, kzd::kNoOccurrenceList) << percentage;
        else
            EXPECT_EQ(file.List(reference).size(), 150u);
    }
}

// Neither line contains a letter, so there is no headword and nothing to compress, which the
// progress line tells by "storing". The alphabet's 26 symbols are still written.
TEST_F(DictionaryRoundTrip, AnInputWithoutHeadwordsGivesAnEmptyValidDictionary) {
    VectorSource source({"12:34\n", "\n"});
    ASSERT_TRUE(BuildDictionary(source, path_));
    EXPECT_EQ(source.progress.front(), "Alphabet analysis completed OK - storing\n");
    auto list = KZDictionaryList::Create(path_);
    ASSERT_TRUE(list->IsValid(0));
    EXPECT_EQ(list->LengthSlots(0), 0);
    EXPECT_EQ(list->AlphabetSize(0), 0);
    EXPECT_EQ(list->SymbolCount(0), 26);
    // Start at -1 so that a call that leaves them alone is not taken for zeros.
    std::int64_t headwords = -1, definitions = -1;
    int shortest = -1, longest = -1;
    list->Statistics(0, headwords, definitions, shortest, longest);
    EXPECT_EQ(headwords + definitions + shortest + longest, 0);
    EXPECT_TRUE(StreamAll(path_).empty());
}

// Both 40 and 50 come down to 31, so only the word of exactly 31 letters fits; 40 letters are too
// many and "ab" too few.
TEST_F(DictionaryRoundTrip, LengthsAreClampedToTheSlotsAFileHas) {
    const std::string longest(31, 'x');
    VectorSource source(WordRecords({std::string(40, 'a'), longest, "ab"}));
    ASSERT_TRUE(BuildDictionary(source, path_, 40, 50));
    EXPECT_EQ(StreamAll(path_), Headwords({{31, longest.c_str()}}));
}

// "ab" is given twice but counts once. In the scores below, k is the number of different letters
// found at that place.
TEST_F(DictionaryRoundTrip, LetterScoresFollowTheHeadwords) {
    VectorSource source(WordRecords({"ab", "ab", "ac", "ad", "bd"}));
    ASSERT_TRUE(BuildDictionary(source, path_, 2, 2));
    auto list = KZDictionaryList::Create(path_);
    ASSERT_TRUE(list->IsValid(0));
    const int row0 = kzd::ScoreRow(2, 0);
    const int row1 = kzd::ScoreRow(2, 1);
    // Scores are stored by the letter's index in this dictionary's alphabet, so the character is
    // translated first.
    const auto score = [&](int row, char letter) {
        return list->LetterScore(0, row, list->LetterIndex(0, static_cast<unsigned char>(letter)));
    };
    // Four distinct words: first letters a,a,a,b (k = 2); second letters b,c,d,d (k = 3).
    EXPECT_EQ(score(row0, 'a'), 1);   // log2(3 * 2 / 4)
    EXPECT_EQ(score(row0, 'b'), -1);  // log2(1 * 2 / 4)
    EXPECT_EQ(score(row0, 'c'), -128);
    EXPECT_EQ(score(row1, 'd'), 1);  // log2(2 * 3 / 4) = 0.58
    EXPECT_EQ(score(row1, 'a'), -128);
    EXPECT_EQ(list->LetterScore(0, kzd::ScoreRow(1, 0), 0), -128);  // no words of one letter
    // Here 'a' in first place contributes its 1 and the dot adds nothing. "ca" cannot occur
    // because no word starts with 'c', and "abc" because there are no words of three letters.
    EXPECT_EQ(list->Commonality(0, "a."), 1);
    EXPECT_EQ(list->Commonality(0, ".."), 0);
    EXPECT_EQ(list->Commonality(0, "ca"), KZDictionaryList::kCannotOccur);
    EXPECT_EQ(list->Commonality(0, "abc"), KZDictionaryList::kCannotOccur);
}

// Both times the build must report failure, send just the one message and leave the old bytes in
// place.
TEST_F(DictionaryRoundTrip, CancellingLeavesTheExistingFileAsItWas) {
    WriteBytes(path_, {'o', 'l', 'd'});
    for (const int poll : {0, 4}) {  // while calibrating, and while writing the word lists
        // A new source for each case, so that its polls and messages start afresh.
        VectorSource source(WordRecords({"one", "two", "three"}));
        source.cancelAtPoll = poll;
        EXPECT_FALSE(BuildDictionary(source, path_)) << poll;
        EXPECT_EQ(source.messages, std::vector<std::string>{"Dictionary creation abandoned\n"}) << poll;
        EXPECT_EQ(ReadBytes(path_), (std::vector<unsigned char>{'o', 'l', 'd'}));
    }
    // Only the old file may be in the folder: a partly written one must have been removed.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

// The build does not create missing folders; the message names the path that was asked for.
TEST_F(DictionaryRoundTrip, AnUnwritableFolderIsReported) {
    VectorSource source(WordRecords({"one"}));
    const std::string path = folder_ + "/missing/words.kzd";
    EXPECT_FALSE(BuildDictionary(source, path));
    EXPECT_EQ(source.messages, std::vector<std::string>{"Couldn't open \"" + path + "\"\n"});
}

// A full disk: the message gives the system's reason, and the earlier dictionary stays.
TEST_F(DictionaryRoundTrip, AFullDiskIsReportedWithItsReasonAndKeepsTheOldFile) {
    // Stands for an earlier dictionary that the failed build must not replace.
    WriteBytes(path_, {'o', 'l', 'd'});
    std::vector<std::string> words;
    for (int i = 0; i < 5000; ++i) {
        std::string word;
        // Writes i + 676 in base 26, lowest digit first, so every word has three letters and no
        // two are equal: 0 gives "aab". 5000 words make the output large enough to meet the limit.
        for (int n = i + 26 * 26; n > 0; n /= 26) word += static_cast<char>('a' + n % 26);
        words.push_back(word);
    }
    VectorSource source(WordRecords(words));
    {
        // Held only inside this block, so the limit is gone before the files are examined.
        const FileSizeLimit full;
        EXPECT_FALSE(BuildDictionary(source, path_));
    }
    EXPECT_EQ(source.messages,
              std::vector<std::string>{"Couldn't output \"" + path_ + "\" - " + FileSizeLimit::Reason() + "\n"});
    EXPECT_EQ(ReadBytes(path_), (std::vector<unsigned char>{'o', 'l', 'd'}));
    // The unfinished output must be removed after a failed write as well.
    EXPECT_EQ(std::distance(std::filesystem::directory_iterator(folder_), {}), 1);
}

// Calls the source's own Build to pass a description of 1200 characters; the first 999 come back
// and the rest is dropped.
TEST_F(DictionaryRoundTrip, DescriptionKeeps999Characters) {
    VectorSource source(WordRecords({"one"}));
    ASSERT_TRUE(source.Build(LettersOnlyMap(), path_, std::string(1200, 'd'), 1, 31, 100, false));
    auto list = KZDictionaryList::Create(path_);
    EXPECT_EQ(list->Description(0), std::string(999, 'd'));
}

}  // namespace
