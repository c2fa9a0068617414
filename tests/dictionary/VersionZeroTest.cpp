/*
 * Writes a version 0 dictionary by hand and reads it back through KZDictionaryList and
 * InputEngine. The writer counts the bytes of the words, builds Huffman codes from them, writes
 * header and tables, then the packed lists, and finally returns to the start to fill in the list
 * offsets. The test then checks that the words come back in order and that whatever this version
 * does not hold is reported as absent.
 */
#include "DictionaryTesting.h"

#include "dictionary/DictionaryCoding.h"
#include "dictionary/DictionaryFormat.h"
#include "dictionary/InputEngine.h"
#include "dictionary/KZDictionary.h"
#include "dictionary/KZDictionaryList.h"

#include <gtest/gtest.h>

#include <map>
#include <memory>

using namespace testing_dictionary;

namespace {

// unique_ptr calls its deleter only for a non-null pointer, so fclose never receives the null of a
// failed fopen.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// Slots are indexed by word length, so the lists may only have lengths 0 to 3.
constexpr int kSlots = 4;

// Writes a version 0 file: a shorter header, an 80-byte description and lists without flag bits.
void WriteVersionZero(const std::string& path, const std::map<int, std::vector<std::string>>& lists) {
    CodeTable codes;
    std::map<unsigned char, int> alphabet;
    for (const auto& [length, words] : lists) {
        for (const std::string& word : words) {
            for (char c : word) {
                ++codes.frequency[static_cast<unsigned char>(c)];
                // Words must be in lower case a to z, since the alphabet is keyed by the capital
                // letter.
                alphabet[static_cast<unsigned char>(c - 'a' + 'A')] = 0;
            }
            // Each word is written with its closing zero byte, so that byte needs a frequency, and
            // through it a code, as well.
            ++codes.frequency[0];
        }
    }
    // A failed ASSERT leaves only this helper; the calling test goes on and meets the bad file at
    // IsValid.
    ASSERT_EQ(BuildHuffmanCodes(codes), kHuffmanCode);
    int next = 0;
    // The map is sorted, so indexes follow the alphabet: the words ox, cat, dog and emu use ten
    // letters, from A as 0 to X as 9.
    for (auto& entry : alphabet) entry.second = next++;

    std::unique_ptr<std::FILE, FileCloser> file(std::fopen(path.c_str(), "w+b"));
    ASSERT_TRUE(file);
    DictionaryOutput out(file.get());
    std::array<std::uint32_t, kSlots> wordLists{};
    const auto writePrefix = [&] {
        out.Write("KZD0", 4);
        out.WriteU16(kSlots);
        for (std::uint32_t offset : wordLists) out.WriteU32(offset);
    };
    // The offsets are still zero here. This pass reserves the space, and the second one overwrites
    // it with the same number of bytes.
    writePrefix();
    for (int length = 0; length < kSlots; ++length)
        out.WriteU32(lists.count(length) ? std::uint32_t(lists.at(length).size()) : 0);
    char description[80] = "old words";
    out.Write(description, sizeof description);
    out.WriteU16(std::uint16_t(alphabet.size()));
    out.WriteU16(std::uint16_t(alphabet.size()));
    for (int byte = 0; byte < 256; ++byte) {
        const bool letter = byte >= 'a' && byte <= 'z' && alphabet.count(static_cast<unsigned char>(byte - 32));
        const unsigned char canonical = letter ? static_cast<unsigned char>(byte - 32) : 0;
        out.Write(&canonical, 1);
        out.Write(&codes.length[byte], 1);
        // Only a lower-case letter that occurs gets an index, looked up by its capital: 'c' is 99,
        // becomes 67 and finds 'C'. All other bytes get 0xFFFF.
        out.WriteU16(letter ? std::uint16_t(alphabet[canonical]) : 0xFFFF);
        out.WriteU32(codes.code[byte]);
    }
    out.WriteU16(kzd::ScoreRowCount(kSlots));
    const std::vector<char> scores(kzd::ScoreRowCount(kSlots) * alphabet.size(), 0);
    out.Write(scores.data(), scores.size());
    // The table above holds the codes as built, while the BitWriter below works with the reversed
    // ones, so this must stay between the two.
    ReverseCodeBits(codes);
    for (const auto& [length, words] : lists) {
        wordLists[length] = out.Offset();
        BitWriter bits(out, codes);
        for (const std::string& word : words)
            bits.PutText(reinterpret_cast<const unsigned char*>(word.c_str()), word.size() + 1);
        bits.PutEnd();
        bits.Flush();
    }
    // Slot 1 has a count of 0 but shares the offset of the two-letter list; the test expects
    // Start(1) to refuse it.
    wordLists[1] = wordLists[2];
    out.Rewind();
    writePrefix();
    ASSERT_FALSE(out.Failed());
}

TEST(VersionZero, ReadsWithoutDefinitionsOrFlagBits) {
    const std::string path = MakeTestFolder() + "/old.kzd";
    WriteVersionZero(path, {{2, {"ox"}}, {3, {"cat", "dog", "emu"}}});
    auto list = KZDictionaryList::Create(path);
    ASSERT_TRUE(list->IsValid(0));
    const KZDictionaryList::Dictionary& dictionary = list->DictionaryAt(0);
    EXPECT_EQ(dictionary.Version(), 0);
    EXPECT_EQ(list->Description(0), "old words");
    EXPECT_FALSE(list->HasDefinitions(0));
    EXPECT_EQ(dictionary.SlotValue(kzd::kExtraTable, 3), 0xFFFFFFFFu);
    EXPECT_EQ(dictionary.SlotValue(kzd::kEntryList, 3), 0xFFFFFFFFu);
    EXPECT_EQ(dictionary.SlotValue(kzd::kEntryCount, 3), 0u);

    InputEngine engine(list.get(), 0);
    EXPECT_FALSE(engine.Start(1));
    std::vector<std::string> words;
    for (int length : {2, 3}) {
        ASSERT_TRUE(engine.Start(length));
        // A first letter of 255 marks the end of the list for this length.
        while (engine.Next()[0] != 255) {
            words.push_back(engine.RawText());
            EXPECT_EQ(engine.DefinitionIndex(), -1);
        }
    }
    EXPECT_EQ(words, (std::vector<std::string>{"ox", "cat", "dog", "emu"}));
    KZDictionaryList::ReleaseAll();
}

}  // namespace
