/*
 * Checks the text logic behind the rich edit controls without opening a window. The first half
 * covers plain string work on a selection or caret: widening over field tokens, splitting names,
 * choosing quotes and finding words. The second half sends runs and paragraph looks through the
 * RTF writer and back through the reader, and expects the same runs again. Both directions must be
 * given the same default format, because the writer states only what differs from it.
 */
#include <gtest/gtest.h>

#include <string>
#include <vector>

#include "richtext/Outputter.h"
#include "richtext/RichBaseLogic.h"
#include "richtext/RichEditTransfer.h"

namespace {

// Each end of the selection moves outwards on its own: in {clue}={answer} the tokens span 0 to 6
// and 7 to 15, so 2 to 10 becomes 0 to 15. Standing at a token's edge is not being inside it,
// which is why 6 to 7 stays.
TEST(RichBaseLogic, SelectionsInsideFieldTokensWidenToWholeTokens) {
    const std::vector<std::string> tokens = ProtectedTokens({"clue", "answer"});
    const std::string text = "{clue}={answer}";
    struct Case {
        int start, end, wantStart, wantEnd;
    };
    const Case cases[] = {
        {2, 10, 0, 15},  // inside the first token to inside the second
        {0, 6, 0, 6},    // exactly one token: unchanged
        {3, 3, 0, 6},    // a caret inside a token
        {6, 7, 6, 7},    // the equals sign between them
    };
    for (const Case& c : cases) {
        // The call changes both ends in place, so it works on copies and the failure messages can
        // still name the original case.
        int start = c.start;
        int end = c.end;
        ExpandSelectionToFields(text, tokens, start, end);
        EXPECT_EQ(start, c.wantStart) << c.start << "," << c.end;
        EXPECT_EQ(end, c.wantEnd) << c.start << "," << c.end;
    }
}

// An empty line between two names is kept as an empty name, but a line feed at the very end starts
// no further one.
TEST(RichBaseLogic, FieldNamesAreTheLinesOfTheText) {
    EXPECT_EQ(SplitFieldNames("a\n\nb"), (std::vector<std::string>{"a", "", "b"}));
    EXPECT_EQ(SplitFieldNames("a\n"), (std::vector<std::string>{"a"}));
    EXPECT_TRUE(SplitFieldNames("").empty());
}

// A previous character of 0 means the quote starts the text. There and after a space the opening
// form is chosen; after a letter, a digit, a closing bracket or an accented letter such as 0xE9,
// the closing form.
TEST(RichBaseLogic, SmartQuotesFollowTheCharacterBefore) {
    struct Case {
        char quote, previous;
        unsigned char want;
    };
    const Case cases[] = {
        {'\'', 0, 0x91},   {'\'', 't', 0x92},   {'\'', ' ', 0x91}, {'\'', '9', 0x92},
        {'\'', ')', 0x92}, {'"', '\xE9', 0x94}, {'"', ' ', 0x93},
    };
    for (const Case& c : cases) {
        // The codes lie above 0x7F, where a plain char may be negative, so the result is made
        // unsigned before it is compared.
        EXPECT_EQ(static_cast<unsigned char>(ChooseSmartQuote(c.quote, c.previous)), c.want) << c.previous;
    }
    EXPECT_EQ(ChooseSmartQuote('x', 'a'), 0);
}

// Only digits after the caret are split off: with the caret at 4 in abc12, the 1 before it stays
// in the word and digits gets 2. A real selection is returned as it stands, and digits is
// overwritten by each call, also with nothing.
TEST(RichBaseLogic, TheWordAtTheCaretSplitsOffItsTrailingDigits) {
    std::string digits;
    EXPECT_EQ(WordAt("one two three", 5, 5, digits), "two");
    EXPECT_EQ(digits, "");
    EXPECT_EQ(WordAt("abc12", 0, 0, digits), "abc");
    EXPECT_EQ(digits, "12");
    EXPECT_EQ(WordAt("abc12", 4, 4, digits), "abc1");
    EXPECT_EQ(digits, "2");
    EXPECT_EQ(WordAt("one two three", 0, 7, digits), "one two");
    EXPECT_EQ(digits, "");
}

TEST(RichBaseLogic, AnUnderlinedRunAtTheCaretIsTakenWholeWithTheLettersAroundIt) {
    const std::string text = "see big fields now7";
    std::vector<bool> underlined(text.size(), false);
    for (std::size_t i = 4; i < 13; ++i) underlined[i] = true;  // "big field"
    std::string digits;
    // The underlining covers positions 4 to 12, yet the s at 13 is taken too, since it continues
    // the word. Caret 13 stands just behind the last underlined letter and still counts as
    // touching the run.
    for (const int caret : {4, 6, 9, 12, 13})
        EXPECT_EQ(WordAt(text, caret, caret, digits, underlined), "big fields") << caret;
    EXPECT_EQ(WordAt(text, 16, 16, digits, underlined), "now");
    EXPECT_EQ(digits, "7");
    EXPECT_EQ(WordAt(text, 5, 10, digits, underlined), "ig fi") << "a selection stays as it is";
    EXPECT_EQ(WordAt(text, 9, 9, digits), "fields") << "without underlines";
}

ui::TextFormat Plain() { return ToTextFormat(DefaultCharFormat()); }

TEST(RichEditTransfer, BoldAndItalicRunsSurviveTheWriterAndTheReader) {
    ui::TextFormat bold = Plain();
    bold.bold = true;
    ui::TextFormat italic = Plain();
    italic.italic = true;
    const std::vector<ui::RichRun> runs{{"Sound ", Plain()}, {"bold", bold}, {" and ", Plain()}, {"sly\xE9", italic}};
    const std::string rtf = RichRunsToRtf(runs, nullptr);
    EXPECT_NE(rtf.find("{\\b bold}"), std::string::npos) << rtf;
    EXPECT_NE(rtf.find("{\\i sly\\'e9}"), std::string::npos) << rtf;
    EXPECT_EQ(RtfToRichRuns(rtf, nullptr), runs);
    EXPECT_EQ(ConvertRtf(rtf, OutputPlainText), "Sound bold and sly\xE9");
}

TEST(RichEditTransfer, ParagraphEndsBecomeLineFeedsBothWays) {
    const std::vector<ui::RichRun> runs{{"one\ntwo", Plain()}};
    const std::string rtf = RichRunsToRtf(runs, nullptr);
    EXPECT_NE(rtf.find("one\\par two"), std::string::npos) << rtf;
    // The writer closes the text with a \par of its own; the reader must not turn that one into a
    // line feed, or the runs would differ.
    EXPECT_EQ(RtfToRichRuns(rtf, nullptr), runs);
}

// The whole content keeps each paragraph's format; text in the default format still carries no
// format of its own, and plain paragraphs state nothing.
TEST(RichEditTransfer, TheWholeContentKeepsParagraphFormatsAndLeavesDefaultTextUnformatted) {
    ui::TextFormat bold = Plain();
    bold.bold = true;
    const std::vector<ui::RichRun> runs{{"Head", bold}, {"\nbody\nlast", Plain()}};
    EXPECT_EQ(RichContentToRtf(RichContent{runs, {}}), RichRunsToRtf(runs, nullptr));
    ui::ParagraphLook centred;
    centred.align = ui::ParagraphAlign::Centre;
    centred.startIndentTwips = 360;
    centred.offsetTwips = 360;
    centred.rightIndentTwips = 100;
    centred.tabs = {{720, ui::TabAlign::Left}, {2880, ui::TabAlign::Right}};
    // One look per paragraph: the two line feeds in the runs make three paragraphs, Head and body
    // centred and the last one default.
    const RichContent content{runs, {centred, centred, ui::ParagraphLook{}}};
    const std::string rtf = RichContentToRtf(content);
    // The first \f in the text must be the start of \fi, the first-line indent, so no font table
    // or font number comes before it.
    EXPECT_EQ(rtf.find("\\f"), rtf.find("\\fi")) << "no font for default text: " << rtf;
    const RichContent back = RtfToRichContent(rtf, nullptr);
    EXPECT_EQ(back.runs, runs) << rtf;
    EXPECT_EQ(back.paragraphs, content.paragraphs) << rtf;
}

// Without the {\rtf1 opener the text is taken literally, HTML tags and RTF control words included.
TEST(RichEditTransfer, PlainTextIsNeverReadAsMarkup) {
    const std::string text = "<b>not bold</b> {\\b nor this}";
    const auto runs = RtfToRichRuns(text, nullptr);
    ASSERT_EQ(runs.size(), 1u);
    EXPECT_EQ(runs[0].text, text);
    EXPECT_FALSE(runs[0].format.bold);
}

TEST(RichEditTransfer, TheDefaultFormatFillsWhatTheRtfLeavesOpen) {
    CharFormat clueFormat = DefaultCharFormat();
    clueFormat.SetFace("Times New Roman");
    clueFormat.Height = 240;
    const auto runs = RtfToRichRuns("{\\rtf1 plain {\\b strong}\\par}", &clueFormat);
    ASSERT_EQ(runs.size(), 2u);
    EXPECT_EQ(runs[0].format.face, "Times New Roman");
    EXPECT_EQ(runs[1].format.heightTwips, 240);
    EXPECT_TRUE(runs[1].format.bold);
    // Written back under the same default, only the bold is stated.
    EXPECT_EQ(RichRunsToRtf(runs, &clueFormat), "{\\rtf1\\ansi\\ansicpg1252 plain {\\b strong}\\par}");
}

TEST(RichEditTransfer, DamagedRtfGivesWhatWasReadWithoutFailing) {
    // The samples have unclosed groups, a \' without hex digits and nothing after the opener.
    // Getting no runs at all is accepted; a run with empty text is not.
    for (const std::string text : {"{\\rtf1 {\\b half", "{\\rtf1 \\'zz}", "{\\rtf1 {{{{{{{{", "{\\rtf1"}) {
        const auto runs = RtfToRichRuns(text, nullptr);
        for (const auto& run : runs) EXPECT_FALSE(run.text.empty());
    }
}

}  // namespace
