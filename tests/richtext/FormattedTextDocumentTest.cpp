/*
 * Checks the document model's queries and edits on small documents given as nested lists, an outer
 * list of paragraphs holding lists of segment texts. Positions count one for each character and
 * one for each paragraph's end, so "ab" and "cd" as two paragraphs take six positions. Fixed cases
 * pin down splits, joins and formats one call at a time. Two seeded random tests then compare
 * Splice and ApplyCharFormat with the same edit worked out on the flattened text, a plain string
 * that serves as the model.
 */
#include "richtext/FormattedTextDocument.h"

#include <gtest/gtest.h>

#include <random>

#include "DocumentBuilder.h"

using Paragraphs = std::vector<std::vector<std::string>>;

namespace {

CharFormat Bold() {
    CharFormat format;
    format.SetEffect(CFM_BOLD, CFE_BOLD, true);
    return format;
}

}  // namespace

TEST(FormattedTextDocument, LengthAndCharFormatAt) {
    FormattedTextDocument document;
    Build(document, {{"ab", "cd"}});
    document.Paragraphs[0]->Segments[1]->Format.Height = 300;
    // Four characters and the paragraph's end make five. Position 4 is that end, and it answers
    // with the format of the last segment.
    EXPECT_EQ(document.Length(), 5u);
    CharFormat format;
    EXPECT_TRUE(document.CharFormatAt(format, 4));
    EXPECT_EQ(format.Height, 300);
    EXPECT_TRUE(document.CharFormatAt(format, 1));
    EXPECT_EQ(format.Height, 160);
    // The height is spoilt first, to show that a failed lookup resets the caller's format to the
    // default instead of leaving it alone.
    format.Height = 1;
    EXPECT_FALSE(document.CharFormatAt(format, 5));
    EXPECT_EQ(format, DefaultCharFormat());
}

TEST(FormattedTextDocument, ApplyCharFormatSplitsAtBothEnds) {
    FormattedTextDocument document;
    Build(document, {{"abcd"}});
    document.ApplyCharFormat(Bold(), 1, 3);
    EXPECT_EQ(Texts(document), (Paragraphs{{"a", "bc", "d"}}));
    const auto& segments = document.Paragraphs[0]->Segments;
    EXPECT_FALSE(segments[0]->Format.Effects & CFE_BOLD);
    EXPECT_TRUE(segments[1]->Format.Effects & CFE_BOLD);
    EXPECT_FALSE(segments[2]->Format.Effects & CFE_BOLD);
}

TEST(FormattedTextDocument, ApplyCharFormatChangesOnlyWhatTheMaskHolds) {
    FormattedTextDocument document;
    Build(document, {{"abcd"}});
    CharFormat size;
    // Only the size bit is set in the mask, so the bold effect and the face name given below must
    // not reach the text.
    size.Mask = CFM_SIZE;
    size.Height = 400;
    size.Effects = CFE_BOLD;
    size.FaceName = "Arial";
    document.ApplyCharFormat(size, 0, 4);
    CharFormat expected = DefaultCharFormat();
    expected.Height = 400;
    EXPECT_EQ(document.Paragraphs[0]->Segments[0]->Format, expected);

    CharFormat red;
    red.Mask = CFM_COLOR;
    red.TextColour = ui::Rgb(255, 0, 0);
    document.ApplyCharFormat(red, 0, 4);
    EXPECT_EQ(EffectiveTextColour(document.Paragraphs[0]->Segments[0]->Format), ui::Rgb(255, 0, 0));
}

TEST(FormattedTextDocument, ApplyCharFormatToAnEmptyRangeOnlySplits) {
    FormattedTextDocument document;
    Build(document, {{"abcd"}});
    // Start equals end, so no text turns bold, yet the segment is still cut at position 2.
    document.ApplyCharFormat(Bold(), 2, 2);
    EXPECT_EQ(Texts(document), (Paragraphs{{"ab", "cd"}}));
    for (const auto& segment : document.Paragraphs[0]->Segments) EXPECT_FALSE(segment->Format.Effects & CFE_BOLD);
}

TEST(FormattedTextDocument, ApplyCharFormatAcrossParagraphs) {
    FormattedTextDocument document;
    Build(document, {{"ab"}, {"cd"}});
    // The positions are a=0, b=1, end=2, c=3, d=4, so the range 1 to 4 takes in "b", the paragraph
    // end and "c". Each paragraph is split separately.
    document.ApplyCharFormat(Bold(), 1, 4);
    EXPECT_EQ(Texts(document), (Paragraphs{{"a", "b"}, {"c", "d"}}));
    EXPECT_TRUE(document.Paragraphs[0]->Segments[1]->Format.Effects & CFE_BOLD);
    EXPECT_TRUE(document.Paragraphs[1]->Segments[0]->Format.Effects & CFE_BOLD);
    EXPECT_FALSE(document.Paragraphs[1]->Segments[1]->Format.Effects & CFE_BOLD);
}

