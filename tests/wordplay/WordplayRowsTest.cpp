/*
 * Checks how a found row is shown, split into pieces, matched to an indicator table and placed in
 * the list. Text and codes run in parallel, so whatever changes one, such as added brackets, must
 * change the other in the same way. The last test adds rows, finishes the list and sorts it again
 * by other columns.
 */
#include <string>
#include <tuple>
#include <vector>

#include <gtest/gtest.h>

#include "wordplay/WordplayRows.h"

namespace {

// The row's own fields have order before pieces, the reverse of the parameters here, so the two
// must not be swapped in the braces.
WordplayRow Row(std::string text, std::string codes, int treatment = kCharade, int pieces = 2, int order = 0) {
    return {std::move(text), std::move(codes), treatment, order, pieces};
}

TEST(WordplayRowsTest, BracketsEncloseEachRunOfDeletedLetters) {
    const WordplayRow row = Row("meaty", "EeeeE", kEndsDeletion);
    EXPECT_EQ(WordplayRowText(row, false), "meaty");
    EXPECT_EQ(WordplayRowCodes(row, false), "EeeeE");
    EXPECT_EQ(WordplayRowText(row, true), "(m)eat(y)");
    EXPECT_EQ(WordplayRowCodes(row, true), "EEEeeeEEE");
    // The hyphen carries the code E as well, so il-e is one run and gets a single pair of
    // brackets.
    const WordplayRow run = Row("tail-end", "eeEEEEee", kDeletion);
    EXPECT_EQ(WordplayRowText(run, true), "ta(il-e)nd");
}

// Spaces and s codes only part the pieces. In eeseeen the s at 2 is skipped, which leaves two
// letters from 0, three from 3 and the sign at 6. Small and capital e count as equal.
TEST(WordplayRowsTest, PiecesAreRunsOfEqualCodesLeavingOutGaps) {
    const std::vector<std::tuple<std::string, std::vector<std::pair<int, int>>>> cases = {
        {"b n ee", {{0, 1}, {2, 1}, {4, 2}}},
        {"eeseeen", {{0, 2}, {3, 3}, {6, 1}}},
        {"EEeeeEEE", {{0, 8}}},  // a deleted letter belongs to its word's piece
        {"", {}},
    };
    for (const auto& [codes, expected] : cases) {
        std::vector<std::pair<int, int>> found;
        for (const WordplayPiece& piece : WordplayPieces(codes)) found.emplace_back(piece.start, piece.length);
        EXPECT_EQ(found, expected) << codes;
    }
}

// A word or abbreviation in a charade has no table, but its sign has. In the deletion rows the
// word itself leads to the table, numbered two above the treatment, and its code is given as e
// even where it begins with a deleted letter.
TEST(WordplayRowsTest, ContextNamesTheIndicatorTableOfThePiece) {
    struct Case {
        WordplayRow row;
        int start, length;
        bool brackets;
        int indicator;
        char code;
        std::string piece;
    };
    const std::vector<Case> cases = {
        {Row("C + at", "b n ee"), 0, 1, false, WordplayRowContext::kNoIndicator, 'b', "C"},
        {Row("C + at", "b n ee"), 2, 1, false, 0, 'n', "+"},
        {Row("E in hat", "b nn eee", kContainer), 2, 2, false, 1, 'n', "in"},
        {Row("tac<", "eeen", kReversal, 1), 3, 1, false, 2, 'n', "<"},
        {Row("act*", "eeen", kAnagram, 1), 3, 1, false, 3, 'n', "*"},
        {Row("meaty", "EeeeE", kEndsDeletion), 0, 8, true, kEndsDeletion + 2, 'e', "meaty"},
        {Row("heat", "Eeee", kHeadDeletion), 0, 4, false, kHeadDeletion + 2, 'e', "heat"},
    };
    for (const Case& c : cases) {
        WordplayRowContext context;
        context.Set(c.row, c.start, c.length, c.brackets);
        EXPECT_EQ(context.indicator, c.indicator) << c.row.text;
        EXPECT_EQ(context.code, c.code) << c.row.text;
        EXPECT_EQ(context.piece, c.piece) << c.row.text;
        WordplayRowContext cleared = context;
        cleared.Clear();
        EXPECT_TRUE(cleared.Differs(context));
        EXPECT_EQ(cleared.indicator, WordplayRowContext::kNoIndicator);
    }
}

TEST(WordplayRowsTest, ListOrderFollowsTheColumnsThenTheFoundOrder) {
    WordplayRows rows;
    rows.AddWordplayRow("b", "e", kCharade, 3);
    rows.AddWordplayRow("a", "e", kAnagram, 1);
    rows.AddWordplayRow("c", "e", kCharade, 2);
    rows.AddWordplayRow("d", "e", kAnagram, 2);
    rows.AddWordplayRow("a", "e", kReversal, 1);  // the same text: one row remains
    rows.AddWordplayRow("e", "e", kMultipleAnagram, 2, -5);
    const auto texts = [&] {
        std::string out;
        for (const WordplayRow& row : rows.Rows()) out += row.text;
        return out;
    };
    rows.Finish(DefaultWordplayColumns());
    // Pieces are compared first, then treatment: a has one, d, c and e have two and follow their
    // treatments, and b has three.
    EXPECT_EQ(texts(), "adceb");
    WordplayColumnUsage columns = DefaultWordplayColumns();
    std::swap(columns[1], columns[2]);  // Type before Pieces
    columns[1].descending = true;
    rows.SortRows(columns);
    // Type now leads and runs downwards while pieces still run upwards, so c comes before b and a
    // before d. The last two also show that the first row with text a was kept: as a reversal it
    // would stand after d.
    EXPECT_EQ(texts(), "ecbad");
    EXPECT_EQ(WordplayTreatmentName(kMultipleAnagram), "Multiple Anagram");
    EXPECT_EQ(WordplayTreatmentName(kWordplayTreatmentCount), "");
}

}  // namespace
