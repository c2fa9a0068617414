/*
 * Reads fixture files into a document model, writes the model out as RTF and reads that again,
 * expecting nothing a reader can see to change. WriteDocumentRtf must preserve the full model,
 * with paragraphs, tabs, columns and runs, whereas WriteDocumentRangeRtf is held only to the text
 * and the character effects. The helpers compare by meaning: segments of equal format are joined
 * first, and colours are compared as they would show. The last tests fix the plain text and HTML
 * of known fixtures and check that plain text survives every route.
 */
#include <gtest/gtest.h>

#include "Fixtures.h"
#include "richtext/DocumentRtfWriter.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

namespace {

// What a reader of the model sees of a run: masks may differ in bits that change nothing.
void ExpectSameRun(const CharFormat& a, const CharFormat& b, const std::string& where) {
    EXPECT_EQ(a.FaceName, b.FaceName) << where;
    EXPECT_EQ(a.CharSet, b.CharSet) << where;
    EXPECT_EQ(a.Height, b.Height) << where;
    // The automatic colour bit is left out because two formats can differ in it and still show the
    // same colour; EffectiveTextColour below decides that.
    EXPECT_EQ(a.Effects & ~CFE_AUTOCOLOR, b.Effects & ~CFE_AUTOCOLOR) << where;
    EXPECT_EQ(EffectiveTextColour(a), EffectiveTextColour(b)) << where;
}

struct Run {
    std::string text;
    CharFormat format;
};

// Keep this in step with ExpectSameRun. A field compared there but not here would let Runs join
// two differing segments under the first one's format, and the difference would never be seen.
bool SameRun(const CharFormat& a, const CharFormat& b) {
    return a.FaceName == b.FaceName && a.CharSet == b.CharSet && a.Height == b.Height &&
           (a.Effects & ~CFE_AUTOCOLOR) == (b.Effects & ~CFE_AUTOCOLOR) &&
           EffectiveTextColour(a) == EffectiveTextColour(b);
}

// A paragraph's text as runs of one format: how the text is cut into segments is not part of
// what the RTF says.
std::vector<Run> Runs(const FormattedTextParagraph& paragraph) {
    std::vector<Run> runs;
    for (const auto& segment : paragraph.Segments) {
        // Empty segments are skipped before the comparison, as one with another format would
        // otherwise split a run in two.
        if (segment->Text.empty()) continue;
        if (!runs.empty() && SameRun(runs.back().format, segment->Format))
            runs.back().text += segment->Text;
        else
            runs.push_back({segment->Text, segment->Format});
    }
    return runs;
}

void ExpectSameDocument(const FormattedTextDocument& a, const FormattedTextDocument& b, const std::string& name) {
    // ASSERT leaves this helper at once, which keeps the loop from indexing past the shorter list;
    // the calling test then goes on with its next fixture.
    ASSERT_EQ(a.Paragraphs.size(), b.Paragraphs.size()) << name;
    for (std::size_t p = 0; p < a.Paragraphs.size(); ++p) {
        const FormattedTextParagraph& pa = *a.Paragraphs[p];
        const FormattedTextParagraph& pb = *b.Paragraphs[p];
        const std::string where = name + " paragraph " + std::to_string(p);
        EXPECT_EQ(pa.Format, pb.Format) << where;
        // Only the first TabCount entries are compared; what lies behind them in the arrays
        // belongs to no tab.
        for (int t = 0; t < pa.Format.TabCount; ++t) EXPECT_EQ(pa.Kinds[t], pb.Kinds[t]) << where;
        EXPECT_EQ(pa.Break, pb.Break) << where;
        EXPECT_EQ(pa.SectionColumns, pb.SectionColumns) << where;
        EXPECT_EQ(pa.ColumnGap, pb.ColumnGap) << where;
        const std::vector<Run> ra = Runs(pa), rb = Runs(pb);
        ASSERT_EQ(ra.size(), rb.size()) << where;
        for (std::size_t s = 0; s < ra.size(); ++s) {
            EXPECT_EQ(ra[s].text, rb[s].text) << where;
            ExpectSameRun(ra[s].format, rb[s].format, where + " run " + std::to_string(s));
        }
    }
}

}  // namespace