TEST(FormattedTextDocument, SpliceDeletes) {
    const struct {
        Paragraphs before;
        std::uint32_t start, end;
        Paragraphs after;
        int change;
    } cases[] = {
        {{{"abcd"}}, 1, 3, {{"a", "d"}}, -2},
        {{{"ab"}, {"cd"}}, 1, 4, {{"a", "d"}}, -3},
        {{{"ab"}, {"cd"}}, 2, 3, {{"ab", "cd"}}, -1},
        {{{"ab", "", "cd"}}, 2, 3, {{"ab", "d"}}, -1},
        {{{"ab", "", "cd"}}, 2, 2, {{"ab", "", "cd"}}, 0},
        {{{""}}, 0, 0, {{""}}, 0},
        {{{"ab"}, {"cd"}, {"ef"}}, 1, 7, {{"a", "f"}}, -6},
    };
    // Removing a paragraph's end joins it to the next one but leaves their segments apart: 2 to 3
    // in "ab", "cd" removes just the end and gives one paragraph of two segments. An empty segment
    // at the start of a deleted range goes with it, while an empty range changes nothing. The
    // return value is the change in length, negative for a deletion.
    for (const auto& c : cases) {
        FormattedTextDocument document;
        Build(document, c.before);
        EXPECT_EQ(document.Splice(c.start, c.end, nullptr, 0, 0), c.change) << c.start << "-" << c.end;
        EXPECT_EQ(Texts(document), c.after) << c.start << "-" << c.end;
    }
}

TEST(FormattedTextDocument, SpliceJoinKeepsTheFirstParagraphFormat) {
    FormattedTextDocument document;
    Build(document, {{"ab"}, {"cd"}});
    document.Paragraphs[0]->Format.Alignment = PFA_CENTER;
    document.Paragraphs[1]->Format.Alignment = PFA_RIGHT;
    // Removes "b" and the first paragraph's end, so "a" and "cd" share one paragraph and just one
    // of the two alignments can survive.
    document.Splice(1, 3, nullptr, 0, 0);
    ASSERT_EQ(document.Paragraphs.size(), 1u);
    EXPECT_EQ(document.Paragraphs[0]->Format.Alignment, PFA_CENTER);
}

TEST(FormattedTextDocument, SpliceInsertsAWholeSource) {
    FormattedTextDocument document, source;
    Build(document, {{"abcd"}});
    Build(source, {{"xy"}, {"z"}});
    source.Paragraphs[1]->Format.Alignment = PFA_RIGHT;
    source.Paragraphs[1]->Break = BreakPage;
    // ToEnd stops short of the source's last paragraph end, so "xy", one end and "z" go in: four
    // positions, taking the length from 5 to 9. The text behind the insertion point, "cd", lands
    // in the source's last paragraph and takes on that paragraph's alignment and break.
    EXPECT_EQ(document.Splice(2, 2, &source, 0, FormattedTextDocument::ToEnd), 4);
    EXPECT_EQ(Texts(document), (Paragraphs{{"ab", "xy"}, {"z", "cd"}}));
    EXPECT_EQ(document.Paragraphs[1]->Format.Alignment, PFA_RIGHT);
    EXPECT_EQ(document.Paragraphs[1]->Break, BreakPage);
    EXPECT_EQ(document.Length(), 9u);
}

TEST(FormattedTextDocument, SpliceReplacesWithPartOfASource) {
    FormattedTextDocument document, source;
    Build(document, {{"abcd"}, {"ef"}});
    Build(source, {{"0123"}, {"456"}});
    // Replace "cd\ne" by "23\n45".
    EXPECT_EQ(document.Splice(2, 6, &source, 2, 7), 1);
    EXPECT_EQ(Texts(document), (Paragraphs{{"ab", "23"}, {"45", "f"}}));
}

TEST(FormattedTextDocument, CountOccurrences) {
    FormattedTextDocument document;
    Build(document, {{"{x} and {x}"}, {"{x}"}});
    int a = 0, b = 0;
    // Both counts run from the start of the document, not from one position to the other. The
    // matches begin at 0, 8 and 12, so one lies before 5 and two before 11. Positions past the end
    // count every match, and an empty search text counts none.
    document.CountOccurrences("{x}", 5, 11, a, b);
    EXPECT_EQ(a, 1);
    EXPECT_EQ(b, 2);
    document.CountOccurrences("{x}", 100, 100, a, b);
    EXPECT_EQ(a, 3);
    EXPECT_EQ(b, 3);
    document.CountOccurrences("", 100, 100, a, b);
    EXPECT_EQ(b, 0);
}

