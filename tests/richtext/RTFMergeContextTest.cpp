/*
 * Checks how RTF pieces are pasted into a host text so that font and colour numbers still mean the
 * same thing. A conversion with 1 as its third argument takes over the host's tables, and those
 * with 0 then renumber a piece against them, adding the entries that the lists lack. WriteTables
 * comes last, since it writes out the lists gathered by then. Several tests read the merged text
 * back into a document to see that each piece of text kept its face and colour.
 */
#include "richtext/RTFMergeContext.h"

#include <gtest/gtest.h>

#include "richtext/Outputter.h"

namespace {

// The two tables overlap under different numbers. Red is colour 1 here and 2 in the piece, and
// font 1 is Courier here but Times there, so a piece pasted without renumbering would change its
// look. Arial is font 0 in both.
const char* const Host = R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Courier;}}{\colortbl ;\red255\green0\blue0;}\f0 Host })";
const char* const Piece =
    R"({\rtf1{\fonttbl{\f0 Arial;}{\f1 Times;}}{\colortbl;\red0\green0\blue255;\red255\green0\blue0;}\f1\cf1 a\f0\cf2 b})";

std::size_t Count(const std::string& text, const std::string& what) {
    std::size_t count = 0;
    for (std::size_t at = text.find(what); at != std::string::npos; at = text.find(what, at + 1)) ++count;
    return count;
}

// The host with the piece pasted before its closing brace and the merged tables written in.
std::string Merge(const std::string& host, const std::string& piece, RTFMergeContext& merge) {
    // The host goes first so that its entries keep their numbers and its own text needs no change.
    // The piece is inserted at the end, behind the host's tables, which leaves the table positions
    // found in this pass valid for WriteTables.
    ConvertRtf(host, OutputRtfGroup, 1, &merge);
    std::string text = host;
    text.insert(text.size() - 1, ConvertRtf(piece, OutputRtfGroup, 0, &merge));
    merge.WriteTables(text, RTFMergeContext::TablePlacement::ReplaceHostTables);
    return text;
}

}  // namespace

TEST(RTFMergeContext, AdoptsTheHostTables) {
    RTFMergeContext merge;
    ConvertRtf(Host, OutputRtfGroup, 1, &merge);
    EXPECT_EQ(merge.Fonts(), (std::vector<std::string>{"Arial", "Courier"}));
    // Colours are kept as the source text of each entry, and the empty entry 0 is kept too, or
    // every later number would shift by one.
    EXPECT_EQ(merge.Colours(), (std::vector<std::string>{"", "\\red255\\green0\\blue0"}));
}

TEST(RTFMergeContext, PieceReferencesAreRenumbered) {
    RTFMergeContext merge;
    ConvertRtf(Host, OutputRtfGroup, 1, &merge);
    // Times and blue are new and become font 2 and colour 2. Arial stays 0, and the piece's colour
    // 2, red, becomes the host's 1. The piece's own tables are left as two empty groups.
    EXPECT_EQ(ConvertRtf(Piece, OutputRtfGroup, 0, &merge), "{\\plain {{}{}\\f2 \\cf2 a\\f0 \\cf1 b}}");
    EXPECT_EQ(merge.Fonts(), (std::vector<std::string>{"Arial", "Courier", "Times"}));
    EXPECT_EQ(merge.Colours(), (std::vector<std::string>{"", "\\red255\\green0\\blue0", "\\red0\\green0\\blue255"}));
}

TEST(RTFMergeContext, MergedTextReadsBackWithThePieceFormats) {
    RTFMergeContext merge;
    const std::string text = Merge(Host, Piece, merge);
    // The host's tables are replaced by the merged lists while "\f0 Host" stays as it was. No
    // blank is needed in "\f0Arial", since the first letter already ends the number.
    EXPECT_EQ(text,
              "{\\rtf1{\\fonttbl{\\f0Arial;}{\\f1Courier;}{\\f2Times;}}"
              "{\\colortbl;\\red255\\green0\\blue0;\\red0\\green0\\blue255;}\\f0 Host "
              "{\\plain {{}{}\\f2 \\cf2 a\\f0 \\cf1 b}}}");
    FormattedTextDocument document;
    ConvertRtf(text, OutputDocument, 0, nullptr, &document);
    const auto& segments = document.Paragraphs.at(0)->Segments;
    ASSERT_GE(segments.size(), 3u);
    EXPECT_EQ(segments[0]->Format.FaceName, "Arial");
    EXPECT_EQ(segments[1]->Text, "a");
    EXPECT_EQ(segments[1]->Format.FaceName, "Times");
    EXPECT_EQ(EffectiveTextColour(segments[1]->Format), ui::Rgb(0, 0, 255));
    EXPECT_EQ(segments[2]->Format.FaceName, "Arial");
    EXPECT_EQ(EffectiveTextColour(segments[2]->Format), ui::Rgb(255, 0, 0));
}

