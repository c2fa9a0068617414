/*
 * Feeds small mapping texts to ReadAlphabetMapping, through a stream or through a path, and checks
 * three results together: success, the number of the line reached, and the letter table it fills.
 * ReadText runs the in-memory texts and Entry looks up one character in what it returns. The later
 * tests go through files, for a missing one, the default mapping and the encodings.
 */
#include "../clues/ClueTesting.h"

#include "cluemaint/AlphabetMapping.h"
#include "clues/KZDatabaseList.h"
#include "persist/FileUtilities.h"

#include <fstream>
#include <sstream>

#include <gtest/gtest.h>

namespace {

struct Read {
    bool ok = false;
    // Starts at -1 so that a count of 0, which empty text gives, can be told from a line number
    // that was not set.
    int line = -1;
    LetterMapping table{};
};

Read ReadText(const std::string& text) {
    Read read;
    // The filler differs from the entries the tests expect, so a place the reader leaves unwritten
    // shows as a mismatch.
    read.table.fill(0xAA);
    std::istringstream in(text);
    read.ok = ReadAlphabetMapping(in, read.table.data(), read.table.size(), read.line);
    return read;
}

// The cast keeps the index from going negative where char is signed.
unsigned char Entry(const Read& read, char c) { return read.table[static_cast<unsigned char>(c)]; }

}  // namespace

TEST(AlphabetMapping, LinesDropOrMapAndChainsAreFollowed) {
    // Thirteen lines, the last without a newline. b goes to a and on to A, so its entry is 'A'; x
    // goes through y and z to a drop, so all three get 0; C and D point at each other, so each
    // comes back to itself. q and Q have no line of their own and keep themselves.
    const Read mapped = ReadText("b=a\r\na=A\n-=\n =\nC=D\nD=C\nx=y\ny=z\nz=\n\\=q\nn=m\nn=N\n\r=R");
    ASSERT_TRUE(mapped.ok);
    EXPECT_EQ(mapped.line, 13);
    struct Case {
        char code;
        unsigned char entry;
    };
    // Chains end at a drop or a character passed before; the last line for a character counts;
    // 0, 10 and 13 never stand for letters.
    const Case cases[] = {
        {'b', 'A'}, {'a', 'A'},  {'-', 0},   {' ', 0},   {'C', 'C'}, {'D', 'D'}, {'x', 0},  {'y', 0},
        {'z', 0},   {'\\', 'q'}, {'n', 'N'}, {'q', 'q'}, {'Q', 'Q'}, {'\0', 0},  {'\n', 0}, {'\r', 0},
    };
    for (const Case& c : cases) EXPECT_EQ(Entry(mapped, c.code), c.entry) << c.code;
}

TEST(AlphabetMapping, MalformedLinesFailAtTheirNumber) {
    struct Case {
        std::string text;
        bool ok;
        int line;
    };
    const Case cases[] = {
        {"a=A\nb=B", true, 2},
        {"a=A \n", false, 1},
        {"a=A\n\nb=B\n", false, 2},
        {"a=A\nabc\n", false, 2},
        {"a\n", false, 1},
        {"", true, 0},
        {"\r=x\n", true, 1},
        {std::string(kMappingPieceLength, 'x') + "\n", false, 1},
        {"a=A\n" + std::string(kMappingPieceLength - 1, 'x') + "\n", false, 2},
        {"\n=A", false, 1},
    };
    for (const Case& c : cases) {
        const Read read = ReadText(c.text);
        EXPECT_EQ(read.ok, c.ok) << c.text;
        EXPECT_EQ(read.line, c.line) << c.text;
    }
    // The line is well formed, so reading succeeds, yet the carriage return keeps the entry 0.
    const Read carriage = ReadText("\r=x\n");
    EXPECT_EQ(Entry(carriage, '\r'), 0);
    EXPECT_EQ(Entry(carriage, '\n'), 0);
}

TEST(AlphabetMapping, AMissingFileFailsAtLineZeroAndTheTableSizeIsKept) {
    LetterMapping table{};
    table.fill(7);
    int line = -1;
    EXPECT_FALSE(ReadAlphabetMapping(testing_clues::MakeTestFolder() + "/missing.kzm", table.data(), 256, line));
    EXPECT_EQ(line, 0);

    std::istringstream in("a=A\n");
    std::array<unsigned char, 200> small{};
    small.fill(7);
    // A size of 98 covers codes 0 to 97, so 'a' is the last entry written. The array is longer
    // than that, and a write past the given size would change the 7 at 98.
    ASSERT_TRUE(ReadAlphabetMapping(in, small.data(), 98, line));
    EXPECT_EQ(small[97], 'A');
    EXPECT_EQ(small[98], 7);
}

// Ties default.kzm to DefaultLetterMapping: a change to one has to be made in the other as well.
TEST(AlphabetMapping, TheShippedFileIsTheDefaultMapping) {
    LetterMapping table{};
    int line = 0;
    ASSERT_TRUE(ReadAlphabetMapping(ProgramFolder() + "default.kzm", table.data(), table.size(), line)) << line;
    EXPECT_EQ(table, DefaultLetterMapping());
}

// A mapping file saved in UTF-8 or UTF-16 maps the same characters as one in 1252; a line with a
// character 1252 cannot hold is the file's error.
TEST(AlphabetMapping, UnicodeFilesMapTheirCharactersIn1252) {
    const std::string folder = testing_clues::MakeTestFolder();
    // Every row holds the same two lines, E9 to e and C6 dropped. The UTF-16 text gives its
    // length, 16, because its zero bytes would end a plain C string early.
    const struct {
        const char* name;
        std::string bytes;
    } files[] = {
        {"1252", "\xE9=e\n\xC6=\n"},
        {"utf-8", "\xC3\xA9=e\n\xC3\x86=\n"},
        {"utf-8 with a mark", "\xEF\xBB\xBF\xC3\xA9=e\r\n\xC3\x86=\r\n"},
        {"utf-16", std::string("\xFF\xFE\xE9\0=\0e\0\n\0\xC6\0=\0\n\0", 16)},
    };
    for (const auto& file : files) {
        // The unnamed stream closes at the end of the statement, so the file is complete before it
        // is read; binary mode keeps the line ends as given.
        std::ofstream(folder + "/map.kzm", std::ios::binary) << file.bytes;
        LetterMapping table{};
        int line = 0;
        ASSERT_TRUE(ReadAlphabetMapping(folder + "/map.kzm", table.data(), table.size(), line)) << file.name;
        EXPECT_EQ(table[0xE9], 'e') << file.name;
        EXPECT_EQ(table[0xC6], 0) << file.name;
        EXPECT_EQ(table['a'], 'a') << file.name;
    }
    std::ofstream(folder + "/map.kzm", std::ios::binary) << "\xC3\xA9=e\n\xCE\xB1=a\n";
    LetterMapping table{};
    int line = 0;
    EXPECT_FALSE(ReadAlphabetMapping(folder + "/map.kzm", table.data(), table.size(), line));
    EXPECT_EQ(line, 2);
}
