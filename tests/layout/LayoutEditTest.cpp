/*
 * Drives a LayoutModel over a small crossword and checks that an edit in the laid-out document is
 * written back to its source: a clue, an explanation, a clue number, a user field, a schema or the
 * layout's own macro. The tests work in character offsets of the flattened document, place the
 * caret or a selection, send a key or command, then read the grid, the rebuilt text, the caret and
 * the recorded undo steps. A fixture shares one grid, one settings source and one host with the
 * model, so a change made directly to the grid is followed by SetLayout before the document is
 * read again. The later tests cover command enabling, the clipboard, unlinking, formatting and
 * selection from the grid.
 */
#include <gtest/gtest.h>

#include <clocale>

#include "../richtext/DocumentBuilder.h"
#include "FillTesting.h"
#include "LayoutTesting.h"
#include "dictionary/KZDictionaryList.h"
#include "layout/LayoutCommands.h"
#include "layout/LayoutModel.h"
#include "richtext/Outputter.h"
#include "richtext/TextConversions.h"

using namespace layout_testing;
using layout::LayoutModel;

namespace {

// Records the undo steps the edits ask for and answers the schema warning.
struct RecordingHost : layout::LayoutEditHost {
    // Keeps only labelled checkpoints, so the tests can count named steps. The null test is also
    // needed because building a std::string from a null pointer is undefined.
    void CheckpointUndo(const char* label, std::int32_t start, std::int32_t end) override {
        if (label != nullptr) steps.push_back({label, start, end});
    }
    // Counts the question before answering it, so a refused change still shows in warnings.
    // Setting allow to false plays the user who cancels.
    bool ConfirmSchemaChange() override {
        ++warnings;
        return allow;
    }
    struct Step {
        std::string label;
        std::int32_t start, end;
        // Lets a test compare the whole vector of steps at once, which checks label, positions,
        // order and count together.
        friend bool operator==(const Step&, const Step&) = default;
    };
    std::vector<Step> steps;
    int warnings = 0;
    bool allow = true;
};

// The fixture crossword of the layout tests: 1, 4 and 5 across, 1, 2 and 3 down.
struct EditFixture : ::testing::Test {
    // Builds the grid first, then the layout, then the texts of the lights. The six lights are
    // five cells long, hence the "[5]" after each listed clue. The offsets in the Puzzle tests
    // depend on these exact strings: "Fixture" takes 0 to 6, the grid character is at 8, "Across"
    // starts at 10 and 1 across's line at 17.
    EditFixture() {
        fill_testing::BlockedGrid(grid, {".....", ".#.#.", ".....", ".#.#.", "....."});
        grid.LoadLayout(std::string(LV_FIXTURES_DIR) + "/layout/fixture.lvl", false);
        // Two gaps are deliberate inputs for later tests: 4 across has no clue, so the Puzzle
        // layout leaves it out of its list, and 5 across has no explanation. Filling either would
        // change the offsets or the cases tested.
        const struct {
            int x, y;
            bool across;
            MaybeText clue, explanation;
        } lights[] = {
            {0, 0, true, std::string("Alpha"), std::string("Why A")},
            {0, 2, true, std::nullopt, std::string("Why D")},
            {0, 4, true, std::string("Echo"), std::nullopt},
            {0, 0, false, std::string("Delta"), std::string("Why 1")},
            {2, 0, false, std::string("Bravo"), std::string("Why 2")},
            {4, 0, false, std::string("Charlie"), std::string("Why 3")},
        };
        for (const auto& l : lights) {
            Light* light = fill_testing::LightAt(grid, l.x, l.y, l.across);
            light->SetClue(l.clue, false);
            light->SetExplanation(l.explanation, false);
            light->SetEnumeration(std::string("5"));
        }
        grid.Refresh();
        // Only 1 across gets an answer. The schema tests search for "ALPHA." and expect "2 ." for
        // a light without one.
        fill_testing::LightAt(grid, 0, 0, true)->SetAnswer(std::string("ALPHA"));
        model.SetHost(&host);
    }
    // A destructor body runs before the members are destroyed, so the dictionaries are released
    // while the grid and the model still exist.
    ~EditFixture() override { KZDictionaryList::ReleaseAll(); }

    // Gives a macro's text without formatting but with its tokens still in braces, so a test can
    // tell a rewritten layout from a rewritten field. Tests that need the stored form, RTF
    // included, ask for OutputNone instead.
    std::string Plain(const std::string& name) const { return grid.MacroText(name, false, OutputPlainText); }
    Light* At(int x, int y, bool across) { return fill_testing::LightAt(grid, x, y, across); }
    // Places the caret once and then lets the model advance it by itself, so several characters
    // count as continuous typing. Calling Select between them would start a new undo step.
    void TypeAt(std::int32_t position, const std::string& text) {
        model.Select(position, position);
        for (char c : text) model.TypeCharacter(c, false);
    }