TEST(RTFMergeContext, SameColourWrittenDifferentlyIsANewEntry) {
    RTFMergeContext merge;
    ConvertRtf(Host, OutputRtfGroup, 1, &merge);
    // Entries are compared as text, not as colour values. This is the host's red with its
    // components in another order, so it is added as a third entry.
    ConvertRtf(R"({\rtf1{\colortbl;\green0\red255\blue0;}\cf1 x})", OutputRtfGroup, 0, &merge);
    EXPECT_EQ(merge.Colours().size(), 3u);
}

TEST(RTFMergeContext, TablesWrittenWithABlankAfterTheBraceAreReplaced) {
    const std::string host = R"({\rtf1{ \fonttbl{\f0 Arial;}}{ \colortbl ;\red255\green0\blue0;}Host })";
    RTFMergeContext merge;
    const std::string text = Merge(host, Piece, merge);
    // A single table of each kind shows that the host's groups were found despite the blank after
    // the brace, and were replaced rather than joined by a second set.
    EXPECT_EQ(Count(text, "fonttbl"), 1u) << text;
    EXPECT_EQ(Count(text, "colortbl"), 1u) << text;
    EXPECT_TRUE(text.starts_with("{\\rtf1{\\fonttbl{\\f0Arial;}{\\f1Times;}}{\\colortbl;")) << text;
    FormattedTextDocument document;
    ConvertRtf(text, OutputDocument, 0, nullptr, &document);
    const auto& segments = document.Paragraphs.at(0)->Segments;
    ASSERT_GE(segments.size(), 3u);
    EXPECT_EQ(segments[1]->Format.FaceName, "Times");
    EXPECT_EQ(EffectiveTextColour(segments[1]->Format), ui::Rgb(0, 0, 255));
}

TEST(RTFMergeContext, WhereMissingTablesGo) {
    const struct {
        const char* host;
        const char* expectedStart;
    } cases[] = {
        {R"({\rtf1{\fonttbl{\f0 Arial;}}Host })", "{\\rtf1{\\fonttbl{\\f0Arial;}{\\f1Times;}}{\\colortbl"},
        {R"({\rtf1{\colortbl;\red255\green0\blue0;}Host })", "{\\rtf1{\\fonttbl{\\f0Times;}{\\f1Arial;}}{\\colortbl"},
        {R"({\rtf1 Host })", "{\\rtf1{\\fonttbl{\\f0Times;}{\\f1Arial;}}{\\colortbl"},
    };
    // Fonts are numbered as the text uses them, not by their place in the piece's table. Without a
    // host font table, Times comes first as 0 because the piece starts with \f1; with Arial taken
    // over from the host, Times becomes 1. The font table stands before the colour table in all
    // three cases.
    for (const auto& c : cases) {
        RTFMergeContext merge;
        const std::string text = Merge(c.host, Piece, merge);
        EXPECT_TRUE(text.starts_with(c.expectedStart)) << text;
        EXPECT_EQ(Count(text, "fonttbl"), 1u) << text;
        EXPECT_EQ(Count(text, "colortbl"), 1u) << text;
    }
}

TEST(RTFMergeContext, ModeOneInsertsAfterTheOpener) {
    RTFMergeContext merge;
    ConvertRtf(Host, OutputRtfGroup, 1, &merge);
    std::string text = Host;
    // This placement leaves the host's own tables where they are, so the merged ones are followed
    // directly by the old "{\fonttbl".
    merge.WriteTables(text, RTFMergeContext::TablePlacement::AfterOpener);
    EXPECT_TRUE(text.starts_with(
        "{\\rtf1{\\fonttbl{\\f0Arial;}{\\f1Courier;}}{\\colortbl;\\red255\\green0\\blue0;}{\\fonttbl"));
}

