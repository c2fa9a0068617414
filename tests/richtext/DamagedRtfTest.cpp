/*
 * Feeds broken, oversized and randomly altered RTF to the reader and requires it to finish with a
 * defined result. Fixed cases compare the plain text, or HTML, with an exact expectation, and most
 * inputs also go through ExerciseReader. Further tests stress nesting depth and repeated table
 * entries, and the last one mutates the fixtures with a seeded generator and has no expected text.
 */
#include <gtest/gtest.h>

#include <random>

#include "ExerciseReader.h"
#include "Fixtures.h"

TEST(DamagedRtf, DefinedResults) {
    // Input that stops inside a control word keeps the text before it. The null byte ends the
    // reading, and its row passes a length of 13 because the literal would otherwise be cut there.
    // An oversized \bin count swallows the rest, while a negative one skips nothing. In the last
    // row the two hex digits are still collected after the \b that comes between.
    const struct {
        std::string rtf;
        std::string text;
    } cases[] = {
        {"{\\rtf1 ab", "ab"},
        {"{\\rtf1 ab\\", "ab"},
        {"{\\rtf1 ab\\par", "ab"},
        {"{\\rtf1 ab\\b-", "ab"},
        {"{\\rtf1 ab\\fs12", "ab"},
        {"{\\rtf1 ab\\'", "ab"},
        {"{\\rtf1 ab\\'e", "ab"},
        {"{\\rtf1 ab}}}}", "ab"},
        {"{\\rtf1 ab{{{{", "ab"},
        {std::string("{\\rtf1 ab\0cd}", 13), "ab"},
        {"{\\rtf1 \\bin99999999999999999999 ab}", ""},
        {"{\\rtf1 \\bin-5 ab}", "ab"},
        {"{\\rtf1 \\fs99999999999999999999 a\\fs-99999999999 b\\li99999999999\\fi-99999999999 c}", "abc"},
        {"{\\rtf1 \\cf-2147483648 a\\f2147483648 b\\cf99999999999 c}", "abc"},
        {"{\\rtf1{\\fonttbl{\\f99999999999 Big;}{\\f-1 Neg;}{\\f65536 Over;}{\\f65535 Last;}}\\f65535 a}", "a"},
        {"{\\rtf1{\\fonttbl{\\f0 Arial", ""},
        {"{\\rtf1{\\colortbl;\\red255", ""},
        {"{\\rtf1{\\colortbl;\\red9999999999999999999999;}\\cf1 a}", "a"},
        {"{\\rtf1 \\tx99999999999\\tx-99999999999\\tqc\\tqr a}", "a"},
        {"{\\rtf1 \\sect\\cols-5\\colsx-99999999999\\sbkcol a}", "a"},
        {"{\\rtf1 " + std::string(5000, 'x') + "\\" + std::string(5000, 'b') + " y}", std::string(5000, 'x') + "y"},
        {"{\\rtf1 a{\\*}b}", "ab"},
        {"{\\rtf1 a\\'\\b e9}", "a\xE9"},
    };
    for (const auto& c : cases) {
        // The message is cut to 80 characters because one row is over 10,000 long.
        EXPECT_EQ(ConvertRtf(c.rtf, OutputPlainText), c.text) << c.rtf.substr(0, 80);
        ExerciseReader(c.rtf);
    }
}

// Past the depth limit reading stops for good, so even the b is lost and only the a before the
// braces remains. The second text, 501 groups deep, must still be read in full, with bold ending
// as its groups close.
TEST(DamagedRtf, DeepNestingEndsTheReading) {
    const std::string deep = "{\\rtf1 a" + std::string(200000, '{') + "b" + std::string(200000, '}') + "}";
    EXPECT_EQ(ConvertRtf(deep, OutputPlainText), "a");
    const std::string fine = "{\\rtf1 a" + std::string(500, '{') + "\\b b" + std::string(500, '}') + "c}";
    EXPECT_EQ(ConvertRtf(fine, OutputPlainText), "abc");
    EXPECT_EQ(ConvertRtf(fine, OutputHtml), "a<b>b</b>c");
    ExerciseReader(deep);
    ExerciseReader(fine);
}

// Texts built to make a reader rescan what it has read: each must still be read in one pass.
TEST(DamagedRtf, RepeatedTableWords) {
    std::string fonts = "{\\rtf1{\\fonttbl";
    // The numbers run past 65535, and after 70000 words they start again from 0, so both
    // out-of-range and repeated fonts occur.
    for (int i = 0; i < 100000; ++i) fonts += "\\f" + std::to_string(i % 70000);
    EXPECT_EQ(ConvertRtf(fonts + "}x}", OutputPlainText), "x");
    std::string nested = "{\\rtf1{\\fonttbl";
    for (int i = 0; i < 900; ++i) nested += "{\\f1 ";
    // The groups are never closed, so the long run of letters still belongs to the font table and
    // none of it is body text.
    EXPECT_EQ(ConvertRtf(nested + std::string(100000, 'n'), OutputPlainText), "");
    std::string colours = "{\\rtf1 ";
    for (int i = 0; i < 50000; ++i) colours += "{\\colortbl\\red1;}";
    EXPECT_EQ(ConvertRtf(colours + "y}", OutputPlainText), "y");
}

// A bounded randomised run over mutated fixtures: every conversion of every mutant must end
// without a sanitizer finding. The seed is fixed so that a finding can be repeated.
TEST(DamagedRtf, MutatedFixtures) {
    const std::vector<std::string> tokens = {
        "{",           "}",     "\\",     "\\'",       "\\'4",       "\\bin", "\\bin3 ",
        "99999999999", "-",     ";",      "\\fonttbl", "\\colortbl", "\\*",   "\\f",
        "\\cf7",       "\\par", "\\sect", "\\tx",      "\\red",      "\r\n",  std::string(1, '\0')};
    std::vector<std::string> seeds;
    for (const std::string& name : RtfFixtureNames()) seeds.push_back(ReadFixture(name));
    // Without a seed the modulo below would divide by zero.
    ASSERT_FALSE(seeds.empty());
    std::mt19937 random(20261212);
    for (int round = 0; round < 4000; ++round) {
        std::string text = seeds[random() % seeds.size()];
        const int edits = 1 + static_cast<int>(random() % 8);
        // An edit can empty the text, for example a cut at position 0, and the next position would
        // then be taken modulo zero.
        for (int e = 0; e < edits && !text.empty(); ++e) {
            const std::size_t at = random() % text.size();
            switch (random() % 5) {
                case 0:
                    text[at] = static_cast<char>(random());
                    break;
                case 1:
                    text.insert(at, tokens[random() % tokens.size()]);
                    break;
                case 2:
                    // Removes up to 15 bytes; erase stops at the end of the text if fewer remain.
                    text.erase(at, random() % 16);
                    break;
                case 3:
                    // substr returns a copy, so the text can be inserted into itself.
                    text.insert(at, text.substr(random() % text.size(), random() % 64));
                    break;
                default:
                    text.resize(at);
                    break;
            }
        }
        ExerciseReader(text);
    }
}
