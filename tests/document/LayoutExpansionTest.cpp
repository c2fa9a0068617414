/*
 * Checks how Grid expands a document macro, and Light its clue line, into plain text, RTF or a
 * FormattedTextDocument. Along with the text the code can give Instance records, which tell the
 * macro field or light that a stretch came from. When a token inside a field is replaced, the
 * field's record is split around the value, and the later pieces refer back to the first. Tests
 * that compare record order call SortInstances first and then reduce the records to Pieces.
 */
#include <gtest/gtest.h>

#include "../richtext/DocumentBuilder.h"
#include "FillTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "document/Grid.h"
#include "richtext/FormattedTextDocument.h"

namespace {

// A flat copy of a record, made for comparing. The total is 0 for a first piece; for a later one
// it is how far into the unexpanded source text the piece begins, counting the earlier pieces and
// the tokens replaced between them.
struct Piece {
    std::uint32_t start, end;
    int kind, item;
    std::uint32_t total;
    friend bool operator==(const Piece&, const Piece&) = default;
};

// GoogleTest finds this operator and uses it to print pieces when a comparison fails.
std::ostream& operator<<(std::ostream& out, const Piece& p) {
    return out << '{' << p.start << ',' << p.end << " k" << p.kind << " i" << p.item << " t" << p.total << '}';
}

// Keeps the order of the list as given, so records are sorted beforehand.
std::vector<Piece> Pieces(const InstanceList& records) {
    std::vector<Piece> pieces;
    for (const auto& r : records) pieces.push_back({r->start, r->end, r->kind, r->item, r->TotalLength()});
    return pieces;
}

// Rows "...", ".#.", "...": 1 and 3 across, 1 and 2 down.
struct ExpansionFixture : ::testing::Test {
    ExpansionFixture() {
        fill_testing::BlockedGrid(grid, {"...", ".#.", "..."});
        for (Light* light : grid.Lights()) {
            // Lights of one direction share their clue text, so only the number tells two lines of
            // a list apart.
            light->SetClue(std::string(light->IsAcross() ? "Row" : "Column"), false);
            light->SetEnumeration(std::string("3"));
        }
    }
    ~ExpansionFixture() override { KZDictionaryList::ReleaseAll(); }

    // Expands without a document or records. Kind 0 is the "_puzzle" macro and kind 2 "_solution".
    std::string Plain(int kind, bool expand = true) {
        return grid.ExpandDocumentMacro(kind, expand, OutputPlainText, nullptr, nullptr);
    }
    Light* At(int x, int y, bool across) { return fill_testing::LightAt(grid, x, y, across); }
    struct Spot {
        int x, y;
        bool across;
    };
    Light* At(const Spot& spot) { return At(spot.x, spot.y, spot.across); }

