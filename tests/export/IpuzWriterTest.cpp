/*
 * Pins the ipuz export down as exact text, CR LF line ends included. Two tests call the JSON
 * string encoder directly, once for its returned string and once for the pieces it hands to a
 * sink. The others build a document, run WriteIpuz and compare the whole output with a stored
 * file, or look for single lines and fragments in it. The small grids are drawn as rows of dots
 * and hashes, then altered through their lights, settings or macros before writing.
 */
#include <gtest/gtest.h>

#include <string_view>

#include "ExportTesting.h"
#include "FillTesting.h"
#include "export/IpuzFormat.h"

namespace {
using namespace export_testing;
using fill_testing::LightAt;

const std::vector<std::string> kSampleWords = {"QUICK", "BROWN", "FOXES", "JUMPS", "OVER",
                                               "THE",   "LAZY",  "DOGS",  "ICE",   "CREAM"};

// Bytes from 0x80 up are read as Windows-1252, so 0x93 becomes U+201C and 0x80 becomes U+20AC. The
// five bytes which that code page leaves undefined, such as 0x81, keep their own value. Slash and
// 0x7F pass unescaped.
TEST(EncodeJsonString, EachByteAsJsonWritesIt) {
    const struct {
        // A view rather than a C string, so that the case of a single zero byte can state its
        // length of 1; made from a bare literal it would be empty.
        std::string_view text;
        const char* encoded;
    } cases[] = {
        {"plain / text ~\x7F", "plain / text ~\x7F"},
        {"\xE9", "\\u00E9"},
        {"\x93quoted\x94", "\\u201Cquoted\\u201D"},
        {"\x80", "\\u20AC"},
        {"\x81\x8D\x8F\x90\x9D", "\\u0081\\u008D\\u008F\\u0090\\u009D"},
        {"a\tb", "a\\tb"},
        {"\b\f\n\r", "\\b\\f\\n\\r"},
        {"\x01\x1F", "\\u0001\\u001F"},
        {std::string_view("\0", 1), "\\u0000"},
        {"say \"hi\" \\o/", "say \\\"hi\\\" \\\\o/"},
        {"\xA0\xFF", "\\u00A0\\u00FF"},
        {"", ""},
    };
    for (const auto& each : cases) EXPECT_EQ(ipuz::EncodeJsonString(each.text), each.encoded) << each.encoded;
}

TEST(EncodeJsonString, RunsAndEscapesReachTheSinkAsPieces) {
    std::vector<std::string> pieces;
    ipuz::EncodeJsonString([&](std::string_view piece) { pieces.emplace_back(piece); }, "ab\tc\xE9");
    // A run is handed over when an escape interrupts it, and once more at the end. The text ends
    // with an escaped byte, so that last run is empty and still reaches the sink.
    EXPECT_EQ(pieces, (std::vector<std::string>{"ab", "\\t", "c", "\\u00E9", ""}));
}

TEST(IpuzWriter, GoldenFilesByteForByte) {
    Document small;
    Sample3x3(small);
    EXPECT_EQ(WriteIpuz(small), ReadFile(FixturePath("golden-3x3.ipuz")));
    Document five;
    Sample5x5(five, fill_testing::WordList(kSampleWords));
    EXPECT_EQ(WriteIpuz(five), ReadFile(FixturePath("golden-5x5.ipuz")));
}

// The lines of the text from the one that begins with the prefix up to the next CR LF.
std::string LineStarting(const std::string& text, const std::string& prefix) {
    // The prefix must directly follow a CR LF, so neither a match inside a line nor the very first
    // line of the text is found.
    const std::size_t start = text.find("\r\n" + prefix);
    if (start == std::string::npos) return {};
    // start is the position of the CR, hence the two added to skip the line end. In
    // "a\r\nkind\r\n" start is 1 and the next CR is at 7, which leaves 7 - 1 - 2 = 4 characters.
    // Without a closing CR LF the count is huge and substr stops at the end of the text.
    return text.substr(start + 2, text.find("\r\n", start + 2) - start - 2);
}

TEST(IpuzWriter, BlockAndEmptyValuesAvoidTheGridsOwnCharacters) {
    // The letters fill the two open cells. With "#-" both characters are taken and the block
    // becomes "+". With "0#" the block moves to "-", so the empty value must pass over "0" and
    // that "-" and ends at "+".
    const struct {
        const char* letters;
        const char* block;
        const char* empty;
    } cases[] = {
        {"AB", "\"block\": \"#\",", "\"empty\": \"0\","},
        {"#B", "\"block\": \"-\",", "\"empty\": \"0\","},
        {"#-", "\"block\": \"+\",", "\"empty\": \"0\","},
        {"0#", "\"block\": \"-\",", "\"empty\": \"+\","},
    };
    for (const auto& each : cases) {
        Document document;
        fill_testing::BlockedGrid(document.grid, {"..", "##"});
        Light* light = LightAt(document.grid, 0, 0, true);
        light->SetText(each.letters);
        document.grid.Refresh();
        const std::string text = WriteIpuz(document);
        EXPECT_EQ(LineStarting(text, "\"block\""), each.block) << each.letters;
        EXPECT_EQ(LineStarting(text, "\"empty\""), each.empty) << each.letters;
    }
}

TEST(IpuzWriter, NumberTextsAreNumbersOnlyWhenPlain) {
    // The second cell has no number and shows the empty value. "07" is quoted because JSON allows
    // no leading zero in a number.
    const struct {
        const char* number;
        const char* row;
    } cases[] = {
        {"12", "[12,0],"},
        {"0", "[\"0\",\"-\"],"},  // "0" on the grid: the empty value moves on
        {"07", "[\"07\",0],"},
        {"12a", "[\"12a\",0],"},
    };
    for (const auto& each : cases) {
        Document document;
        fill_testing::BlockedGrid(document.grid, {"..", "##"});
        LightAt(document.grid, 0, 0, true)->SetNumberText(0, each.number);
        document.grid.Refresh();
        const std::string text = WriteIpuz(document);
        // With the label before it and a CR LF on both sides, the row has to be the first of the
        // puzzle and fill its line.
        EXPECT_NE(text.find("\"puzzle\": [\r\n" + std::string(each.row) + "\r\n"), std::string::npos) << text;
    }
}

TEST(IpuzWriter, LightsWithoutClueAreLeftOutAndAnEmptyDirectionStaysOpen) {
    Document document;
    fill_testing::BlockedGrid(document.grid, {"...", "###", "..."});
    document.grid.Setting(GridSetting::EnumerationStyle).SetOverride(8);
    // This light has no clue, so "Across" is left with the single entry of the top light.
    LightAt(document.grid, 0, 2, true)->SetClue(std::nullopt, false);
    LightAt(document.grid, 0, 0, true)->SetClue("Top", false);
    const std::string text = WriteIpuz(document);
    EXPECT_NE(text.find("\"Across\": [\r\n[1,\"Top\"]\r\n],\"Down\": [\r\n\r\n]}})\r\n"), std::string::npos) << text;
}

TEST(IpuzWriter, KindAndVersionComeFromTheUserFields) {
    Document document;
    fill_testing::BlockedGrid(document.grid, {"..", "##"});
    document.grid.AddMacro("IpuzKind");
    document.grid.SetMacro("IpuzKind", "one\r\n\r\ntwo");
    document.grid.AddMacro("IpuzVersion");
    document.grid.SetMacro("IpuzVersion", "v\r\nw");
    const std::string text = WriteIpuz(document);
    // The kind is split at its line breaks and the blank line yields no entry, while the version
    // below stays one string with its break escaped.
    EXPECT_EQ(LineStarting(text, "\"kind\""), "\"kind\": [\"one\",\"two\"],");
    EXPECT_EQ(LineStarting(text, "\"version\""), "\"version\": \"v\\r\\nw\",");
}

}  // namespace