TEST(RTFMergeContext, EmptyListsLeaveTheText) {
    RTFMergeContext merge;
    std::string text = R"({\rtf1 x})";
    // Nothing has been converted through this context, so both lists are empty and no empty tables
    // are written.
    merge.WriteTables(text, RTFMergeContext::TablePlacement::ReplaceHostTables);
    EXPECT_EQ(text, R"({\rtf1 x})");
}

TEST(RTFMergeContext, RangesThatCannotBeTablesAreNotUsedAsPositions) {
    RTFMergeContext merge;
    // Both ranges start at -1 and end beyond the nine-byte text. They count as no table at all, so
    // the lists are written after the opener instead. Note that the colour list comes before the
    // font list.
    merge.AdoptTables(-1, 40, -1, 20, {"", "\\red1\\green2\\blue3"}, {"Arial"});
    std::string text = R"({\rtf1 x})";
    merge.WriteTables(text, RTFMergeContext::TablePlacement::ReplaceHostTables);
    EXPECT_EQ(text, R"({\rtf1{\fonttbl{\f0Arial;}}{\colortbl;\red1\green2\blue3;} x})");
}

TEST(RTFMergeContext, DamagedFontDefinitionsStayInTheirGroup) {
    RTFMergeContext merge;
    const std::string longName(600, 'x');
    ConvertRtf("{\\rtf1{\\fonttbl{\\f0 Arial}{\\f1 Times;}{\\f2 " + longName + ";}}x}", OutputRtfGroup, 1, &merge);
    // A name without its semicolon ends at the closing brace and does not run into the next
    // definition. The 600-character name is dropped, but its empty entry stays so that the font
    // count still matches the numbers.
    EXPECT_EQ(merge.Fonts(), (std::vector<std::string>{"Arial", "Times", ""}));
}

TEST(RTFMergeContext, TwoPiecesShareTheEntriesTheyBring) {
    RTFMergeContext merge;
    ConvertRtf(Host, OutputRtfGroup, 1, &merge);
    const std::string first = ConvertRtf(Piece, OutputRtfGroup, 0, &merge, nullptr, nullptr, 1);
    const std::string second = ConvertRtf(
        R"({\rtf1{\fonttbl{\f0 Times;}{\f1 Courier;}{\f2 Symbol;}}{\colortbl;\red0\green0\blue255;\red0\green128\blue0;}\f0\cf1 c\f2\cf2 d\f1 e})",
        OutputRtfGroup, 0, &merge, nullptr, nullptr, 1);
    EXPECT_EQ(first, "{{{}{}\\f2 \\cf2 a\\f0 \\cf1 b}}");
    // The first piece already brought in Times and blue, so this one reuses number 2 for both.
    // Symbol and green are new and become 3, and Courier goes back to the host's 1.
    EXPECT_EQ(second, "{{{}{}\\f2 \\cf2 c\\f3 \\cf3 d\\f1 e}}");
    EXPECT_EQ(merge.Fonts(), (std::vector<std::string>{"Arial", "Courier", "Times", "Symbol"}));
    EXPECT_EQ(merge.Colours().size(), 4u);
    std::string text = Host;
    text.insert(text.size() - 1, first + second);
    merge.WriteTables(text, RTFMergeContext::TablePlacement::ReplaceHostTables);
    FormattedTextDocument document;
    ConvertRtf(text, OutputDocument, 0, nullptr, &document);
    std::vector<std::pair<std::string, std::string>> faces;
    // Empty segments are left out, so the comparison rests on the text and not on where the reader
    // happens to start a segment.
    for (const auto& segment : document.Paragraphs.at(0)->Segments)
        if (!segment->Text.empty()) faces.emplace_back(segment->Text, segment->Format.FaceName);
    EXPECT_EQ(
        faces,
        (std::vector<std::pair<std::string, std::string>>{
            {"Host ", "Arial"}, {"a", "Times"}, {"b", "Arial"}, {"c", "Times"}, {"d", "Symbol"}, {"e", "Courier"}}));
}