TEST(RoundTrip, WrittenRtfReadsBackToTheSameModel) {
    for (const std::string& name : RtfFixtureNames()) {
        FormattedTextDocument first, second;
        ConvertRtf(ReadFixture(name), OutputDocument, 0, nullptr, &first);
        // Two empty documents would compare as equal, so a fixture that gave no paragraphs must
        // fail here.
        ASSERT_FALSE(first.Paragraphs.empty()) << name;
        const std::string written = WriteDocumentRtf(first, 1, 0, 0, FormattedTextDocument::ToEnd);
        ConvertRtf(written, OutputDocument, 0, nullptr, &second);
        ExpectSameDocument(first, second, name);
    }
}

TEST(RoundTrip, StreamedRtfKeepsTextAndRuns) {
    for (const std::string& name : RtfFixtureNames()) {
        FormattedTextDocument first, second;
        ConvertRtf(ReadFixture(name), OutputDocument, 0, nullptr, &first);
        const std::string streamed = WriteDocumentRangeRtf(first, DefaultCharFormat(), 0, FormattedTextDocument::ToEnd);
        EXPECT_EQ(ConvertRtf(streamed, OutputPlainText), ConvertRtf(ReadFixture(name), OutputPlainText)) << name;
        const CharFormat streamDefault = DefaultCharFormat();
        // The streamed RTF leaves out whatever equals the default it was written under, so the
        // reader gets that same default to fill the gaps.
        ConvertRtf(streamed, OutputDocument, 0, nullptr, &second, nullptr, 0, &streamDefault);
        // The loop below asks both documents for the format at each position, which makes sense
        // only while their lengths agree.
        ASSERT_EQ(first.Length(), second.Length()) << name;
        for (std::uint32_t q = 0; q < first.Length(); ++q) {
            CharFormat a, b;
            first.CharFormatAt(a, q);
            second.CharFormatAt(b, q);
            EXPECT_EQ(a.Effects & ~CFE_AUTOCOLOR, b.Effects & ~CFE_AUTOCOLOR) << name << " at " << q;
        }
    }
}

TEST(RoundTrip, FixturesAsPlainText) {
    EXPECT_EQ(ConvertRtf(ReadFixture("clue.rtf"), OutputPlainText), "Bird flies home (5) caf\xE9 \x80");
    EXPECT_EQ(ConvertRtf(ReadFixture("clue.rtf"), OutputHtml), "Bird <b>flies</b> home (5) <i>caf&eacute;</i> &euro;");
    EXPECT_EQ(ConvertRtf(ReadFixture("layout.rtf"), OutputPlainText),
              "Puzzle {title}\r\n1\tClue text\t(5)\r\nNested group after\r\n"
              "Second page \x97\x96\x95\x91\x92\x93\x94\r\nColumns code\r\nNext column {braces} \\ back\r\nx tail");
}

TEST(RoundTrip, PlainTextStaysPlain) {
    const char* texts[] = {"Bird flies (5)", "two\r\nlines", "caf\xE9 {x} \\y", ""};
    for (const char* text : texts) {
        // Text without the RTF opener comes back untouched in every mode, so even HTML output does
        // not escape the 0xE9 here.
        for (OutputMode mode : {OutputNone, OutputPlainText, OutputHtml, OutputRtfGroup, OutputDocument})
            EXPECT_EQ(ConvertRtf(text, mode), text) << text;
        // Through real RTF the text must also return whole: \r\n becomes a paragraph end and comes
        // back as \r\n, and the braces and backslash are escaped and restored.
        EXPECT_EQ(ConvertRtf(PlainTextToRtf(text, DefaultCharFormat(), nullptr, nullptr), OutputPlainText), text)
            << text;
        EXPECT_EQ(ConvertRtf(TextToRtf(text), OutputPlainText), text) << text;
    }
}