    Grid grid;
    FakeGridSource source{8640, 12960};
    gdi::RecordingContext dc;
    RecordingHost host;
    // Declared last because it is built from the grid, source and dc above. Members are
    // constructed in declaration order and destroyed in reverse, so the model goes first.
    LayoutModel model{grid, source, dc};
};

// The document macro "By {Author}." over the user field Author, "Ann".
struct WorkedExample : EditFixture {
    // Both macros are set before SetLayout, which yields "By Ann." with the field at 3 to 5 and
    // the full stop at 6. The tests derived from this count from those offsets.
    WorkedExample() {
        grid.SetMacro("_solution", "By {Author}.");
        grid.SetMacro("Author", "Ann");
        model.SetLayout(layout::Solution);
    }
};

TEST_F(WorkedExample, TypingAtTheFieldsEndWritesTheField) {
    ASSERT_EQ(Flatten(model.Document()), "By Ann.\n");
    // Offset 6 is both the end of the field and the start of the layout's own full stop. The field
    // wins, so "Ann" becomes "Anne" and the macro is left alone.
    TypeAt(6, "e");
    EXPECT_EQ(grid.MacroText("Author", false, OutputNone), "Anne");
    EXPECT_EQ(Flatten(model.Document()), "By Anne.\n");
    EXPECT_EQ(model.Active(), 7);
    // The step carries the selection from before the edit, 6 to 6, not the caret's new place at 7.
    EXPECT_EQ(host.steps, (std::vector<RecordingHost::Step>{{"Typing", 6, 6}}));
}

TEST_F(WorkedExample, TypingInTheLayoutsOwnTextWritesTheMacro) {
    TypeAt(1, "X");
    // The X goes in after the B while {Author} stays a token. Had the expanded text been written
    // back, the macro would have read "BXy Ann." and lost its field.
    EXPECT_EQ(Plain("_solution"), "BXy {Author}.");
    EXPECT_EQ(grid.MacroText("Author", false, OutputNone), "Ann");
    EXPECT_EQ(Flatten(model.Document()), "BXy Ann.\n");
    EXPECT_EQ(model.Active(), 2);
}

TEST_F(WorkedExample, CharactersTypedTogetherAreOneStepAndAClickStartsAnother) {
    TypeAt(6, "es");
    EXPECT_EQ(grid.MacroText("Author", false, OutputNone), "Annes");
    model.Select(1, 1);
    model.TypeCharacter('X', false);
    // Three characters give two steps: "es" share the first, and the Select before the X closes
    // it.
    ASSERT_EQ(host.steps.size(), 2u);
    EXPECT_EQ(host.steps[1].label, "Typing");
    EXPECT_EQ(host.steps[1].start, 1);
}

TEST_F(WorkedExample, WithFieldsUnexpandedEveryEditRewritesTheMacroOnly) {
    model.SetExpandFields(false);
    // SetLayout is called again after the switch, so that the document asserted next is the one
    // with tokens shown.
    model.SetLayout(layout::Solution);
    ASSERT_EQ(Flatten(model.Document()), "By {Author}.\n");
    TypeAt(1, "X");
    EXPECT_EQ(Plain("_solution"), "BXy {Author}.");
    EXPECT_EQ(grid.MacroText("Author", false, OutputNone), "Ann");
}

TEST_F(WorkedExample, BackspaceAfterATokenUnexpandedTakesTheWholeToken) {
    model.SetExpandFields(false);
    model.SetLayout(layout::Solution);
    // The token takes offsets 3 to 10, so 11 is just behind its closing brace. One backspace
    // removes all eight characters and leaves the caret at 3, where the token began.
    model.Select(11, 11);
    model.DeleteKey(false);
    EXPECT_EQ(Plain("_solution"), "By .");
    EXPECT_EQ(model.Active(), 3);
}

TEST_F(EditFixture, TypingInAClueChangesThatClueAloneAndKeepsTheOffset) {
    model.SetLayout(layout::Puzzle);
    // The schema and the layout macro are saved first, because a clue's text reaches the document
    // through both and neither may take the typed character.
    const std::string schema = grid.MacroText("Clue Schema", false, OutputNone);
    const std::string layout = grid.MacroText("_puzzle", false, OutputNone);
    TypeAt(21, "z");  // "Al|pha" of 1 across
    EXPECT_EQ(ConvertRtf(*At(0, 0, true)->Clue(), OutputPlainText), "Alzpha");
    // 1 down shares its number with 1 across, so this shows that the edit is tied to the light and
    // not to the number.
    EXPECT_EQ(*At(0, 0, false)->Clue(), "Delta");
    EXPECT_EQ(grid.MacroText("Clue Schema", false, OutputNone), schema);
    EXPECT_EQ(grid.MacroText("_puzzle", false, OutputNone), layout);
    // The caret moves with the typed character, 21 to 22, even though the document has been built
    // again from the changed clue.
    EXPECT_EQ(model.Active(), 22);
    EXPECT_EQ(Flatten(model.Document()).substr(17, 14), "1\tAlzpha [5]\n5");
}

TEST_F(EditFixture, DeletingAWholeClueLineMakesTheClueNone) {
    model.SetLayout(layout::Puzzle);
    model.Select(29, 40);  // "5\tEcho [5]" and its paragraph end
    model.DeleteKey(true);
    // The clue becomes absent, not an empty text. That is what takes 5 across out of the list; the
    // schema's number and enumeration go with the line although only the clue was cleared.
    EXPECT_FALSE(At(0, 4, true)->Clue().has_value());
    EXPECT_EQ(Flatten(model.Document()),
              "Fixture\n\x07\nAcross\n1\tAlpha [5]\nDown\n1\tDelta [5]\n2\tBravo [5]\n3\tCharlie [5]\n");
    EXPECT_EQ(host.steps.back().label, "Delete");
}

TEST_F(EditFixture, AnEditThatLosesTheCaretsOccurrenceSendsTheCaretHome) {
    model.SetLayout(layout::Puzzle);
    model.Select(29, 40);
    model.DeleteKey(true);
    // The selection began in 5 across's line, and the rebuilt document no longer has that line.
    // With no occurrence left to return to, the caret falls back to 0.
    EXPECT_EQ(model.Active(), 0) << "5 across left the list with its number";
}

TEST_F(EditFixture, TypingInASchemasFullStopRewritesTheSchema) {
    model.SetLayout(layout::Publication);
    // Five letters and the full stop make 6, so the caret stands behind the stop and before the
    // schema's tab, in text that belongs to the schema and not to the answer.
    const auto stop = static_cast<std::int32_t>(Flatten(model.Document()).find("ALPHA.") + 6);
    TypeAt(stop, "!");
    EXPECT_EQ(grid.MacroText("Answer Schema", false, OutputNone), "{number} {answer}.!\t");
    EXPECT_NE(Flatten(model.Document()).find("1 ALPHA.!\t"), std::string::npos);
    EXPECT_NE(Flatten(model.Document()).find("2 .!\t"), std::string::npos) << "every line follows its schema";
    // The old offset plus one would be wrong if lines above had also gained a "!". The place is
    // therefore searched for again: 6 characters up to the stop plus the typed one make 7.
    EXPECT_EQ(model.Active(), static_cast<std::int32_t>(Flatten(model.Document()).find("ALPHA.!") + 7))
        << "the caret stays after the typed character, the lines before having grown";
}

TEST_F(EditFixture, TheSchemaWarningAsksOnlyInSchemaTextAndCancelChangesNothing) {
    // Turns the warning on in the shared settings. The preceding test leaves it unset and edits a
    // schema without looking at the warnings.
    source.settings[SchemaChangeWarnings] = 1;
    model.SetLayout(layout::Publication);
    host.allow = false;
    const std::string before = Flatten(model.Document());
    const auto stop = static_cast<std::int32_t>(before.find("ALPHA.") + 6);
    TypeAt(stop, "!");
    EXPECT_EQ(host.warnings, 1);
    EXPECT_EQ(grid.MacroText("Answer Schema", false, OutputNone), "{number} {answer}.\t");
    EXPECT_EQ(Flatten(model.Document()), before);
    // The refusal must leave no named undo step, or the user could undo an edit that never
    // happened.
    EXPECT_TRUE(host.steps.empty());
    // Three back from behind the stop is between "ALP" and "HA". This text belongs to the light,
    // so the count of warnings stays at 1.
    TypeAt(stop - 3, "Z");  // inside the answer itself
    EXPECT_EQ(host.warnings, 1);
}

// 4 across has no clue, so no line: typed at its empty place, the text becomes its clue, the
// light is listed from then on and the caret stays after what was typed.
TEST_F(EditFixture, TypingAtAnUnlistedLightsPlaceGivesItThatClue) {
    model.SetLayout(layout::Puzzle);
    const std::string schema = grid.MacroText("Clue Schema", false, OutputNone);
    model.SelectGridLights({At(0, 2, true)});
    // Offset 29 is shared with the start of 5 across's line, so the owner is checked before
    // typing. Without it a later failure could come from either the selection or the edit.
    ASSERT_EQ(model.CaretItem().owner, At(0, 2, true));
    // TypeAt is not used here, because its Select would place the caret again by offset alone and
    // could lose the light that SelectGridLights chose.
    for (char c : std::string("Fresh")) model.TypeCharacter(c, false);
    ASSERT_TRUE(At(0, 2, true)->Clue().has_value());
    EXPECT_EQ(ConvertRtf(*At(0, 2, true)->Clue(), OutputPlainText), "Fresh");
    EXPECT_EQ(*At(0, 4, true)->Clue(), "Echo") << "the next light keeps its clue";
    const std::string text = Flatten(model.Document());
    EXPECT_NE(text.find("1\tAlpha [5]\n4\tFresh [5]\n5\tEcho [5]"), std::string::npos) << text;
    EXPECT_EQ(model.Active(), static_cast<std::int32_t>(text.find("Fresh") + 5));
    // The new line's number, tab and enumeration come from the schema, which must not take up any
    // of the typed text.
    EXPECT_EQ(grid.MacroText("Clue Schema", false, OutputNone), schema);
}

TEST_F(EditFixture, TypingInTheNumberWritesTheClueNumber) {
    model.SetLayout(layout::Puzzle);
    // Offset 18 lies between the number and its tab. As at a field's end, the character joins the
    // item before the caret, so the number becomes "1a".
    TypeAt(18, "a");  // after "1" of 1 across
    EXPECT_EQ(At(0, 0, true)->GetNumberText(1), "1a");
}

}  // namespace