TEST(FormattedTextDocument, FindTextFormat) {
    FormattedTextDocument document;
    Build(document, {{"ab", "cd"}});
    document.Paragraphs[0]->Segments[1]->Format.Height = 300;
    CharFormat format;
    EXPECT_TRUE(document.FindTextFormat("cd", format));
    EXPECT_EQ(format.Height, 300);
    // "bc" is in the paragraph but crosses from one segment to the next, so it is not found and
    // the format is reset to the default.
    EXPECT_FALSE(document.FindTextFormat("bc", format));
    EXPECT_EQ(format, DefaultCharFormat());
}

TEST(FormattedTextDocument, ClearDropsParagraphsAndFlags) {
    FormattedTextDocument document;
    Build(document, {{"ab"}});
    document.HoldsAcrossList = document.HoldsDownList = document.HoldsGridPicture = 1;
    document.Clear();
    EXPECT_TRUE(document.Paragraphs.empty());
    EXPECT_EQ(document.HoldsAcrossList + document.HoldsDownList + document.HoldsGridPicture, 0);
}

namespace {

Paragraphs RandomParagraphs(std::mt19937& random) {
    Paragraphs paragraphs(1 + random() % 4);
    char next = 'a';
    for (auto& paragraph : paragraphs) {
        paragraph.resize(1 + random() % 3);
        for (auto& text : paragraph) {
            // The letter moves on even when the text is empty. With at most twelve segments, each
            // has a letter of its own, so a failure message shows which segment a character came
            // from.
            text.assign(random() % 4, next);
            next = next == 'z' ? 'a' : static_cast<char>(next + 1);
        }
    }
    return paragraphs;
}

}  // namespace

TEST(FormattedTextDocument, SpliceKeepsPositionsBeforeTheSourceRangeAndAfter) {
    // The standard fixes the output of mt19937 for a given seed, so a failing round comes back on
    // every run. Adding, removing or reordering draws changes all the rounds after it.
    std::mt19937 random(7);
    for (int round = 0; round < 3000; ++round) {
        FormattedTextDocument document, source;
        Build(document, RandomParagraphs(random));
        Build(source, RandomParagraphs(random));
        const std::string before = Flatten(document), from = Flatten(source);
        const auto a = static_cast<std::uint32_t>(random() % before.size());
        // b stays below the flattened size, so the last paragraph's end is never inside the
        // replaced range. The range may be empty, when b equals a.
        const auto b = a + static_cast<std::uint32_t>(random() % (before.size() - a));
        const auto c = static_cast<std::uint32_t>(random() % from.size());
        const bool toEnd = random() % 4 == 0;
        // ToEnd must act like the position of the source's last paragraph end, so the expected
        // text is cut there, one short of the flattened size.
        const auto d = toEnd ? static_cast<std::uint32_t>(from.size() - 1)
                             : c + static_cast<std::uint32_t>(random() % (from.size() - c));
        const bool withSource = random() % 5 != 0;
        const std::string expected = before.substr(0, a) + (withSource ? from.substr(c, d - c) : "") + before.substr(b);
        const int change =
            document.Splice(a, b, withSource ? &source : nullptr, c, toEnd ? FormattedTextDocument::ToEnd : d);
        ASSERT_EQ(Flatten(document), expected)
            << before << " [" << a << "," << b << ") <- " << from << " [" << c << "," << d << ")";
        ASSERT_EQ(change, static_cast<int>(expected.size()) - static_cast<int>(before.size()));
    }
}

TEST(FormattedTextDocument, ApplyCharFormatFormatsExactlyTheRange) {
    std::mt19937 random(11);
    CharFormat bold;
    bold.SetEffect(CFM_BOLD, CFE_BOLD, true);
    for (int round = 0; round < 2000; ++round) {
        FormattedTextDocument document;
        Build(document, RandomParagraphs(random));
        const std::string text = Flatten(document);
        // Both ends may lie past the text, so ranges partly or wholly outside the document are
        // tried along with empty ones.
        const auto a = static_cast<std::uint32_t>(random() % (text.size() + 2));
        const auto b = a + static_cast<std::uint32_t>(random() % (text.size() + 2));
        document.ApplyCharFormat(bold, a, b);
        ASSERT_EQ(Flatten(document), text);
        for (std::uint32_t q = 0; q < text.size(); ++q) {
            // A paragraph end takes its format from a segment, not from the range: making "ab"
            // bold from 0 to 2 leaves position 2 reading as bold though the range stops before it.
            if (text[q] == '\n') continue;
            CharFormat format;
            ASSERT_TRUE(document.CharFormatAt(format, q));
            ASSERT_EQ((format.Effects & CFE_BOLD) != 0, a <= q && q < b)
                << text << " [" << a << "," << b << ") at " << q;
        }
    }
}
