/*
 * Checks the coding steps beneath the dictionary file one at a time: building Huffman codes from
 * byte frequencies, packing bits into 16-bit units, rounding letter scores, reducing RTF to words,
 * taking a record's first word and scrambling strings. The code tests fill a table's frequencies
 * and inspect the lengths and codes set in place. The writer tests go through a temporary file
 * that is read back byte by byte.
 */
#include "dictionary/DictionaryCoding.h"

#include <gtest/gtest.h>

#include <memory>
#include <vector>

namespace {

// Lets unique_ptr own a FILE; closing a file from tmpfile also deletes it.
struct FileCloser {
    void operator()(std::FILE* file) const { std::fclose(file); }
};

// The 16-bit units a bit writer produced.
std::vector<unsigned> Units(std::FILE* file) {
    // A stream must be flushed or repositioned between writing and reading.
    std::fflush(file);
    std::rewind(file);
    std::vector<unsigned> units;
    // An int, so that EOF stays distinct from the byte 0xFF.
    int low;
    while ((low = std::fgetc(file)) != EOF) units.push_back(unsigned(low) | unsigned(std::fgetc(file)) << 8);
    return units;
}

// A byte that does not occur, such as 'z', keeps length 0 and so has no code.
TEST(BuildHuffmanCodes, TwoBytesGetOneBitEachTheHeavierZero) {
    CodeTable table;
    table.frequency['x'] = 3;
    table.frequency['y'] = 1;
    EXPECT_EQ(BuildHuffmanCodes(table), kHuffmanCode);
    EXPECT_EQ(table.length['x'], 1);
    EXPECT_EQ(table.code['x'], 0u);
    EXPECT_EQ(table.length['y'], 1);
    EXPECT_EQ(table.code['y'], 1u);
    EXPECT_EQ(table.length['z'], 0);
}

// Eight equal weights fill a tree of depth 3, as 2^3 = 8. With all lengths equal, codes that
// differ pairwise already form a prefix code.
TEST(BuildHuffmanCodes, EqualWeightsGiveTheSameCodesEveryTimeAndAPrefixCode) {
    CodeTable first;
    for (int c = 'a'; c <= 'h'; ++c) first.frequency[c] = 5;
    CodeTable second = first;
    ASSERT_EQ(BuildHuffmanCodes(first), kHuffmanCode);
    ASSERT_EQ(BuildHuffmanCodes(second), kHuffmanCode);
    EXPECT_EQ(first.code, second.code);
    for (int c = 'a'; c <= 'h'; ++c) {
        EXPECT_EQ(first.length[c], 3) << char(c);
        for (int d = 'a'; d < c; ++d) EXPECT_NE(first.code[c], first.code[d]) << char(c) << char(d);
    }
    // Among equal weights the lowest bytes join first, as the last pair: 'a' and 'b' share a parent.
    EXPECT_EQ(first.code['a'] >> 1, first.code['b'] >> 1);
}

// With 40 such weights the rarest bytes would need 39 bits, more than a 32-bit code holds, so each
// of the 256 bytes, occurring or not, gets its own value in 8 bits.
TEST(BuildHuffmanCodes, CodesLongerThan32BitsGiveTheFixedCode) {
    CodeTable table;
    std::uint32_t a = 1;
    std::uint32_t b = 1;
    for (int i = 0; i < 40; ++i) {  // Fibonacci weights make the deepest possible tree
        table.frequency[i + 1] = a;
        const std::uint32_t next = a + b;
        a = b;
        b = next;
    }
    EXPECT_EQ(BuildHuffmanCodes(table), kFixedCode);
    for (int i = 0; i < 256; ++i) {
        EXPECT_EQ(table.length[i], 8);
        EXPECT_EQ(table.code[i], std::uint32_t(i));
    }
    ReverseCodeBits(table);
    EXPECT_EQ(table.code[0x01], 0x80u);  // bit 7 goes first
    EXPECT_EQ(table.code[0xC0], 0x03u);
}

TEST(BuildHuffmanCodes, NoFrequenciesLeaveEveryLengthZero) {
    CodeTable table;
    EXPECT_EQ(BuildHuffmanCodes(table), kNoFrequencies);
    for (int i = 0; i < 256; ++i) EXPECT_EQ(table.length[i], 0);
}

// In the second case the held bit shifts the 32-bit value up by one: 0xFFFF0000 * 2 + 1 =
// 0x1FFFE0001, which leaves as units 0x0001, 0xFFFE and 0x0001. In the third, 5 + (2 << 3) + (1 <<
// 5) = 0x35.
TEST(BitWriter, PacksBitsLeastSignificantFirstIntoUnits) {
    const struct {
        const char* name;
        std::vector<std::pair<int, std::uint32_t>> puts;
        std::vector<unsigned> units;
    } cases[] = {
        {"32 bits into an empty buffer", {{32, 0x12345678u}}, {0x5678, 0x1234}},
        {"32 bits after one held bit", {{1, 1}, {32, 0xFFFF0000u}}, {0x0001, 0xFFFE, 0x0001}},
        {"small codes share a unit", {{3, 5}, {2, 2}, {1, 1}}, {0x0035}},
        {"high bits beyond the count are ignored", {{4, 0xFFu}}, {0x000F}},
        {"exactly sixteen bits", {{16, 0xBEEF}, {1, 1}}, {0xBEEF, 0x0001}},
    };
    // An empty table will do, since only raw bit counts are put.
    const CodeTable codes;
    for (const auto& c : cases) {
        std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
        ASSERT_TRUE(file);
        DictionaryOutput out(file.get());
        BitWriter bits(out, codes);
        for (const auto& [count, value] : c.puts) bits.Put(count, value);
        // Writes out the last, partly filled unit with its upper bits zero; without it the final
        // bits would be missing.
        bits.Flush();
        EXPECT_FALSE(out.Failed());
        EXPECT_EQ(Units(file.get()), c.units) << c.name;
    }
}

// The score is log2(n * k / total): 3 of 12 with k = 2 gives log2(0.5) = -1, and 3 of 4 with k = 4
// gives log2(3) = 1.58, rounded to 2. A count of 0 has no logarithm and gives -128.
TEST(LetterScoreValue, RoundsTheLogarithmHalfAwayFromZero) {
    const struct {
        std::uint32_t n, total, k;
        int score;
    } cases[] = {
        {3, 12, 2, -1},    {0, 12, 2, -128}, {1, 3, 2, -1}, {2, 3, 2, 0}, {12, 12, 1, 0},
        {1, 1000, 1, -10}, {5, 20, 2, -1},   {1, 4, 2, -1}, {3, 4, 4, 2},
    };
    for (const auto& c : cases)
        EXPECT_EQ(LetterScoreValue(c.n, c.total, c.k), c.score) << c.n << ' ' << c.total << ' ' << c.k;
}

// Text that does not start as RTF just loses its line feed. In RTF, words from inner groups such
// as the font table stay, \par, \tab and \emdash leave a blank, and a \' without two hex digits
// loses only those two marks.
TEST(DefinitionPlainText, ReducesRtfToItsWords) {
    const struct {
        const char* text;
        const char* plain;
    } cases[] = {
        {"plain text\n", "plain text"},
        {"{\\rtf1 one\\par two}", "one two"},
        {"{\\rtf1\\ansi{\\fonttbl\\f0 Arial;}caf\\'e9 au lait}", "Arial;caf\xE9 au lait"},
        {"{\\rtf1 a\\-b c\\_d \\{x\\} back\\\\slash}", "a-b c-d {x} back\\slash"},
        {"{\\rtf1 dash\\emdash word\\tab end}", "dash word end"},
        {"{\\rtf1 x\\b0,y}", "x,y"},
        {"{\\rtf1 \\*\\generator stop}", "stop"},
        {"{\\rtf1 first\\par\n second}", "first "},        // a line feed between runs ends it
        {"{\\rtf1 one\ntwo}", "one\ntwo"},                 // but not inside a run
        {"{\\rtf1 a\\bullet12 b\\bullet1234 c}", "a bc"},  // ten characters are not looked up
        {"{\\rtf1 trailing\\", "trailing"},
        {"{\\rtf1 bad\\'zz hex}", "badzz hex"},
    };
    for (const auto& c : cases) EXPECT_EQ(DefinitionPlainText(c.text), c.plain) << c.text;
}

// Leading separators are skipped and a plus sign does not end the word. Text that no separator
// closes gives an empty result, as does a record with nothing before its bar.
TEST(RecordFirstWord, TakesTheTextBetweenSeparators) {
    EXPECT_EQ(RecordFirstWord("::;apple+fruit:pear\n"), "apple+fruit");
    EXPECT_EQ(RecordFirstWord("%s and %d\n"), "%s and %d");
    EXPECT_EQ(RecordFirstWord("|\n"), "");
    EXPECT_EQ(RecordFirstWord("unended"), "");
}

// Each byte is XORed with 0xA5, so the closing 0xA5 is what a zero byte would become. The offset
// counts it too: 2 + 1 = 3.
TEST(WriteScrambled, CombinesEveryByteAndEndsWithTheConstant) {
    std::unique_ptr<std::FILE, FileCloser> file(std::tmpfile());
    DictionaryOutput out(file.get());
    ASSERT_TRUE(WriteScrambled(out, "Ab"));
    std::rewind(file.get());
    EXPECT_EQ(std::fgetc(file.get()), 'A' ^ 0xA5);
    EXPECT_EQ(std::fgetc(file.get()), 'b' ^ 0xA5);
    EXPECT_EQ(std::fgetc(file.get()), 0xA5);
    EXPECT_EQ(out.Offset(), 3u);
}

}  // namespace