namespace {

namespace cmd = layoutcmd;

TEST_F(EditFixture, TheEnablersFollowTheCaret) {
    model.SetLayout(layout::Puzzle);
    // Each row gives a caret, a command and the expected answer. Offset 0 is the start of the
    // title, 3 is inside it, 12 is inside "Across" and 21 inside 1 across's clue, so these rows
    // depend on the fixture's text.
    const struct {
        std::int32_t caret;
        int id;
        bool enabled;
        const char* why;
    } cases[] = {
        {0, cmd::AcrossClues, false, "the layout holds the Across list"},
        {0, cmd::GridField, false, "and the grid picture"},
        {12, cmd::PageBreak, true, "the layout's own text"},
        {3, cmd::PageBreak, false, "inside the title field"},
        {12, cmd::ColumnBreak, false, "no section of several columns"},
        {12, cmd::FirstUserField, true, "Title may go anywhere in the layout's own text"},
        {3, cmd::FirstUserField, false, "but not into itself"},
        {0, cmd::FirstUserField + 5, false, "no sixth user field"},
        {21, cmd::LeftBrace, false, "inside a clue"},
        {21, cmd::PageBreak, false, "inside a clue"},
        {21, cmd::LightProperties, true, "the clue's light"},
        {0, cmd::LightProperties, false, "no light"},
        {3, cmd::FormattedField, true, "a user field"},
        {0, cmd::Copy, false, "nothing selected"},
        {21, cmd::Paragraph, true, "always, inside a clue too"},
        {0, cmd::GridScaling, true, "the last pagination found the grid picture"},
    };
    for (const auto& c : cases) {
        // Enabling is worked out from the current caret, so the selection has to come before the
        // question.
        model.Select(c.caret, c.caret);
        EXPECT_EQ(model.CommandEnabled(c.id), c.enabled) << c.id << ": " << c.why;
    }
    bool checked = false;
    EXPECT_TRUE(model.CommandEnabled(cmd::ExpandFields, &checked));
    EXPECT_TRUE(checked);
    // Relies on the caret left by the last row of the table, which is 0 and so in the title field.
    // A new last row with another caret would change the menu expected here.
    EXPECT_EQ(model.ContextMenuId(), cmd::FieldMenu);
    model.Select(21, 21);
    EXPECT_EQ(model.ContextMenuId(), cmd::LightItemMenu);
    model.Select(12, 12);
    EXPECT_EQ(model.ContextMenuId(), cmd::InsertFieldMenu);
}

TEST_F(EditFixture, AnAlignmentCommandAlignsTheSelectedParagraphsAsOneStepAndIsCheckedThen) {
    model.SetLayout(layout::Puzzle);
    model.Select(12, 12);
    // Drops whatever was recorded before, so the count below covers the alignment command alone.
    host.steps.clear();
    ASSERT_TRUE(model.Command(cmd::AlignCentre));
    ASSERT_EQ(host.steps.size(), 1u);
    EXPECT_EQ(host.steps[0].label, "Paragraph Formatting");
    model.Select(12, 12);
    for (const auto& [id, checked] :
         {std::pair{cmd::AlignCentre, true}, {cmd::AlignLeft, false}, {cmd::AlignRight, false}}) {
        // Starts as the opposite of the expected value, so a call that never writes the flag fails
        // the test.
        bool state = !checked;
        EXPECT_TRUE(model.CommandEnabled(id, &state)) << id;
        EXPECT_EQ(state, checked) << id;
    }
}

// Lookup takes the selection, else the caret's word, never reaching into the next paragraph.
TEST_F(EditFixture, LookupTakesTheSelectionOrTheWordAtTheCaret) {
    model.SetLayout(layout::Puzzle);
    // The third row ends at 32, inside 5 across's clue. 1 across's paragraph ends at 28, so only
    // 19 to 27 are taken, the nine characters of "Alpha [5]".
    const struct {
        std::int32_t anchor, active;
        const char* word;
    } cases[] = {
        {21, 21, "Alpha"},      // inside "Al|pha" of 1 across
        {19, 22, "Alp"},        // a selection as it stands
        {19, 32, "Alpha [5]"},  // cut at the paragraph's end
    };
    for (const auto& c : cases) {
        model.Select(c.anchor, c.active);
        EXPECT_EQ(model.LookupText(), c.word) << c.anchor << "-" << c.active;
    }
}

TEST_F(WorkedExample, InsertingAUserFieldPutsTheCaretAtItsText) {
    grid.AddMacro("Setter");
    grid.SetMacro("Setter", "Sam");
    model.SetLayout(layout::Solution);
    model.Select(0, 0);
    // One index serves three purposes: the field's name, the command that inserts it and the item
    // reported at the caret are each offset by the same 2. The check makes sure the new field
    // really has that index.
    ASSERT_EQ(model.UserFieldName(2), "Setter");
    model.Command(cmd::FirstUserField + 2);
    EXPECT_EQ(Flatten(model.Document()), "SamBy Ann.\n");
    EXPECT_EQ(Plain("_solution"), "{Setter}By {Author}.");
    // The caret stays in front of "Sam" instead of moving behind it to 3, so the inserted field is
    // the item at the caret and the status can name it.
    EXPECT_EQ(model.Active(), 0);
    EXPECT_EQ(model.CaretItem().item, Instance::FirstUserField + 2);
    EXPECT_EQ(model.Status().message, "Field: Setter");
    EXPECT_EQ(host.steps.back().label, "Insert Field");
}

TEST_F(EditFixture, CopyGivesRtfAndPlainTextAndPastePrefersTheRtf) {
    model.SetLayout(layout::Puzzle);
    model.Select(0, 10);  // "Fixture", the paragraph end, the grid and its paragraph end
    const std::string rtf = model.SelectionRtf();
    ASSERT_TRUE(IsRtf(rtf));
    // The RTF is read back into a fresh document, which tests what a receiver would get and not
    // merely that some RTF was written.
    FormattedTextDocument read;
    ConvertRtf(rtf, OutputDocument, 0, nullptr, &read);
    // The grid keeps its place, where the view puts its picture and its text art.
    EXPECT_EQ(Flatten(read).substr(0, 10), "Fixture\n\x07\n");
    // Plain text ends paragraphs with two characters where the document has one, so ten characters
    // here stop at the grid character and do not reach its paragraph end.
    EXPECT_EQ(model.SelectionText().substr(0, 10), "Fixture\r\n\x07");
    model.Select(12, 12);  // "Ac|ross", the layout's own text
    model.Paste("{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\b Bold\\b0\\par Two}", "plain");
    // The pasted paragraph break splits the heading: "Ac" joins "Bold" and "Two" joins "ross".
    // Offset 12 is then the B of "Bold", whose format is checked next.
    EXPECT_EQ(Flatten(model.Document()).substr(10, 16), "AcBold\nTwoross\n1");
    CharFormat format;
    model.Document().CharFormatAt(format, 12);
    EXPECT_NE(format.Effects & CFE_BOLD, 0u);
    EXPECT_EQ(host.steps.back().label, "Paste");
    model.Select(10, 10);
    model.Paste("", "a\r\nb");
    EXPECT_EQ(Flatten(model.Document()).substr(10, 8), "a\nbAcBol");
    // The line break in the pasted text becomes a single paragraph end, so three characters go in
    // and the caret moves from 10 to 13.
    EXPECT_EQ(model.Active(), 13);
}

TEST_F(EditFixture, ExpandFieldsTwiceKeepsTheSelectionAcrossTheGrid) {
    model.SetLayout(layout::Puzzle);
    // The end is exclusive, so the selection holds five characters: the grid character, its
    // paragraph end and "Acr".
    model.Select(8, 13);  // the grid and "Acros"
    model.Command(cmd::ExpandFields);
    EXPECT_FALSE(model.ExpandFields());
    // With tokens shown, the one grid character turns into the six of "{Grid}" and the selection
    // grows from five to ten characters. Keeping the plain offsets would cut it short, so they
    // have to be mapped to the new text and back.
    EXPECT_EQ(Flatten(model.Document()).substr(model.SelectionStart(), model.SelectionEnd() - model.SelectionStart()),
              "{Grid}\nAcr");
    model.Command(cmd::ExpandFields);
    EXPECT_TRUE(model.ExpandFields());
    EXPECT_EQ(model.SelectionStart(), 8);
    EXPECT_EQ(model.SelectionEnd(), 13);
}

TEST_F(WorkedExample, UnlinkFieldPutsTheValueIntoTheLayoutInOneStep) {
    model.Select(4, 4);  // inside "Ann"
    ASSERT_TRUE(model.CommandEnabled(cmd::UnlinkField));
    model.Command(cmd::UnlinkField);
    // The value replaces the token in the macro only, while Author keeps its own text for other
    // uses.
    EXPECT_EQ(Plain("_solution"), "By Ann.");
    EXPECT_EQ(grid.MacroText("Author", false, OutputNone), "Ann") << "the field stays defined";
    EXPECT_EQ(host.steps, (std::vector<RecordingHost::Step>{{"Unlink Field", 4, 4}}));
}

// Unexpanded, only the line the selection started on counts: a token further down does not
// enable Unlink Field, however far the selection reaches.
TEST_F(WorkedExample, UnlinkFieldUnexpandedLooksAtTheAnchorsLineOnly) {
    grid.SetMacro("_solution", "By {Author}.\nNo field here.");
    model.SetExpandFields(false);
    model.SetLayout(layout::Solution);
    ASSERT_EQ(Flatten(model.Document()), "By {Author}.\nNo field here.\n");
    // Both the anchor's line and the selected range matter. From 0 to 2 the line has a token but
    // the selection misses it; from 20 to 2 the selection covers the token but starts on the other
    // line. Anchor and active must therefore not be sorted before the test.
    const struct {
        std::int32_t anchor, active;
        bool enabled;
    } cases[] = {
        {3, 11, true},    // the whole token
        {0, 2, false},    // the text before it
        {2, 20, true},    // from the token's line down into the next
        {20, 2, false},   // from the next line up over the token
        {13, 27, false},  // the line without a field
        {3, 3, false},    // no selection
    };
    for (const auto& c : cases) {
        model.Select(c.anchor, c.active);
        EXPECT_EQ(model.CommandEnabled(cmd::UnlinkField), c.enabled) << c.anchor << " to " << c.active;
    }
}

// A paragraph that wraps: what counts is the segments of the anchor's line, each searched whole, so a
// token on the next line counts when its segment starts on the anchor's line and not when it
// stands in a run of its own down there.
TEST_F(WorkedExample, UnlinkFieldUnexpandedSearchesTheSegmentsOfTheAnchorsLine) {
    // Used twice in front of each tail, so that the paragraph wraps and the token falls on its
    // second line.
    const std::string words = "Words enough to fill the first line of this paragraph, which runs on below it. ";
    // The braces are escaped in the RTF, so the token arrives as literal text. A change of format
    // starts a new segment, which is the only way these rows differ.
    const struct {
        const char* tail;
        bool enabled;
    } cases[] = {
        {"By \\{Author\\} today.", true},         // in the segment that began on the first line
        {"By {\\b \\{Author\\}} today.", false},  // in a bold run of the second line
        {"{\\b By} \\{Author\\} today.", false},  // after a bold run, in a segment of the second line
    };
    model.SetExpandFields(false);
    for (const auto& c : cases) {
        SCOPED_TRACE(c.tail);
        grid.SetMacro("_solution", "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 " + words + words + c.tail + "\\par }");
        model.SetLayout(layout::Solution);
        const std::string text = Flatten(model.Document());
        const auto token = static_cast<std::int32_t>(text.find("{Author}"));
        ASSERT_GT(token, 0) << text;
        const layout::LineIndex* line = layout::FindLine(model.Pages(), token);
        ASSERT_NE(line, nullptr);
        // These assertions check the setup: the token must be in the first paragraph yet not on
        // its first line. If the text no longer wrapped there, the cases below would prove
        // nothing.
        ASSERT_EQ(line->paragraph, 0);
        ASSERT_GT(line->startPos, 0) << "the token lies on the paragraph's second line";
        // The token is eight characters long, so the selection ends just behind it. Swapping the
        // two ends below moves the anchor to the token's line, where the command is enabled in
        // every row.
        model.Select(0, token + 8);
        EXPECT_EQ(model.CommandEnabled(cmd::UnlinkField), c.enabled) << "anchored on the first line";
        model.Select(token + 8, 0);
        EXPECT_TRUE(model.CommandEnabled(cmd::UnlinkField)) << "anchored on the token's line";
    }
}

TEST_F(EditFixture, UnlinkAllFieldsLeavesOnlyTheCharacterTokens) {
    model.SetLayout(layout::Puzzle);
    model.Command(cmd::UnlinkAllFields);
    const std::string layout = Plain("_puzzle");
    EXPECT_EQ(layout.find("{Title}"), std::string::npos);
    EXPECT_EQ(layout.find("{Across}"), std::string::npos);
    // {Grid} stands for a single picture character and has no text to put in its place, so it
    // stays a token while the title and the clue list become plain layout text.
    EXPECT_NE(layout.find("{Grid}"), std::string::npos);
    EXPECT_NE(layout.find("1\tAlpha [5]"), std::string::npos);
    ASSERT_EQ(host.steps.size(), 1u);
    EXPECT_EQ(host.steps[0].label, "Unlink All Fields");
}

TEST_F(WorkedExample, FormattedFieldSwitchesTheFieldsTextInOneStep) {
    model.Select(4, 4);
    // Set to true so that the expected false must have been written by the call.
    bool checked = true;
    ASSERT_TRUE(model.CommandEnabled(cmd::FormattedField, &checked));
    EXPECT_FALSE(checked);
    model.Command(cmd::FormattedField);
    EXPECT_TRUE(IsRtf(grid.MacroText("Author", false, OutputNone)));
    EXPECT_EQ(Flatten(model.Document()), "By Ann.\n");
    model.Command(cmd::FormattedField);
    EXPECT_EQ(grid.MacroText("Author", false, OutputNone), "Ann");
    // Both steps carry 4 to 4, so the caret has not moved although the field was stored as RTF and
    // then as plain text again.
    EXPECT_EQ(host.steps, (std::vector<RecordingHost::Step>{{"Field Formatted", 4, 4}, {"Field Unformatted", 4, 4}}));
}

TEST_F(EditFixture, TheStatusNamesTheLightItemAndThePage) {
    model.SetLayout(layout::Puzzle);
    model.Select(21, 21);
    // The message combines the light's number with its answer, so it depends on the ALPHA set in
    // the fixture.
    EXPECT_EQ(model.Status(), (layout::LayoutStatus{"Light: 1X ALPHA", "Clue", "Page 1 of 1"}));
    model.Select(0, 0);
    EXPECT_EQ(model.Status().message, "Field: Title");
    model.SetLayout(layout::Solution);
    model.Select(1, 1);
    EXPECT_EQ(model.Status(), (layout::LayoutStatus{"Full Solution", "", "Page 1 of 1"}));
}

TEST_F(WorkedExample, BoldOverASelectionFormatsTheFieldAndTheLayout) {
    // The range crosses from the layout's own "y " into the first two letters of the field, so one
    // command has to write two macros. The second n, at 5, must stay unbolded, which is why the
    // field can no longer be plain text.
    model.Select(1, 5);  // "y An"
    model.Command(cmd::Bold);
    EXPECT_TRUE(IsRtf(grid.MacroText("Author", false, OutputNone))) << "only part of the field is bold";
    CharFormat format;
    model.Document().CharFormatAt(format, 4);
    EXPECT_NE(format.Effects & CFE_BOLD, 0u);
    model.Document().CharFormatAt(format, 5);
    EXPECT_EQ(format.Effects & CFE_BOLD, 0u);
    EXPECT_EQ(host.steps.back().label, "Character Formatting");
}

// Overwrite mode replaces the next character wherever the caret stands, also where a plain run
// meets a bold one; the character typed takes the format of the run it replaces in. At the end of
// the line it inserts.
TEST_F(EditFixture, OverwriteReplacesTheNextCharacterAcrossAFormatChange) {
    // "Plain", "Bold" and "Plain" start at 0, 5 and 9 and the line ends at 14. At 5 the character
    // replaced is the bold B, so the X is bold although the text before the caret is not.
    const struct {
        std::int32_t at;
        const char* text;
        bool bold;
    } cases[] = {
        {3, "PlaXnBoldPlain\n", false},    // inside the first run
        {5, "PlainXoldPlain\n", true},     // plain meets bold: the bold run's first letter
        {9, "PlainBoldXlain\n", false},    // bold meets plain
        {14, "PlainBoldPlainX\n", false},  // the line's end
    };
    for (const auto& c : cases) {
        // Set afresh for every row, because the X typed in the row before was written into this
        // macro.
        grid.SetMacro("_solution", "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 Plain{\\b Bold}Plain\\par }");
        model.SetLayout(layout::Solution);
        model.SetOverwrite(true);
        const std::int32_t length = model.Length();
        TypeAt(c.at, "X");
        EXPECT_EQ(Flatten(model.Document()), c.text) << c.at;
        EXPECT_EQ(model.Active(), c.at + 1) << c.at;
        // Replacing keeps the length. Only at 14 is there no character left on the line to
        // replace, so the X is added and the length grows by one.
        EXPECT_EQ(model.Length(), length + (c.at == 14 ? 1 : 0)) << c.at;
        CharFormat format;
        model.Document().CharFormatAt(format, c.at);
        EXPECT_EQ((format.Effects & CFE_BOLD) != 0, c.bold) << c.at;
    }
}

TEST_F(EditFixture, BackspaceAtAPageBreakDeletesTheBreak) {
    grid.SetMacro("_puzzle", "{\\rtf1 {\\fonttbl{\\f0 Arial;}}\\f0\\fs20 One\\par \\page Two\\par }");
    model.SetLayout(layout::Puzzle);
    ASSERT_EQ(model.Pages().size(), 2u);
    // Offset 4 is the start of "Two", behind "One" and its paragraph end. The break takes up no
    // character of the text, so Backspace must remove it before it would join the two paragraphs.
    model.Select(4, 4);
    model.DeleteKey(false);
    EXPECT_EQ(Flatten(model.Document()), "One\nTwo\n") << "both paragraphs stay";
    EXPECT_EQ(model.Pages().size(), 1u);
    EXPECT_EQ(host.steps.back().label, "Delete Break");
}

TEST_F(EditFixture, TheGridsLightsSelectTheirTextInTheLayout) {
    model.SetLayout(layout::Puzzle);
    model.SelectGridLights({At(0, 4, true)});
    EXPECT_EQ(model.SelectionStart(), 31) << "the start of 5 across's clue";
    EXPECT_EQ(model.SelectionEnd(), 31);
    model.SelectGridLights({At(0, 2, true)});
    EXPECT_EQ(model.Active(), 29) << "4 across is not listed: its empty place";
    // Several lights give one range from the first line's number at 45 to 82, where the last
    // line's paragraph end stands; the end is exclusive, so that paragraph end is left out.
    model.SelectGridLights({At(0, 0, false), At(2, 0, false), At(4, 0, false)});
    EXPECT_EQ(model.SelectionStart(), 45);
    EXPECT_EQ(model.SelectionEnd(), 82) << "the three down lines as one range";
    model.SetLayout(layout::Publication);
    model.SelectGridLights({At(0, 0, true)});
    EXPECT_EQ(model.CaretItem().item, Instance::Number) << "no explanation listed: its first item";
}

// One light selected in the grid gives the layout's caret the item found for it, though other
// items meet there: an unlisted light's empty clue is where the caret's typing goes.
TEST_F(EditFixture, OneGridLightKeepsTheItemFoundForItAtTheCaret) {
    model.SetLayout(layout::Puzzle);
    // The caret first in 5 across's number, which begins where 4 across's empty clue stands.
    model.Select(30, 30);
    ASSERT_EQ(model.CaretItem().owner, At(0, 4, true));
    ASSERT_EQ(model.CaretItem().item, Instance::Number);
    // The first pass comes from another item, the second repeats the call with the caret already
    // at 29. Both must give the clue of 4 across, so an unchanged offset may not bring back the
    // item found by position.
    for (int pass = 0; pass < 2; ++pass) {
        model.SelectGridLights({At(0, 2, true)});
        EXPECT_EQ(model.Active(), 29);
        EXPECT_GE(model.TouchedInstances().size(), 2u) << "the empty clue meets the next line";
        EXPECT_EQ(model.CaretItem().owner, At(0, 2, true)) << pass;
        EXPECT_EQ(model.CaretItem().item, Instance::Clue) << pass;
    }
    model.TypeCharacter('Z', false);
    ASSERT_TRUE(At(0, 2, true)->Clue().has_value());
    // The typed letter shows that the item reported at the caret is also the one the edit writes
    // to.
    EXPECT_EQ(ConvertRtf(*At(0, 2, true)->Clue(), OutputPlainText), "Z");
}

TEST_F(WorkedExample, TheFontCombosSetFaceAndSizeWhateverTheLocale) {
    const char* const previous = std::setlocale(LC_NUMERIC, nullptr);
    // Copied at once, because a later setlocale call may overwrite the string the pointer refers
    // to.
    const std::string saved = previous != nullptr ? previous : "C";
    // If the system lacks this locale, setlocale returns null and changes nothing, so the test
    // still runs, only without the decimal comma.
    std::setlocale(LC_NUMERIC, "de_DE.UTF-8");  // a decimal comma, where the system has it
    model.Select(0, 2);                         // "By"
    EXPECT_TRUE(model.FontSizeEntered("10.5"));
    CharFormat format;
    model.Document().CharFormatAt(format, 0);
    // Heights are stored in twentieths of a point: 10.5 times 20 is 210. Reading the number by the
    // locale's comma would stop at 10 and give 200.
    EXPECT_EQ(format.Height, 210);
    EXPECT_FALSE(model.FontSizeEntered("600"));
    EXPECT_FALSE(model.FontSizeEntered("big"));
    model.Document().CharFormatAt(format, 0);
    EXPECT_EQ(format.Height, 210);
    EXPECT_TRUE(model.FontNameChosen("Courier New (Western)", 0));
    model.Document().CharFormatAt(format, 1);
    // The script name in brackets is cut from the chosen entry, so only the face itself is stored.
    EXPECT_EQ(format.FaceName, "Courier New");
    EXPECT_FALSE(model.FontNameChosen(std::string(40, 'x'), 0));
    // One step for the size and one for the face; the three refused entries leave none.
    EXPECT_EQ(host.steps.size(), 2u);
    // Restores the locale for the tests that follow in the same process. The checks above are
    // EXPECT and not ASSERT, so a failure does not return before this line.
    std::setlocale(LC_NUMERIC, saved.c_str());
}

TEST_F(WorkedExample, InsertingTheGridPutsTheCaretAfterItsCharacter) {
    model.Select(1, 1);
    ASSERT_TRUE(model.CommandEnabled(cmd::GridField));
    model.Command(cmd::GridField);
    EXPECT_EQ(Flatten(model.Document()), "B\x07y Ann.\n");
    EXPECT_EQ(Plain("_solution"), "B{Grid}y {Author}.");
    // The grid is one character in the document though six in the macro, so the caret goes from 1
    // to 2.
    EXPECT_EQ(model.Active(), 2);
    EXPECT_FALSE(model.CommandEnabled(cmd::GridField)) << "one grid picture";
}

TEST_F(EditFixture, UnlinkingTheAcrossListMakesItLayoutText) {
    model.SetLayout(layout::Puzzle);
    model.Select(21, 21);  // inside 1 across's clue
    ASSERT_TRUE(model.CommandEnabled(cmd::UnlinkField));
    model.Command(cmd::UnlinkField);
    const std::string layout = Plain("_puzzle");
    EXPECT_EQ(layout.find("{Across}"), std::string::npos);
    EXPECT_NE(layout.find("{Down}"), std::string::npos);
    EXPECT_NE(layout.find("Alpha [5]"), std::string::npos);
    // Changes the clue behind the model's back and lays out again. The old text must still appear,
    // since the list is now a copy in the macro.
    At(0, 0, true)->SetClue(std::string("Changed"), false);
    model.SetLayout(layout::Puzzle);
    EXPECT_NE(Flatten(model.Document()).find("Alpha [5]"), std::string::npos) << "no longer follows the clues";
    EXPECT_EQ(host.steps.back().label, "Unlink Field");
}

TEST_F(WorkedExample, ARemovalAcrossTwoOccurrencesOfAFieldWrapsRoundItsValue) {
    grid.SetMacro("_solution", "A{Author}B{Author}C");
    model.SetLayout(layout::Solution);
    ASSERT_EQ(Flatten(model.Document()), "AAnnBAnnC\n");
    // The first occurrence takes 1 to 3 and the second 5 to 7. The removal starts at offset 2 of
    // the value and ends at offset 1, so what remains is the one letter from 1 to 2, "n". Both
    // occurrences then show it, which gives "A", "n", "n" and "C".
    model.Select(3, 6);  // from "An|n" of the first to "|nn" of the second
    model.DeleteKey(true);
    EXPECT_EQ(grid.MacroText("Author", false, OutputNone), "n") << "the value between the end and the start";
    EXPECT_EQ(Plain("_solution"), "A{Author}{Author}C") << "the text between the occurrences went";
    EXPECT_EQ(Flatten(model.Document()), "AnnC\n");
}

// A clue or explanation stored as formatted text lists only what differs from the format its place
// in the layout gives it. Formatting part of it a second time must read it over that format, or the
// rest of the text falls back to the reader's own face and size.
TEST_F(EditFixture, FormattingAStoredFormattedClueAgainKeepsTheRestInItsPlacesFormat) {
    const struct {
        int kind;
        const char* text;
        bool explanation;
    } cases[] = {
        {layout::Puzzle, "Alpha", false},
        {layout::Solution, "Why A", true},
    };
    for (const auto& k : cases) {
        SCOPED_TRACE(k.text);
        model.SetLayout(k.kind);
        const auto at = static_cast<std::int32_t>(Flatten(model.Document()).find(k.text));
        CharFormat before;
        // The third character is never selected, so its format from before the edits is the
        // measure for the text around the formatted letters.
        model.Document().CharFormatAt(before, static_cast<std::uint32_t>(at + 2));
        model.Select(at, at + 1);
        model.Command(cmd::Bold);
        model.Select(at + 4, at + 5);
        model.Command(cmd::Italics);  // the text is formatted now, and is formatted again
        Light* light = At(0, 0, true);
        // Read from the light itself, since the document alone would not show whether the
        // formatting was stored with the clue or explanation.
        const std::string stored = *(k.explanation ? light->Explanation() : light->Clue());
        ASSERT_TRUE(IsRtf(stored));
        EXPECT_EQ(ConvertRtf(stored, OutputPlainText), k.text);
        CharFormat middle, first, last;
        model.Document().CharFormatAt(middle, static_cast<std::uint32_t>(at + 2));
        EXPECT_EQ(middle, before) << "the unformatted middle keeps the face, size and colour of its place";
        model.Document().CharFormatAt(first, static_cast<std::uint32_t>(at));
        model.Document().CharFormatAt(last, static_cast<std::uint32_t>(at + 4));
        EXPECT_EQ(first.FaceName, before.FaceName);
        EXPECT_EQ(first.Height, before.Height);
        EXPECT_NE(first.Effects & CFE_BOLD, 0u);
        EXPECT_NE(last.Effects & CFE_ITALIC, 0u);
        // The bold of the first letter must not spread to the last when the stored text is read
        // and written a second time.
        EXPECT_EQ(last.Effects & CFE_BOLD, 0u);
        EXPECT_EQ(last.FaceName, before.FaceName);
        EXPECT_EQ(last.Height, before.Height);
    }
}

}  // namespace