    Grid grid;
};

// "Hello " covers 0 to 6, Bob 6 to 9, and "!" with the paragraph end 9 to 11. The last piece has
// the total 12: six characters before the token plus a gap of six, the length of "{Name}". The
// first added macro takes the number that follows the built-in ones.
TEST_F(ExpansionFixture, UserFieldSplitsTheMacroPieceAroundItsValue) {
    grid.SetMacro("_puzzle", "Hello {Name}!");
    grid.AddMacro("Name");
    grid.SetMacro("Name", "Bob");
    FormattedTextDocument document;
    InstanceList records;
    grid.ExpandDocumentMacro(0, true, OutputDocument, &document, &records);
    SortInstances(records);
    EXPECT_EQ(Flatten(document), "Hello Bob!\n");
    const std::vector<Piece> expected{{0, 6, Instance::Field, 0, 0},
                                      {6, 9, Instance::Field, Grid::BuiltInMacroCount, 0},
                                      {9, 11, Instance::Field, 0, 12}};  // the last piece holds the paragraph end
    EXPECT_EQ(Pieces(records), expected);
    // The link is a plain pointer to the first piece. Sorting moves the owning pointers in the
    // list, not the records, so it still holds afterwards.
    EXPECT_EQ(records[2]->continuation, records[0].get());
    EXPECT_EQ(records[2]->gap, 6);
}

// Only the first marker of a list is replaced, and a second {Across} stays as text, as does a
// token that no macro defines. {Lbrace} and {Rbrace} come out as the control characters 1E and 1F.
// Plain text ends its lines with CR LF, where a document has a single line feed.
TEST_F(ExpansionFixture, ListsFollowTheMarkersWhicheverComesFirst) {
    const struct {
        const char* layout;
        const char* text;
    } cases[] = {
        {"{Across}", "1\tRow (3)\r\n3\tRow (3)\r\n"},
        {"D:{Down}A:{Across}", "D:1\tColumn (3)\r\n2\tColumn (3)\r\nA:1\tRow (3)\r\n3\tRow (3)\r\n"},
        {"{Across}/{Across}", "1\tRow (3)\r\n3\tRow (3)\r\n/{Across}"},
        {"{Unknown} {Lbrace}x{Rbrace}", "{Unknown} \x1Ex\x1F"},
    };
    for (const auto& c : cases) {
        grid.SetMacro("_puzzle", c.layout);
        EXPECT_EQ(Plain(0), c.text) << c.layout;
    }
}

// Two unlisted lights whose empty records meet where one list ends and the next begins: the one
// of the list whose marker comes first in the template comes first in the sorted records.
TEST_F(ExpansionFixture, TheListWhoseMarkerComesFirstIsGeneratedFirst) {
    const struct {
        const char* layout;
        Spot unlisted[2];  // the end of the first list, the start of the second
        const char* text;
        std::uint32_t boundary;
    } cases[] = {
        {"{Down}{Across}", {{2, 0, false}, {0, 0, true}}, "1\tColumn (3)\n3\tRow (3)\n\n", 13},
        {"{Across}{Down}", {{0, 2, true}, {0, 0, false}}, "1\tRow (3)\n2\tColumn (3)\n\n", 10},
    };
    for (const auto& c : cases) {
        grid.SetMacro("_puzzle", c.layout);
        // Clues are set afresh because the case before took two of them away.
        for (Light* light : grid.Lights()) light->SetClue(std::string(light->IsAcross() ? "Row" : "Column"), false);
        for (const Spot& spot : c.unlisted) At(spot)->SetClue(std::nullopt, false);
        FormattedTextDocument document;
        InstanceList records;
        grid.ExpandDocumentMacro(0, true, OutputDocument, &document, &records);
        SortInstances(records);
        const std::string text = Flatten(document);
        EXPECT_EQ(text, c.text) << c.layout;
        std::vector<Light*> placeholders;
        for (const auto& r : records) {
            if (r->kind != Instance::LightItem || r->item != Instance::Clue) continue;
            const std::string clue = r->owner->Clue().value_or("");
            // A clue's record covers exactly the clue text, without number or enumeration, so for
            // a light without a clue its start equals its end.
            EXPECT_EQ(text.substr(r->start, r->end - r->start), clue) << c.layout;
            if (clue.empty()) {
                EXPECT_EQ(r->start, c.boundary) << c.layout;
                placeholders.push_back(r->owner);
            }
        }
        // Both empty records have the same offset, so only their order in the sorted list shows
        // which list was generated first.
        EXPECT_EQ(placeholders, (std::vector<Light*>{At(c.unlisted[0]), At(c.unlisted[1])})) << c.layout;
    }
}

// Light 1 across has no clue and so no line, but its record remains at 0, just before the line of
// light 3. The document is still marked as holding the across list.
TEST_F(ExpansionFixture, UnlistedLightsKeepAnEmptyRecordWhereTheirLineWouldBe) {
    grid.SetMacro("_puzzle", "{Across}");
    At(0, 0, true)->SetClue(std::nullopt, false);
    FormattedTextDocument document;
    InstanceList records;
    grid.ExpandDocumentMacro(0, true, OutputDocument, &document, &records);
    EXPECT_EQ(Flatten(document), "3\tRow (3)\n\n");
    const auto empty = std::find_if(records.begin(), records.end(), [&](const auto& r) {
        return r->owner == At(0, 0, true) && r->kind == Instance::LightItem;
    });
    ASSERT_NE(empty, records.end());
    EXPECT_EQ((*empty)->start, 0u);
    EXPECT_EQ((*empty)->end, 0u);
    EXPECT_EQ((*empty)->item, Instance::Clue);
    EXPECT_TRUE(document.HoldsAcrossList);
    EXPECT_FALSE(document.HoldsDownList);
}

// The solution leaves out lights without an explanation, as the clue lists do those without a
// clue. The schema alone shapes the entry: "2:why|" ends with the schema's own bar and no line end
// is added.
TEST_F(ExpansionFixture, SolutionsListLightsWithExplanations) {
    grid.SetMacro("_solution", "{Down}");
    grid.SetMacro("Explanation Schema", "{number}:{explanation}|");
    At(0, 0, false)->SetExplanation(std::nullopt, false);
    At(2, 0, false)->SetExplanation(std::string("why"), false);
    EXPECT_EQ(Plain(2), "2:why|");
}

// Each pass replaces the token once and brings in a new one. Four letters in the result mean four
// passes, after which the token is left as text.
TEST_F(ExpansionFixture, AFieldHoldingItsOwnTokenExpandsOncePerPass) {
    grid.SetMacro("_puzzle", "{Loop}");
    grid.AddMacro("Loop");
    grid.SetMacro("Loop", "a{Loop}");
    EXPECT_EQ(Plain(0), "aaaa{Loop}");
}

// Each pass multiplies the tokens by 100. In RTF a token takes 8 characters with its escaped
// braces, so the third pass gives about 8 million characters and a fourth would give 800 million
// without the limit. The 1000 characters allowed above 16 MB leave room for one more value of 800.
TEST_F(ExpansionFixture, AFieldThatMultipliesItselfStopsGrowingTheTextAt16Megabytes) {
    std::string many;
    for (int k = 0; k < 100; ++k) many += "{Bomb}";
    grid.SetMacro("_puzzle", "{Bomb}");
    grid.AddMacro("Bomb");
    grid.SetMacro("Bomb", many);
    const std::string text = grid.ExpandDocumentMacro(0, true, OutputRtfGroup, nullptr, nullptr);
    EXPECT_LE(text.size(), (16u << 20) + 1000);
    EXPECT_GT(text.size(), 15u << 20);
    EXPECT_NE(text.find("\\{Bomb\\}"), std::string::npos) << "the tokens left over stay as text";
}

TEST_F(ExpansionFixture, ARecordedFieldValueHoldingTokensSplitsAroundEach) {
    grid.SetMacro("_puzzle", "<{Pair}>");
    grid.AddMacro("Pair");
    grid.AddMacro("Name");
    grid.SetMacro("Pair", "{Name}+{Name}");
    grid.SetMacro("Name", "ab");
    FormattedTextDocument document;
    InstanceList records;
    grid.ExpandDocumentMacro(0, true, OutputDocument, &document, &records);
    SortInstances(records);
    EXPECT_EQ(Flatten(document), "<ab+ab>\n");
    // Item 7 is Pair and item 8 is Name. Pair's value starts and ends with a token, so its first
    // and last pieces are empty, at 1 and at 6. Its totals are 6, after the first "{Name}", and
    // 13, after "{Name}+{Name}". The outer macro resumes at 7, after "<" and "{Pair}".
    const std::vector<Piece> expected{
        {0, 1, Instance::Field, 0, 0}, {1, 1, Instance::Field, 7, 0}, {1, 3, Instance::Field, 8, 0},
        {3, 4, Instance::Field, 7, 6}, {4, 6, Instance::Field, 8, 0}, {6, 6, Instance::Field, 7, 13},
        {6, 8, Instance::Field, 0, 7},
    };
    EXPECT_EQ(Pieces(records), expected);
}

// The chain is five fields deep, more than the four replacements a field holding its own token
// gets. It still resolves because a field added later is replaced after the earlier one has
// brought its token into the text.
TEST_F(ExpansionFixture, FieldsLaterInMacroOrderExpandInTheSamePass) {
    grid.SetMacro("_puzzle", "{A}");
    for (const char* name : {"A", "B", "C", "D", "E"}) grid.AddMacro(name);
    grid.SetMacro("A", "{B}");
    grid.SetMacro("B", "{C}");
    grid.SetMacro("C", "{D}");
    grid.SetMacro("D", "{E}");
    grid.SetMacro("E", "end");
    EXPECT_EQ(Plain(0), "end");
}

// The tokens stay and no records are made, yet the document's flags are still set from the tokens
// found in the template.
TEST_F(ExpansionFixture, WithoutExpansionTheTemplateShowsItsTokens) {
    grid.SetMacro("_puzzle", "{Across} {Grid} {Title}");
    grid.AddMacro("Title");
    grid.SetMacro("Title", "T");
    FormattedTextDocument document;
    InstanceList records;
    grid.ExpandDocumentMacro(0, false, OutputDocument, &document, &records);
    EXPECT_EQ(Flatten(document), "{Across} {Grid} {Title}\n");
    EXPECT_TRUE(records.empty());
    EXPECT_TRUE(document.HoldsAcrossList);
    EXPECT_FALSE(document.HoldsDownList);
    EXPECT_TRUE(document.HoldsGridPicture);
}

// The picture takes one character, 07, in the text, and the flag tells that the document holds it.
TEST_F(ExpansionFixture, TheGridTokenBecomesItsCharacter) {
    grid.SetMacro("_puzzle", "{Grid}");
    FormattedTextDocument document;
    grid.ExpandDocumentMacro(0, true, OutputDocument, &document, nullptr);
    EXPECT_EQ(Flatten(document), "\x07\n");
    EXPECT_TRUE(document.HoldsGridPicture);
}

TEST_F(ExpansionFixture, ClueLineOfTheDefaultSchema) {
    Light* light = At(0, 0, true);
    light->SetClue(std::string("Fruit"), false);
    light->SetEnumeration(std::string("5"));
    // The given number text replaces the computed number, so the line starts with 4 although the
    // light is 1 across.
    light->SetNumberText(1, std::string("4"));
    const std::string schema = grid.MacroText("Clue Schema", true, OutputPlainText);
    EXPECT_EQ(light->ClueLine(schema, OutputPlainText, 0, nullptr, nullptr), "4\tFruit (5)\r\n");
}

TEST_F(ExpansionFixture, ClueLineRecordsEveryFieldAndSplitsTheLine) {
    Light* light = At(0, 0, true);
    light->SetClue(std::string("Fruit"), false);
    light->SetEnumeration(std::string("5"));
    InstanceList records;
    const std::string schema = "{number}. {foo} {clue}{enumeration}";
    // The list starts with one record covering the whole schema, and ClueLine splits this record
    // as it fills in the fields.
    auto line = std::make_unique<Instance>();
    line->end = static_cast<std::uint32_t>(schema.size());
    line->kind = Instance::Field;
    line->item = 4;
    records.push_back(std::move(line));
    EXPECT_EQ(light->ClueLine(schema, OutputPlainText, 0, nullptr, &records), "1. {foo} Fruit (5)");
    SortInstances(records);
    // The totals follow the schema: "{number}" ends at 8, "{clue}" at 22 and "{enumeration}" at
    // 35. The unknown {foo} stays inside the schema's own piece from 1 to 9. The enumeration has a
    // schema of its own, whose pieces are the " (" before the 5 and the ")" after it.
    const std::vector<Piece> expected{
        {0, 0, Instance::Field, 4, 0},
        {0, 1, Instance::LightItem, Instance::Number, 0},
        {1, 9, Instance::Field, 4, 8},
        {9, 14, Instance::LightItem, Instance::Clue, 0},
        {14, 14, Instance::Field, 4, 22},
        {14, 16, Instance::Field, Instance::FirstSchema, 0},
        {16, 17, Instance::LightItem, Instance::Enumeration, 0},
        {17, 18, Instance::Field, Instance::FirstSchema, 10},
        {18, 18, Instance::Field, 4, 35},
    };
    EXPECT_EQ(Pieces(records), expected);
}

// With nothing to enumerate the brackets go too, so no stray " ()" is left, but the record remains
// to mark the place.
TEST_F(ExpansionFixture, AnEmptyEnumerationGivesNothingButAnEmptyRecord) {
    Light* light = At(0, 0, true);
    light->SetEnumeration(std::string(""));
    InstanceList records;
    EXPECT_EQ(light->EnumerationField(OutputPlainText, 0, nullptr, &records), "");
    ASSERT_EQ(records.size(), 1u);
    EXPECT_EQ(Pieces(records)[0], (Piece{0, 0, Instance::LightItem, Instance::Enumeration, 0}));
}

// An RTF schema writes its tokens with escaped braces. Values given as plain text have their
// braces and backslashes escaped on the way in, or they would act as RTF syntax.
TEST_F(ExpansionFixture, RtfLinesEscapeBracesOfPlainValues) {
    Light* light = At(0, 0, true);
    light->SetClue(std::string("a{b}"), false);
    light->SetComment(std::string("c\\d"));
    EXPECT_EQ(light->ClueLine("\\{clue\\} \\{comment\\}", OutputRtfGroup, 0, nullptr, nullptr), "a\\{b\\} c\\\\d");
}

// A dictionary of capital letters that does not know the hyphen.
struct AnswerStyleFixture : ::testing::Test {
    AnswerStyleFixture() {
        // One light of nine cells, the length of ICECREAMS.
        fill_testing::BarredGrid(grid, 9, 1, {{0, 0, 8, 0, 1, 0}});
        grid.SetDictionary(fill_testing::WordList({"stives"}), false);
        light = grid.Lights().front();
        light->SetText(std::string("ICECREAMS"));
    }
    ~AnswerStyleFixture() override { KZDictionaryList::ReleaseAll(); }
    Grid grid;
    Light* light = nullptr;
};

// Style 0 gives bare capitals, 1 capitals with punctuation, 2 the answer as written, 3 a capital
// for each word and 4 one for the first word only, even behind a bracket. An unescaped full stop
// counts as a letter the dictionary lacks, so "ST. IVES" gives 0 though the text is still written.
// A backslash marks it as punctuation and is dropped, unless plain is set.
TEST_F(AnswerStyleFixture, StylesShapeLettersAndPunctuation) {
    const struct {
        const char* answer;
        int style;
        bool plain;
        const char* text;
        int result;
    } cases[] = {
        {"Ice-cream", 0, false, "ICECREAM", 2},      {"Ice-cream", 1, false, "ICE-CREAM", 2},
        {"Ice-cream", 2, false, "Ice-cream", 2},     {"ice cream", 3, false, "Ice Cream", 2},
        {"ice cream", 4, false, "Ice cream", 2},     {"ice-cream", 3, false, "Ice-Cream", 2},
        {"ST\\. IVES", 1, false, "ST. IVES", 2},     {"ST. IVES", 1, false, "ST. IVES", 0},
        {"ST\\. IVES", 1, true, "ST\\. IVES", 2},    {"(ice) cream", 3, false, "(Ice) Cream", 2},
        {"(ice) cream", 4, false, "(Ice) cream", 2},
    };
    for (const auto& c : cases) {
        std::string out;
        EXPECT_EQ(light->FormatAnswer(c.answer, out, 100, c.plain, c.style), c.result) << c.answer << c.style;
        EXPECT_EQ(out, c.text) << c.answer << " style " << c.style;
    }
}

// ICE has three letters for nine cells: that is accepted while the light has its own text and
// refused once it has none. A size of 4 leaves room for three characters, so ICECREAMS is cut to
// ICE and the result is 0.
TEST_F(AnswerStyleFixture, FewerLettersThanTheLightIsIncompleteOnlyWithoutText) {
    std::string out;
    EXPECT_EQ(light->FormatAnswer("ICE", out, 100, false, 0), 2);
    light->SetText(std::nullopt);
    EXPECT_EQ(light->FormatAnswer("ICE", out, 100, false, 0), 0);
    EXPECT_EQ(light->FormatAnswer("ICECREAMS", out, 4, false, 0), 0);
    EXPECT_EQ(out, "ICE");
}

TEST_F(AnswerStyleFixture, TheShownAnswerComesFromTheFillTheAnswerOrTheLetters) {
    std::string out;
    light->SetAnswer(std::string("ice creams"));
    EXPECT_EQ(light->AnswerText(out, 100, 3), 2);
    EXPECT_EQ(out, "Ice Creams");
    light->SetFill(0, std::string("ice.creams"), std::nullopt, std::string("ICECREAMS"), 0);
    // Makes fill 0 the current one of one fill, after which its answer is shown ahead of the
    // light's own.
    grid.SetFillCounters(0, 1);
    EXPECT_EQ(light->AnswerText(out, 100, 2), 1) << "a fill answer is plain: its full stop is a character";
    EXPECT_EQ(out, "ice.creams");
    light->ClearFills();
    // The same text gives 0 once it is the light's answer, because there an unescaped full stop
    // counts as an unknown letter.
    light->SetAnswer(std::string("ice.creams"));
    EXPECT_EQ(light->AnswerText(out, 100, 2), 0);
}

// The exclamation mark is no letter of the dictionary and is not counted, so CREAM! gives 5. The 9
// passed as length plays no part when there is an answer. Style 3 writes three words out as
// "three" but ten as "many".
TEST_F(AnswerStyleFixture, EnumerationCountsOnlyTheDictionarysLetters) {
    grid.Setting(GridSetting::EnumerationStyle).SetOverride(0);
    EXPECT_EQ(grid.FormatEnumeration(std::string("ICE CREAM!"), light->Dictionaries(), 9), "3,5");
    grid.Setting(GridSetting::EnumerationStyle).SetOverride(3);
    EXPECT_EQ(grid.FormatEnumeration(std::string("A B C D E F G H I J"), light->Dictionaries(), 9), "10, many words");
}

}  // namespace
